// Packed samples on their own: an entry fit to play decodes and skips anywhere
// without reading outside it; one that is not stays silent.
#include "tests/fuzz/FuzzSupport.h"
#include "engine/samples/MVPackedDecoder.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto entrySize = (uint32_t) juce::jmin (size, (size_t) UINT32_MAX);
    const bool usable = MVPackedDecoder::isUsable (data, entrySize);

    MVPackedDecoder decoder;
    const bool started = decoder.start (data, entrySize);
    float frame[MVPackedDecoder::maxChannels] {};
    if (! usable)
    {
        // Whatever start made of it, decoding stays inside the entry.
        for (int f = 0; f < 64; ++f)
            decoder.decodeFrame (frame);
        return 0;
    }

    FUZZ_CHECK (started);
    FUZZ_CHECK (decoder.getNumChannels() == 1 || decoder.getNumChannels() == 2);
    const auto frames = decoder.getNumFrames();
    FUZZ_CHECK (frames >= 1);

    // Through the end and round again (decoding wraps to frame 0), then skip ahead.
    const auto decoded = juce::jmin ((uint64_t) frames + 3, (uint64_t) 1 << 16);
    for (uint64_t f = 0; f < decoded; ++f)
    {
        decoder.decodeFrame (frame);
        FUZZ_CHECK (decoder.getFrameIndex() < frames);
        for (int c = 0; c < decoder.getNumChannels(); ++c)
            FUZZ_CHECK (std::isfinite (frame[c]));
    }
    MVPackedDecoder skipping;
    FUZZ_CHECK (skipping.start (data, entrySize));
    skipping.skipFrames (frames / 2);
    FUZZ_CHECK (skipping.getFrameIndex() == frames / 2);
    skipping.decodeFrame (frame);
    return 0;
}
