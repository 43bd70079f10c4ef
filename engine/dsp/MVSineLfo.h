#pragma once

#include "engine/dsp/Vec4.h"

#include <cstdint>
#include <cstring>

// Four sine oscillators in 0..1 read from one 65536-entry table with linear
// interpolation (the entry after the last repeats the first); every lane has its own
// phase and rate. The table never changes, so every oscillator in the process reads
// the same one.
class MVSineLfo
{
public:
    static constexpr int tableSize = 65536;

    MVSineLfo();

    // Entries per sample: rate in Hz × 65536 / sample rate.
    void setIncrement (Vec4 entriesPerSample) noexcept { increment = entriesPerSample; }
    Vec4 getPhase() const noexcept { return phase; }

    // Whether every phase from here on stays inside the table: phases and rates
    // from 0 up to the table's size. Then next<true> gives the same without clamps.
    bool staysInTable() const noexcept
    {
        const Vec4 zero = splat (0.0f);
        return allLanesSet (bitAnd (bitAnd (lessOrEqual (zero, phase), less (phase, size)),
                                    bitAnd (lessOrEqual (zero, increment), less (increment, size))));
    }

    template <bool inTable = false>
    Vec4 next() noexcept
    {
        Int4 indices = truncateToInt (phase);
        Vec4 i0 = toFloat (indices);
        if (! inTable)
        {
            i0 = select (lessOrEqual (i0, splat (0.0f)), splat (0.0f), i0);
            i0 = min4 (i0, size - splat (1.0f));
            indices = truncateToInt (i0);
        }
        fraction = phase - i0;
        // The entry after the last is the first again.
        alignas (16) uint32_t index[4];
        std::memcpy (index, &indices, sizeof (index));
        Vec4 at, after;
        loadNeighbours (table + index[0], table + index[1], table + index[2], table + index[3], at, after);
        const Vec4 out = at * (splat (1.0f) - fraction) + after * fraction;
        phase = phase + increment;
        phase = select (less (phase, size), phase, phase - size);
        return out;
    }

    float entry (int i) const noexcept { return table[(size_t) i]; }

private:
    const float* table;
    Vec4 phase = splat (0.0f);
    Vec4 increment = splat (0.0f);
    Vec4 size = splat ((float) tableSize);
    Vec4 fraction = splat (0.0f);
};
