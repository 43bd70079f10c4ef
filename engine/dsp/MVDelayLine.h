#pragma once

#include "engine/dsp/Vec4.h"

#include <cstdint>
#include <memory>

// A four-lane fractional delay line: every lane is its own delay over one shared
// ring of Vec4 entries. The base of every delay element of the reverb.
class MVDelayLine
{
public:
    // Allocates (or, at the same length, just silences) the ring; delays are kept,
    // clamped below the new length.
    void resize (int32_t numEntries);

    // Per-lane delay in samples; lanes below zero become 0 and lanes at or above
    // the length become length - 1, so no read leaves the buffer.
    void setDelay (Vec4 delayInSamples) noexcept;

    void clear() noexcept;

    int32_t getLength() const noexcept { return length; }
    Vec4 getDelay() const noexcept { return delay; }
    int32_t getWriteIndex() const noexcept { return writeIndex; }

protected:
    // The sample `delay` ago, linearly interpolated, read before `input` is stored.
    // Lanes delayed by less than one sample take `input` as their newest sample.
    Vec4 interpolatedRead (Vec4 input) const noexcept
    {
        const Vec4 newest = select (less (delay, splat (1.0f)), input, gather (buffer.get(), readPosition));
        return newest * oneMinusFraction + previous * fraction;
    }

    void store (Vec4 value) noexcept
    {
        buffer[(size_t) writeIndex] = value;
        if (++writeIndex >= length)
            writeIndex = 0;
    }

    void advanceReadPosition() noexcept
    {
        readPosition = readPosition + splat (1.0f);
        readPosition = select (less (readPosition, lengthVector), readPosition, readPosition - lengthVector);
    }

    Vec4 wrapBelowZero (Vec4 position) const noexcept
    {
        return select (less (position, splat (0.0f)), position + lengthVector, position);
    }

    std::unique_ptr<Vec4[]> buffer;
    int32_t length = 0;
    Vec4 lengthVector = splat (0.0f);
    int32_t writeIndex = 0;
    Vec4 readPosition = splat (0.0f);
    Vec4 previous = splat (0.0f);
    Vec4 delay = splat (0.0f);
    Vec4 fraction = splat (0.0f);
    Vec4 oneMinusFraction = splat (1.0f);
};
