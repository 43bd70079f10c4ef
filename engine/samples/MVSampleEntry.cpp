/*
 * Finds a sample's packed entry and metadata entry in an archive and fills an MVSampleEntry only
 * when both are present and the packed data passes MVPackedDecoder::isUsable.
 */
#include "engine/samples/MVSampleEntry.h"

#include "engine/LittleEndian.h"
#include "engine/samples/MVPackedDecoder.h"

bool MVSampleEntry::find (const MVArchive& archive, const char* packedName, const char* metadataName, MVSampleEntry& result)
{
    uint32_t packedSize = 0, metadataSize = 0;
    const auto* packed = archive.findEntry (packedName, packedSize);
    const auto* metadata = archive.findEntry (metadataName, metadataSize);

    // Every check runs before anything is written, so on a false return the caller's result keeps
    // whatever it held before.
    if (packed == nullptr || metadata == nullptr || metadataSize < minMetadataSize
        || ! MVPackedDecoder::isUsable (packed, packedSize))
        return false;

    result.packed = packed;
    result.packedSize = packedSize;
    // Reads bytes 4..7 of the metadata; minMetadataSize of 8 guarantees they lie inside the entry.
    result.peakFrame = LittleEndian::readUInt32 (metadata + 4);
    return true;
}
