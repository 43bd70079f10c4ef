// State chunks: a chunk that parses lies inside the data, writes back to the
// same bytes, and its sanitised values are in range; every blob it holds applies.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/PatternChecks.h"
#include "engine/state/StateChunk.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto chunk = StateChunk::parse (data, size);
    if (! chunk)
        return 0;

    FUZZ_CHECK (size >= (size_t) StateChunk::slotsOffset);
    FUZZ_CHECK (std::memcmp (data, "RUMLO\0                         ", (size_t) StateChunk::headerSize) == 0);
    FUZZ_CHECK (chunk->byteSize() <= size);

    // Written again, it reads as the same chunk: every stored field survives
    // (the zero fields of the settings block are not kept), and so on.
    juce::MemoryBlock written;
    chunk->appendTo (written);
    FUZZ_CHECK (written.getSize() == chunk->byteSize());
    const auto* bytes = static_cast<const char*> (written.getData());
    FUZZ_CHECK (std::memcmp (bytes, data, (size_t) StateChunk::categoryHashOffset - 12) == 0);
    FUZZ_CHECK (std::memcmp (bytes + StateChunk::categoryHashOffset, data + StateChunk::categoryHashOffset, 8) == 0);
    FUZZ_CHECK (std::memcmp (bytes + StateChunk::parametersOffset,
                             data + StateChunk::parametersOffset, chunk->byteSize() - (size_t) StateChunk::parametersOffset) == 0);
    const auto again = StateChunk::parse (written.getData(), written.getSize());
    FUZZ_CHECK (again.has_value());
    juce::MemoryBlock writtenAgain;
    again->appendTo (writtenAgain);
    FUZZ_CHECK (fuzzing::sameBytes (writtenAgain, written));

    const auto safe = chunk->sanitised();
    FUZZ_CHECK (safe.reverbPreset >= 0 && safe.reverbPreset < 9);
    FUZZ_CHECK (safe.roomType >= 0 && safe.roomType < StateChunk::numRoomTypes);
    for (const float value : safe.parameters)
        FUZZ_CHECK (std::isfinite (value) && value >= 0.0f && value <= 1.0f);

    for (const auto& blob : chunk->patterns)
    {
        SEQPatternData pattern;
        FUZZ_CHECK (deserializePattern (pattern, blob));
        fuzzing::checkPatternInRange (pattern);
    }
    return 0;
}
