/*
 * Turns one note slot into bytes and back: numSlotParams float32 parameters, then the pattern
 * blob, with no header. read and readFile accept only data whose size fits that layout, whose
 * parameters lie in 0..1 and whose pattern header is in range, and refuse the whole slot
 * otherwise. write and writeFile produce the same layout. empty and fromPattern build slots
 * through serializePattern, and applyPatternTo hands the stored blob back to deserializePattern.
 */
#include "engine/state/SlotFile.h"

#include "engine/LittleEndian.h"
#include "engine/patterns/PatternBlob.h"
#include "engine/samples/MVContentFolder.h"

#include <cstring>

// Takes each default from slot 0's rows of the host parameter table, so every slot built from
// these starts with slot 0's defaults.
std::array<float, numSlotParams> SlotFile::defaultParameters()
{
    std::array<float, numSlotParams> defaults {};
    const auto& specs = hostParamSpecs();
    for (int p = 0; p < numSlotParams; ++p)
        defaults[(size_t) p] = specs[(size_t) slotParamIndex (0, static_cast<SlotParam> (p))].normalisedDefault();
    return defaults;
}

SlotFile SlotFile::empty()
{
    const SEQPatternData newPattern;
    return fromPattern (defaultParameters(), newPattern);
}

SlotFile SlotFile::fromPattern (const std::array<float, numSlotParams>& parameters, const SEQPatternData& pattern)
{
    SlotFile slot;
    slot.parameters = parameters;
    // The blob comes whole from serializePattern, so a slot built here holds a complete header and
    // complete records.
    slot.patternBlob = serializePattern (pattern);
    return slot;
}

std::optional<SlotFile> SlotFile::read (const void* data, size_t size)
{
    // There is no magic number: what this system writes is recognised by its
    // size and its ranges, so a renamed file of another kind or damaged bytes
    // never silently replace a slot.
    if (data == nullptr || size < minimumSize || (size - minimumSize) % patternBlobRecordSize != 0)
        return std::nullopt;

    // The size test above guarantees at least parameterBytes, so every parameter read below lies
    // inside the data.
    const auto* bytes = static_cast<const uint8_t*> (data);
    SlotFile slot;
    for (size_t p = 0; p < (size_t) numSlotParams; ++p)
    {
        const float value = LittleEndian::readFloat32 (bytes + 4 * p);
        if (! (value >= 0.0f && value <= 1.0f)) // also refuses NaN
            return std::nullopt;
        slot.parameters[p] = value;
    }

    // The blob is everything after the parameters, header included; blobSize is at least
    // minimumSize minus parameterBytes.
    const auto* blob = bytes + parameterBytes;
    const size_t blobSize = size - parameterBytes;
    // Only the header is examined here; the event records are checked later, when
    // deserializePattern applies the blob.
    if (! isPatternHeaderInRange (blob, blobSize))
        return std::nullopt;

    // replaceAll copies the bytes, so the slot does not depend on the caller's buffer after
    // return.
    slot.patternBlob.replaceAll (blob, blobSize);
    return slot;
}

juce::MemoryBlock SlotFile::write() const
{
    // The size is exact and there is no length field: a reader counts events from this length
    // alone.
    juce::MemoryBlock bytes (parameterBytes + patternBlob.getSize());
    auto* out = static_cast<uint8_t*> (bytes.getData());
    for (size_t p = 0; p < (size_t) numSlotParams; ++p)
        LittleEndian::writeFloat32 (out + 4 * p, parameters[p]);
    // An empty blob skips the copy and leaves only the parameter bytes.
    if (patternBlob.getSize() > 0)
        std::memcpy (out + parameterBytes, patternBlob.getData(), patternBlob.getSize());
    return bytes;
}

std::optional<SlotFile> SlotFile::readFile (const juce::File& file)
{
    const auto size = file.getSize();
    // The size is checked before anything is allocated or read, so an oversized file costs no
    // memory.
    if (! file.existsAsFile() || size < (juce::int64) minimumSize || size > maximumFileSize)
        return std::nullopt;

    juce::FileInputStream in (file);
    if (! in.openedOk())
        return std::nullopt;

    juce::MemoryBlock bytes ((size_t) size);
    // A short read, or bytes still left after the expected count (the file grew while it was
    // read), refuses the file.
    if (in.read (bytes.getData(), (int) size) != (int) size || ! in.isExhausted())
        return std::nullopt;

    // The format checks all happen in read; this function adds only the file-level ones.
    return read (bytes.getData(), bytes.getSize());
}

bool SlotFile::writeFile (const juce::File& file) const
{
    const auto bytes = write();
    return MVContentFolder::replaceFile (file, bytes.getData(), bytes.getSize());
}

bool SlotFile::applyPatternTo (SEQPatternData& pattern) const
{
    return deserializePattern (pattern, patternBlob);
}

int SlotFile::numEvents() const noexcept
{
    // A blob shorter than its header counts as no events, rather than letting the unsigned
    // subtraction wrap.
    if (patternBlob.getSize() < patternBlobHeaderSize)
        return 0;
    // Integer division drops a trailing partial record: a header plus 2 records plus 5 stray bytes
    // gives 2.
    return (int) ((patternBlob.getSize() - patternBlobHeaderSize) / patternBlobRecordSize);
}
