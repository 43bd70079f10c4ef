// Pattern blobs: a blob is refused only when shorter than its header; what is
// read lies in the model's ranges and reads back to the same bytes.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/PatternChecks.h"
#include "engine/patterns/PatternBlob.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    SEQPatternData pattern;
    const bool accepted = deserializePattern (pattern, data, size);
    FUZZ_CHECK (accepted == (size >= patternBlobHeaderSize));
    if (! accepted)
        return 0;

    fuzzing::checkPatternInRange (pattern);
    const auto blob = serializePattern (pattern);
    SEQPatternData copy;
    FUZZ_CHECK (deserializePattern (copy, blob));
    FUZZ_CHECK (fuzzing::sameBytes (serializePattern (copy), blob));
    return 0;
}
