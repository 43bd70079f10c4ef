#include "engine/dsp/MVLaneRing.h"

#include <algorithm>
#include <cstring>

namespace
{
// The mirror covers a whole run and the sample after it; the guard in front keeps the
// data aligned.
constexpr int32_t mirrorLength = MVLaneRing::maxRun + 4;
constexpr int32_t guardLength = 4;
} // namespace

void MVLaneRing::allocate (int32_t historyLength)
{
    const int32_t newSize = std::max (historyLength, (int32_t) 1) + maxRun + 1;
    if (storage == nullptr || newSize != size)
    {
        storage.reset (new float[(size_t) (guardLength + newSize + mirrorLength)]);
        data = storage.get() + guardLength;
        size = newSize;
    }
    clear();
}

void MVLaneRing::clear() noexcept
{
    if (storage != nullptr)
        std::fill (storage.get(), data + size + mirrorLength, 0.0f);
    writeIndex = 0;
}

void MVLaneRing::commit (int32_t count) noexcept
{
    const int32_t end = writeIndex + count;
    // What ran past the end belongs at the start (its mirror already holds it); what
    // landed near the start is mirrored past the end.
    if (end > size)
        std::memcpy (data, data + size, sizeof (float) * (size_t) (end - size));
    const int32_t mirrored = std::min (std::min (end, size), mirrorLength);
    if (writeIndex < mirrored)
        std::memcpy (data + size + writeIndex, data + writeIndex, sizeof (float) * (size_t) (mirrored - writeIndex));
    if (writeIndex < size && end >= size)
        data[-1] = data[size - 1];
    writeIndex = end >= size ? end - size : end;
}
