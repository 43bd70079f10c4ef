// Preset data in memory: the state is the data itself (no header) or the data
// after a header whose codes and total size match; nothing else is taken.
#include "tests/fuzz/FuzzSupport.h"
#include "engine/LittleEndian.h"
#include "presets/PresetFile.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto state = PresetFile::extractState (data, size);
    const bool headed = size >= 4 && LittleEndian::readUInt32 (data) == PresetFile::manufacturerCode;
    if (! state)
        return 0;

    FUZZ_CHECK (size > 3 && (int64_t) size <= PresetFile::maximumSize);
    if (! headed)
    {
        FUZZ_CHECK (fuzzing::sameBytes (*state, data, size));
        return 0;
    }

    FUZZ_CHECK (size > PresetFile::headerSize);
    FUZZ_CHECK (LittleEndian::readUInt32 (data + 4) == PresetFile::pluginCode);
    FUZZ_CHECK (LittleEndian::readUInt32 (data + 12) == (uint32_t) size);
    FUZZ_CHECK (fuzzing::sameBytes (*state, data + PresetFile::headerSize, size - PresetFile::headerSize));

    // Writing the state again gives the same file, but for the constant word nobody reads.
    auto file = *state;
    PresetFile::addHeader (file);
    FUZZ_CHECK (file.getSize() == size);
    FUZZ_CHECK (std::memcmp (file.getData(), data, 8) == 0);
    FUZZ_CHECK (std::memcmp (static_cast<const char*> (file.getData()) + 12, data + 12, size - 12) == 0);
    return 0;
}
