#pragma once

#include "engine/LittleEndian.h"

#include <cstdint>
#include <limits>
#include <memory>

// One packed sample as the sampler plays it. The bytes belong to the archive that
// holds the entry; the archive outlives every sampler that plays from it.
struct MVSample
{
    // A sample of a packed entry of entrySize bytes (at least its 16-byte header):
    // frames and channels from the header, peak frame 0. nullptr when too short.
    static std::unique_ptr<MVSample> fromPackedEntry (const uint8_t* packedEntry, uint32_t entrySize)
    {
        if (packedEntry == nullptr || entrySize < 16)
            return nullptr;

        auto sample = std::make_unique<MVSample>();
        sample->packedData = packedEntry;
        sample->packedSize = entrySize;
        const auto numFrames = LittleEndian::readUInt32 (packedEntry + 8);
        sample->frames = (int32_t) (numFrames < (uint32_t) std::numeric_limits<int32_t>::max() ? numFrames
                                                                                               : (uint32_t) std::numeric_limits<int32_t>::max());
        sample->channels = packedEntry[14];
        return sample;
    }

    bool packed = true;
    const uint8_t* packedData = nullptr; // start of the packed entry (its 16-byte header)
    uint32_t packedSize = 0;             // byte size of the entry, so decoding stays inside it
    int32_t frames = 0;                  // F
    int32_t channels = 1;                // K, 1 or 2
    int32_t peakFrame = 0;               // frame of the loudest point, from the metadata entry
};
