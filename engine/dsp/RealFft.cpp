#include "engine/dsp/RealFft.h"

#include <fftw3.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace
{
// FFTW's planner is not thread-safe: every plan of the process is made under this lock.
std::mutex& plannerLock()
{
    static std::mutex lock;
    return lock;
}
} // namespace

const RealFft& RealFft::ofSize (int size)
{
    plannerLock(); // made first, so it outlives the transforms destroyed at exit
    static std::mutex cacheLock;
    static std::map<int, std::unique_ptr<RealFft>> transforms;
    const std::lock_guard<std::mutex> guard (cacheLock);
    auto& transform = transforms[size];
    if (transform == nullptr)
        transform = std::make_unique<RealFft> (size);
    return *transform;
}

RealFft::RealFft (int sizeToUse) : size (sizeToUse)
{
    // Planned on FFTW's own allocations: later arrays from allocateFftBuffer have the same alignment.
    float* time = allocateFftBuffer (size);
    float* bins = allocateFftBuffer (size + 2);
    {
        const std::lock_guard<std::mutex> guard (plannerLock());
        forwardPlan = fftwf_plan_dft_r2c_1d (size, time, reinterpret_cast<fftwf_complex*> (bins), FFTW_ESTIMATE);
        inversePlan = fftwf_plan_dft_c2r_1d (size, reinterpret_cast<fftwf_complex*> (bins), time, FFTW_ESTIMATE);
    }
    freeFftBuffer (time);
    freeFftBuffer (bins);
}

RealFft::~RealFft()
{
    const std::lock_guard<std::mutex> guard (plannerLock());
    fftwf_destroy_plan (static_cast<fftwf_plan> (forwardPlan));
    fftwf_destroy_plan (static_cast<fftwf_plan> (inversePlan));
}

void RealFft::forward (float* time, std::complex<float>* bins) const noexcept
{
    fftwf_execute_dft_r2c (static_cast<fftwf_plan> (forwardPlan), time, reinterpret_cast<fftwf_complex*> (bins));
}

void RealFft::inverse (std::complex<float>* bins, float* time) const noexcept
{
    fftwf_execute_dft_c2r (static_cast<fftwf_plan> (inversePlan), reinterpret_cast<fftwf_complex*> (bins), time);
}

float* allocateFftBuffer (int numFloats)
{
    auto* buffer = fftwf_alloc_real ((size_t) numFloats);
    std::memset (buffer, 0, sizeof (float) * (size_t) numFloats);
    return buffer;
}

void freeFftBuffer (float* buffer) noexcept { fftwf_free (buffer); }
