#pragma once

#include "engine/dsp/MVLaneRing.h"
#include "engine/dsp/Vec4.h"

#include <cstdint>

// A delay in samples, clamped to 0 .. longest (NaN counts as 0), split for linear
// interpolation between the sample `whole` back and the one before it.
struct MVFractionalDelay
{
    float samples = 0.0f;
    int32_t whole = 0;
    float fraction = 0.0f, oneMinusFraction = 1.0f;

    static MVFractionalDelay of (float delayInSamples, int32_t longest) noexcept;
};

// Up to five tap vectors (twenty taps) on one line of a single signal; gives the sum of
// the taps, weighted by their gains, added lane by lane and then the lanes together.
// A tap whose gain is 0 adds nothing to a finite signal, so it is not read.
class MVMultiTapDelay
{
public:
    static constexpr int maxTapVectors = 5;

    // Delays up to numSamples - 1; silences the line.
    void resize (int32_t numSamples);
    void clear() noexcept { ring.clear(); }

    void setTaps (int count, const Vec4* delays, const Vec4* gains) noexcept;
    void setTapGain (int t, Vec4 gain) noexcept;
    int getTapCount() const noexcept { return tapCount; }

    // Any count up to MVLaneRing::maxRun; output may be the input.
    void process (const float* input, float* output, int count) noexcept;

private:
    struct LaneTap
    {
        int32_t whole;
        Vec4 newestWeight, beforeWeight, gain;
    };

    void prepareTaps() noexcept;
    void listLaneTaps() noexcept;

    MVLaneRing ring;
    int32_t length = 1;
    int tapCount = 0;
    Vec4 tapDelay[maxTapVectors] {};
    MVFractionalDelay taps[maxTapVectors][4];
    float tapGain[maxTapVectors][4] {};

    // Each lane's taps that are heard, in tap order.
    LaneTap laneTaps[4][maxTapVectors];
    int laneTapCount[4] {};
    bool laneTapsListed = false;
};

// A stereo delay whose changes are heard as a 4096-sample linear crossfade from the
// old delay to the new one (the reverb's pre-delay).
class MVCrossfadeDelay
{
public:
    static constexpr int32_t fadeLength = 4096;

    void resize (int32_t numSamples);
    void clear() noexcept;

    void startCrossfade (float newDelay) noexcept;
    void setBoth (float newDelay) noexcept;
    bool isFading() const noexcept { return fadeRemaining > 0; }

    // Any count up to MVLaneRing::maxRun; outputs may be the inputs.
    void process (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int count) noexcept;

private:
    MVLaneRing rings[2];
    int32_t length = 1;
    float slotDelay[2] { 0.0f, 0.0f };
    float slotGain[2] { 1.0f, 0.0f };
    MVFractionalDelay slotRead[2];
    int active = 0;
    int32_t fadeRemaining = 0;
    float fadeStep = 1.0f / 4096.0f;
    bool zeroDelay = true;
};

// Schroeder allpass on one signal: w[n] = x[n] + g w[n - D], y[n] = w[n - D] - g w[n].
// A delay of 0 passes the input through as the delayed signal.
class MVAllpassDelay
{
public:
    // Delays up to numSamples - 1; silences the line and keeps the delay, clamped.
    void resize (int32_t numSamples);
    void clear() noexcept { ring.clear(); }

    // Clamped to 0 .. length - 1; above 0 but below one sample it reads one sample back.
    void setDelay (float samples) noexcept;
    void setGain (float g) noexcept { gain = g; }

    float getDelay() const noexcept { return delay.samples; }
    int32_t getLength() const noexcept { return length; }
    int32_t getWriteIndex() const noexcept { return ring.getWriteIndex(); }

    // The most samples one process call may take: the loop must not read what it writes.
    int32_t longestRun() const noexcept;

    void process (const float* input, float* output, int count) noexcept;

private:
    MVLaneRing ring;
    int32_t length = 1;
    MVFractionalDelay delay;
    float gain = 0.0f;
};
