#pragma once

#include "engine/dsp/MVDampedComb.h"
#include "engine/dsp/MVDelayElements.h"
#include "engine/dsp/MVEqSection.h"
#include "engine/dsp/MVRamp.h"

#include <cstdint>
#include <memory>

enum ReverbType : int32_t
{
    ReverbTypeOne = 0,
    ReverbTypeTwo = 1,
    ReverbTypeThree = 2
};

// The instrument's algorithmic stereo reverb; it returns the wet signal only.
// Chain per sample: pre-delay, pre EQ, early reflections, early diffuser, a tank of
// damped combs plus a modulated comb per channel, late diffuser, post EQ, early/late
// mix and width. The chain runs stage by stage over runs of samples shorter than any
// loop's delay; while a setting that changes coefficients glides, runs are one sample.
//
// The owner writes the settings below at any time (ramps through setTarget, the rest
// by assignment); process picks them up. Allocation happens only in the constructor
// and in prepare.
class MVReverb
{
public:
    static constexpr int maxBlockSize = 131072;
    static constexpr int maxCombPairs = 5;

    MVReverb (float preDelayMs, float decaySeconds, float dampingHz, float spreadAmount, float modRateHz);

    void prepare (float newSampleRate);

    // Wet signal of channels[0] (left) and channels[1] (right), written in place.
    void process (float* const* channels, int numSamples) noexcept;

    void clear() noexcept;

    float getSampleRate() const noexcept { return sampleRate; }
    int32_t getCurrentType() const noexcept { return currentType; }

    //==============================================================================
    MVRamp preDelay;   // ms
    MVRamp decay;      // s
    MVRamp damping;    // Hz
    MVRamp spread;     // 0..1
    MVRamp modRate;    // Hz
    MVRamp modDepth { 0.25f };    // 0..1, 1 = 15 ms
    MVRamp diffusion { 1.0f };    // 0..1
    MVRamp earlyLateMix { 0.5f }; // 0 early only .. 1 late only

    float preEqFrequency = 1000.0f, postEqFrequency = 1000.0f;
    float preEqQ = 0.1f, postEqQ = 0.1f;
    float preEqGainDb = 1.0f, postEqGainDb = 1.0f;
    int32_t preEqType = EqLowPass, postEqType = EqLowPass;
    bool preEqBypassed = false, postEqBypassed = false;
    int32_t reverbType = ReverbTypeOne;

private:
    struct TypeTable
    {
        int earlyTaps = 0;
        Vec4 earlyDelay[5], earlyGain[5], earlySpread[5];
        Vec4 diffuserDelay, diffuserGain;
        int combPairs = 0;
        Vec4 combLeftDelay[maxCombPairs], combRightDelay[maxCombPairs];
        Vec4 lateLevel;
        Vec4 modDelay;
    };

    struct EqRecord
    {
        float frequency, q, gainDb;
    };

    template <typename Function>
    void forEveryComb (Function&& function) noexcept;

    void buildTypeTables() noexcept;
    void applyReverbType (int32_t type) noexcept;
    void applyDecay (Vec4 seconds) noexcept;
    void applyDamping (Vec4 hz) noexcept;
    void applyModRate (Vec4 hz) noexcept;
    void applyModDepth (Vec4 amount) noexcept;
    void applySpreadGains (Vec4 amount) noexcept;
    void applyAllSettings() noexcept;
    void applyEqValueChanges() noexcept;
    static void applyEqValues (MVEqSection& section, EqRecord& applied, float frequency, float q, float gainDb) noexcept;

    float sampleRate = 0.0f;
    Vec4 sampleRateVector = splat (0.0f);

    void processRun (float* left, float* right, int count) noexcept;
    void finishTail() noexcept;
    void updateRunLength() noexcept;

    MVCrossfadeDelay preDelayLine;
    MVMultiTapDelay earlyLeft, earlyRight;
    MVAllpassDelay earlyDiffuserLeft, earlyDiffuserRight;
    MVDampedComb combLeft[maxCombPairs], combRight[maxCombPairs];
    int combPairs = 0;
    MVModulatedComb modCombLeft, modCombRight;
    MVAllpassDelay lateDiffuserLeft, lateDiffuserRight;
    Vec4 lateLevel = splat (0.0f);
    int runLength = 1;

    // One run's signals between the stages.
    struct RunBuffers
    {
        static constexpr int size = MVLaneRing::maxRun;
        alignas (16) float diffusion[size];
        alignas (16) float delayedLeft[size], delayedRight[size];
        alignas (16) float eqLeft[size], eqRight[size];
        alignas (16) float diffusedLeft[size], diffusedRight[size];
        alignas (16) float tankLeft[size], tankRight[size];
        Vec4 sumLeft[size], sumRight[size], stereo[size];
    };
    RunBuffers run {};

    // What a run leaves for its post EQ and output, done while the next run's pre EQ
    // runs, so that the two filters' loops overlap (or at the end of the block).
    struct RunTail
    {
        static constexpr int size = MVLaneRing::maxRun;
        alignas (16) float spread[size], mix[size];
        alignas (16) float earlyLeft[size], earlyRight[size];
        alignas (16) float lateLeft[size], lateRight[size];
        Vec4 stereo[size];
        float* left = nullptr;
        float* right = nullptr;
        int count = 0;
    };
    RunTail tails[2] {};
    int tailIndex = 0;
    bool tailPending = false;
    MVEqSection preEq, postEq;

    TypeTable typeTables[3];
    int32_t currentType = ReverbTypeOne;

    // Values last applied: a change is what triggers work in process.
    int32_t appliedReverbType;
    int32_t appliedPreEqType, appliedPostEqType;
    EqRecord appliedPreEq, appliedPostEq;
};
