// Slot files: only whole slot data with parameters in 0..1 and a pattern header
// in range is taken, as it is (it writes back to the same bytes), and its
// pattern applies within the model's ranges.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/PatternChecks.h"
#include "engine/patterns/PatternBlob.h"
#include "engine/state/SlotFile.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto slot = SlotFile::read (data, size);
    const bool wholeRecords = size >= SlotFile::minimumSize && (size - SlotFile::minimumSize) % patternBlobRecordSize == 0;
    FUZZ_CHECK (wholeRecords || ! slot.has_value());
    if (! slot)
        return 0;

    for (const float value : slot->parameters)
        FUZZ_CHECK (value >= 0.0f && value <= 1.0f);
    FUZZ_CHECK (isPatternHeaderInRange (slot->patternBlob.getData(), slot->patternBlob.getSize()));
    FUZZ_CHECK (fuzzing::sameBytes (slot->write(), data, size));

    SEQPatternData pattern;
    FUZZ_CHECK (slot->applyPatternTo (pattern));
    fuzzing::checkPatternInRange (pattern);
    return 0;
}
