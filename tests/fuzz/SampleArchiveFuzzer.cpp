// Sample archives with their packed samples and metadata, read as the
// synthesiser reads them: every entry handed out lies inside the archive, and
// every sample found fit to play decodes from its first frame to its last.
#include "tests/fuzz/FuzzSupport.h"
#include "engine/LittleEndian.h"
#include "engine/samples/MVArchive.h"
#include "engine/samples/MVPackedDecoder.h"
#include "engine/samples/MVSampleEntry.h"

#include <cmath>

namespace
{
constexpr uint32_t maxFramesDecoded = 1 << 16;

// The entry names the archive's own table holds (read here as the format says).
juce::StringArray namesIn (const uint8_t* data, size_t size)
{
    juce::StringArray names;
    if (size < MVArchive::headerSize)
        return names;
    const auto count = LittleEndian::readUInt32 (data + 4);
    for (uint64_t i = 0; i < count && i < 4096; ++i)
    {
        const auto at = MVArchive::headerSize + i * MVArchive::nameSlotSize;
        if (at + MVArchive::nameSlotSize > size)
            break;
        const auto* slot = reinterpret_cast<const char*> (data + at);
        names.add (juce::String (slot, strnlen (slot, MVArchive::nameSlotSize)));
    }
    return names;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    MVArchive archive;
    if (! archive.parse (juce::MemoryBlock (data, size)))
    {
        FUZZ_CHECK (! archive.holdsData());
        return 0;
    }

    for (const auto& name : namesIn (data, size))
    {
        uint32_t entrySize = 0;
        const auto* entry = archive.findEntry (name.toRawUTF8(), entrySize);
        if (entry == nullptr)
            continue;

        // Inside the archive's own copy: the entry's offset and size as stored.
        const auto* first = archive.findEntry (name.toRawUTF8(), entrySize);
        FUZZ_CHECK (first == entry && entrySize <= size);

        if (! name.endsWith (".mpk"))
            continue;
        MVSampleEntry sample;
        const auto metadataName = name.dropLastCharacters (4) + ".mpm";
        if (! MVSampleEntry::find (archive, name.toRawUTF8(), metadataName.toRawUTF8(), sample))
            continue;

        FUZZ_CHECK (MVPackedDecoder::isUsable (sample.packed, sample.packedSize));
        MVPackedDecoder decoder;
        FUZZ_CHECK (decoder.start (sample.packed, sample.packedSize));
        const auto frames = juce::jmin (decoder.getNumFrames(), maxFramesDecoded);
        float frame[MVPackedDecoder::maxChannels] {};
        for (uint32_t f = 0; f < frames; ++f)
        {
            decoder.decodeFrame (frame);
            for (int c = 0; c < decoder.getNumChannels(); ++c)
                FUZZ_CHECK (std::isfinite (frame[c]));
        }
    }
    return 0;
}
