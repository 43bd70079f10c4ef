#pragma once

#include <cstdint>

// One packed sample as the sampler plays it. The bytes belong to the archive that
// holds the entry; the archive outlives every sampler that plays from it.
struct MVSample
{
    bool packed = true;
    const uint8_t* packedData = nullptr; // start of the packed entry (its 16-byte header)
    uint32_t packedSize = 0;             // byte size of the entry, so decoding stays inside it
    int32_t frames = 0;                  // F
    int32_t channels = 1;                // K, 1 or 2
    int32_t peakFrame = 0;               // frame of the loudest point, from the metadata entry
};
