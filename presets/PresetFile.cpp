/*
 * Recognises, adds and reads the preset file header around a state chunk. extractState strips a
 * header whose codes and size field match, or passes headerless data through as a bare chunk.
 * addHeader writes the same 16 bytes in front of a chunk, and readWholeFile loads a file under the
 * size limit.
 */
#include "presets/PresetFile.h"
#include "engine/LittleEndian.h"

std::optional<juce::MemoryBlock> PresetFile::extractState (const void* data, size_t size, int expectedStateSize)
{
    // At least four bytes are needed to read the first code word.
    if (data == nullptr || size <= 3 || (int64_t) size > maximumSize)
        return std::nullopt;

    const auto* bytes = static_cast<const uint8_t*> (data);
    if (LittleEndian::readUInt32 (bytes) != manufacturerCode)
    {
        // Headerless data is kept whole; when an expected size is given, it must be exactly that
        // size.
        if (expectedStateSize != -1 && (size_t) expectedStateSize != size)
            return std::nullopt;
        return juce::MemoryBlock (data, size);
    }

    // The header needs at least one byte after it, a matching plug-in code, and a size field equal
    // to the whole data length, header included.
    if (size <= headerSize || LittleEndian::readUInt32 (bytes + 4) != pluginCode
        || LittleEndian::readUInt32 (bytes + 12) != (uint32_t) size)
        return std::nullopt;

    return juce::MemoryBlock (bytes + headerSize, size - headerSize);
}

void PresetFile::addHeader (juce::MemoryBlock& block)
{
    const auto stateSize = block.getSize();
    uint8_t header[headerSize];
    LittleEndian::writeUInt32 (header, manufacturerCode);
    LittleEndian::writeUInt32 (header + 4, pluginCode);
    LittleEndian::writeUInt32 (header + 8, headerWord);
    LittleEndian::writeUInt32 (header + 12, (uint32_t) (stateSize + headerSize));
    block.insert (header, headerSize, 0);
}

std::optional<juce::MemoryBlock> PresetFile::readWholeFile (const juce::File& file)
{
    // The size is checked before anything is read, and exactly that much is read.
    if (! file.existsAsFile())
        return std::nullopt;
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return std::nullopt;
    const auto size = in.getTotalLength();
    if (size < 0 || size > maximumSize)
        return std::nullopt;
    juce::MemoryBlock data ((size_t) size);
    // A read that returns fewer bytes than the length taken before is refused.
    if (in.read (data.getData(), (int) size) != (int) size)
        return std::nullopt;
    return data;
}
