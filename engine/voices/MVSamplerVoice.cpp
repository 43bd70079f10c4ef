#include "engine/voices/MVSamplerVoice.h"

#include <cmath>

void MVSamplerVoice::begin (MVSample& sampleToPlay, float playbackRate, int startDelay) noexcept
{
    sample = &sampleToPlay;
    active = false;
    position = 0.0;
    decodedFrames = 0;
    rate = playbackRate;

    decoder.start (sampleToPlay.packedData, sampleToPlay.packedSize);
    for (auto& frame : ring)
        frame[0] = frame[1] = 0.0f;
    ringIndex = 0;

    if (startDelay < 0)
    {
        const auto skipped = -(int64_t) startDelay;
        decoder.skipFrames ((uint32_t) skipped);
        decodedFrames = (int32_t) skipped;
        position = (double) skipped;
        startDelay = 0;
    }
    delay = startDelay;
}

void MVSamplerVoice::deactivate() noexcept
{
    active = false;
    position = 0.0;
    decodedFrames = 0;
}

bool MVSamplerVoice::nextFrame (float& left, float& right) noexcept
{
    left = right = 0.0f;
    if (! active)
        return false;

    if (delay > 0)
    {
        --delay;
        return true;
    }

    const auto frames = sample->frames;
    if (position >= (double) (frames - 2))
    {
        deactivate();
        return false;
    }

    position += (double) rate;
    const auto narrowPosition = (float) position;
    const auto whole = std::floor (narrowPosition);
    const int i = (int) whole;
    const float frac = narrowPosition - whole;

    const int channels = sample->channels == 2 ? 2 : 1;
    while (decodedFrames < i + 1)
    {
        float decoded[2] { 0.0f, 0.0f };
        decoder.decodeFrame (decoded);
        ring[ringIndex][0] = decoded[0];
        ring[ringIndex][1] = channels == 2 ? decoded[1] : decoded[0];
        ringIndex = (ringIndex + 1) & 3;
        ++decodedFrames;
    }

    const auto* previous = ring[(ringIndex + 2) & 3];
    const auto* current = ring[(ringIndex + 3) & 3];

    const auto peak = (float) sample->peakFrame;
    const float d = narrowPosition - peak;
    const float shape = d < 0.0f ? narrowPosition / peak : 1.0f - d / ((float) frames - peak);
    const float level = std::pow (shape, exponent);

    left = ((1.0f - frac) * previous[0] + frac * current[0]) * level;
    right = ((1.0f - frac) * previous[1] + frac * current[1]) * level;

    if (position >= (double) (frames - 2))
    {
        deactivate();
        return false;
    }
    return true;
}
