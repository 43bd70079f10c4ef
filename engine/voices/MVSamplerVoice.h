#pragma once

#include "engine/samples/MVPackedDecoder.h"
#include "engine/samples/MVSample.h"

#include <cstdint>

// One playback voice of a sampler: decodes its sample, resamples it linearly and
// shapes it with the level curve that peaks at the sample's peak frame.
struct MVSamplerVoice
{
    // The most frames one render call takes.
    static constexpr int maxRunLength = 256;

    // Prepares the voice to play a sample; a negative delay starts that many frames in.
    void begin (MVSample& sampleToPlay, float playbackRate, int startDelay) noexcept;

    // The next numFrames (at most maxRunLength) output frames into left and right.
    // Frames before `first` wait on the start delay and are left alone; the voice
    // wrote [first, returned end). It has finished when it ends before numFrames.
    int render (float* left, float* right, int numFrames, int& first) noexcept;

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
    // The last two decoded frames (older first), two channels each; silence before the start.
    float history[2][2] {};
    MVSample* sample = nullptr;
    float exponent = 1.0f;
    int32_t delay = 0;

private:
    int renderPass (float* left, float* right, int from, int numFrames) noexcept;
    int stepsBefore (double end, int wanted) const noexcept;
    void decodeAhead (int64_t numFrames, int channels) noexcept;
    // positions has room for count rounded up to a multiple of sixteen.
    void applyLevelCurve (float* positions, float* levels, int count) const noexcept;
};
