#pragma once

#include "engine/samples/MVArchive.h"

#include <cstdint>

// One sample of an archive: its packed entry (".mpk") checked once to be fit to
// play, and the peak frame from its metadata entry (".mpm", u32 at offset 4).
struct MVSampleEntry
{
    static constexpr uint32_t minMetadataSize = 8;

    const uint8_t* packed = nullptr;
    uint32_t packedSize = 0;
    uint32_t peakFrame = 0;

    // False when either entry is missing, the metadata is too short or the packed
    // sample is not usable (MVPackedDecoder::isUsable).
    static bool find (const MVArchive& archive, const char* packedName, const char* metadataName, MVSampleEntry& result);
};
