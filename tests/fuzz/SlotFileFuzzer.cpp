// Slot files: what is read has parameters in 0..1, a pattern that applies, and
// writes back to bytes that read the same.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/PatternChecks.h"
#include "engine/state/SlotFile.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto slot = SlotFile::read (data, size);
    FUZZ_CHECK (slot.has_value() == (size >= SlotFile::minimumSize));
    if (! slot)
        return 0;

    for (const float value : slot->parameters)
        FUZZ_CHECK (std::isfinite (value) && value >= 0.0f && value <= 1.0f);

    SEQPatternData pattern;
    FUZZ_CHECK (slot->applyPatternTo (pattern));
    fuzzing::checkPatternInRange (pattern);

    const auto written = slot->write();
    const auto again = SlotFile::read (written.getData(), written.getSize());
    FUZZ_CHECK (again.has_value());
    FUZZ_CHECK (again->parameters == slot->parameters);
    FUZZ_CHECK (fuzzing::sameBytes (again->write(), written));
    return 0;
}
