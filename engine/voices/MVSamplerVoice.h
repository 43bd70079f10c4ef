#pragma once

#include "engine/samples/MVPackedDecoder.h"
#include "engine/samples/MVSample.h"

#include <cstdint>

// One playback voice of a sampler: decodes its sample frame by frame, resamples
// it linearly and shapes it with the level curve that peaks at the sample's peak frame.
struct MVSamplerVoice
{
    // Prepares the voice to play a sample; a negative delay starts that many frames in.
    void begin (MVSample& sampleToPlay, float playbackRate, int startDelay) noexcept;

    // The next output frame; false once the voice has finished (this frame still counts).
    bool nextFrame (float& left, float& right) noexcept;

    void deactivate() noexcept;

    MVPackedDecoder decoder;
    MVSamplerVoice* next = nullptr;
    int32_t bus = 0;
    float gain = 0.0f;
    float send1 = 0.0f;
    float send2 = 0.0f;
    bool active = false;
    float rate = 1.0f;
    double position = 0.0;
    int32_t decodedFrames = 0;
    float ring[4][2] {};
    int32_t ringIndex = 0;
    MVSample* sample = nullptr;
    float exponent = 1.0f;
    int32_t delay = 0;
};
