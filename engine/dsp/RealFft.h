#pragma once

#include <complex>

// FFTW's real transforms of one power-of-two size, planned once per process and
// shared by every user of that size. Executing is thread-safe and allocates
// nothing; the arrays given must come from allocateFftBuffer (FFTW's alignment).
class RealFft
{
public:
    // The transforms of this size (at least 4), planned on first use.
    static const RealFft& ofSize (int size);

    int getSize() const noexcept { return size; }

    // size real samples to size / 2 + 1 bins, unscaled.
    void forward (float* time, std::complex<float>* bins) const noexcept;
    // size / 2 + 1 bins (overwritten) to size real samples, unscaled (size times too large).
    void inverse (std::complex<float>* bins, float* time) const noexcept;

    RealFft (int size);
    ~RealFft();
    RealFft (const RealFft&) = delete;
    RealFft& operator= (const RealFft&) = delete;

private:
    int size;
    void* forwardPlan = nullptr;
    void* inversePlan = nullptr;
};

// Memory for transform arrays, freed with freeFftBuffer.
float* allocateFftBuffer (int numFloats);
void freeFftBuffer (float* buffer) noexcept;
