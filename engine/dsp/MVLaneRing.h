#pragma once

#include <cstdint>
#include <memory>

// The history of one delay lane: a ring of floats whose start is mirrored past its end
// (and whose last sample just before its start), so that a run of up to maxRun samples,
// and the sample before it, reads and writes as one contiguous span from any position.
// A run is written at next() and then committed.
class MVLaneRing
{
public:
    static constexpr int32_t maxRun = 128;

    // Room for `historyLength` past samples behind a run of maxRun new ones; silent.
    void allocate (int32_t historyLength);
    void clear() noexcept;

    bool isAllocated() const noexcept { return storage != nullptr; }
    int32_t getWriteIndex() const noexcept { return writeIndex; }

    // The sample `delay` samples before the next one to be written, followed by later
    // ones and preceded by the one before it.
    const float* past (int32_t delay) const noexcept { return data + pastPosition (delay); }

    int32_t pastPosition (int32_t delay) const noexcept
    {
        const int32_t position = writeIndex - delay;
        return position < 0 ? position + size : position;
    }

    // Where the next run goes; commit makes it part of the history.
    float* next() noexcept { return data + writeIndex; }

    void commit (int32_t count) noexcept;

    // Reads at `position` (0 .. size - 1) and the one after it stay inside.
    const float* at (int32_t position) const noexcept { return data + position; }
    int32_t getSize() const noexcept { return size; }

private:
    std::unique_ptr<float[]> storage;
    float* data = nullptr;
    int32_t size = 0;
    int32_t writeIndex = 0;
};
