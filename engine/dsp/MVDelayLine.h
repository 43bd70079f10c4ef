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
    // A read at a delay that stays put: what setDelay derives from it, kept, so that
    // a sample needs only the positions. Lanes delayed by less than one sample take
    // the input as their newest sample, as interpolatedRead does.
    struct FixedRead
    {
        Int4 whole = splatInt (0);
        Vec4 fraction = splat (0.0f), oneMinusFraction = splat (1.0f), shortLanes = splat (0.0f);
        bool anyShort = false;

        // The entry read last, which is the entry before the read position at the next
        // sample: valid for that write index while the buffer was neither cleared nor resized.
        Vec4 lastRead = splat (0.0f);
        int32_t lastReadFor = -1;
        uint32_t lastReadGeneration = 0;
    };

    // Clamps the delay as setDelay does, for the current length.
    FixedRead prepareRead (Vec4 delayInSamples) const noexcept;

    // The same value as setDelay followed by interpolatedRead gives.
    Vec4 fixedRead (FixedRead& read, Vec4 input) noexcept
    {
        const Int4 lengthInt = splatInt (length), zero = splatInt (0);
        Int4 position = splatInt (writeIndex) - read.whole;
        position = position + (lessInt (position, zero) & lengthInt);

        Vec4 before;
        if (read.lastReadFor == writeIndex && read.lastReadGeneration == generation)
        {
            before = read.lastRead;
        }
        else
        {
            Int4 beforePosition = position - splatInt (1);
            beforePosition = beforePosition + (lessInt (beforePosition, zero) & lengthInt);
            before = gatherAt (buffer.get(), beforePosition);
        }

        // A lane delayed by less than a sample reads the entry this input is stored to,
        // so the input is what that entry holds at the next sample.
        Vec4 newest = gatherAt (buffer.get(), position);
        if (read.anyShort)
            newest = select (read.shortLanes, input, newest);
        read.lastRead = newest;
        read.lastReadFor = writeIndex + 1 < length ? writeIndex + 1 : 0;
        read.lastReadGeneration = generation;
        return newest * read.oneMinusFraction + before * read.fraction;
    }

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
    uint32_t generation = 0; // counts clears and resizes
    int32_t length = 0;
    Vec4 lengthVector = splat (0.0f);
    int32_t writeIndex = 0;
    Vec4 readPosition = splat (0.0f);
    Vec4 previous = splat (0.0f);
    Vec4 delay = splat (0.0f);
    Vec4 fraction = splat (0.0f);
    Vec4 oneMinusFraction = splat (1.0f);
};
