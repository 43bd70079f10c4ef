#pragma once

#include <cstdint>

// A slot's fade in and fade out: a linear level ramp heard as its square.
struct FadeEnvelope
{
    enum State : int32_t
    {
        idle = 0,
        attack = 1,
        release = 2
    };

    struct Step
    {
        float gain;
        bool idle;
    };

    // Advances one sample; the gain is the level squared.
    Step nextLevel() noexcept;

    // The gains of the next n samples, as n calls of nextLevel give them; stops at
    // the sample where the envelope turns idle and returns its index (n when none does).
    int nextLevels (float* gains, int n) noexcept;

    double attackTime = (double) 0.001f;  // seconds
    double releaseTime = (double) 0.05f;  // seconds
    double level = 0.0;
    double sampleRate = 44100.0;
    int32_t state = idle;
};
