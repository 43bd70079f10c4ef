#pragma once

#include "engine/patterns/PatternTypes.h"
#include "engine/patterns/SEQEvent.h"
#include "engine/patterns/SEQStep.h"

#include <juce_core/juce_core.h>

#include <array>

// A shuffle window: events near `centre` (positions in steps) move later by up
// to `gain` × `amount`. `amount` is copied from the slot's shuffle each time
// the window is used.
struct ShuffleWindow
{
    float centre;
    float gain;
    float amount;
    float width;
};

// Humanise amounts as the humanise popup edits them.
struct HumanizeAmounts
{
    float timing = 0.8f;
    float velocity = 0.3f;
    float gain = 0.2f;
    float pitch = 0.0f;
    float duration = 0.1f;
    float velocityFollow = 0.0f; // scales every deviation by 1 - velocity / 127 × velocityFollow
};

// One slot's pattern: sixteen step lists, the pattern length, the editor's
// settings and the playback state.
//
// Threads: the message thread (or the host's thread applying a state) is the
// only writer of the event lists; the audio thread reads them under `lock`.
// A whole pattern loaded from a blob replaces lists and settings under `lock`,
// and the audio thread reads the settings it plays by through
// readPlaybackSettings. Every other field is a plain value written by one side
// and read by the other.
class SEQPatternData
{
public:
    SEQPatternData();
    ~SEQPatternData();

    // The settings playback follows, copied together under the lock.
    struct PlaybackSettings
    {
        int32_t instrument;
        int length; // 1..16
        int32_t syncMode;
        HumanizeAmounts humanizeAmounts;
    };
    PlaybackSettings readPlaybackSettings() noexcept;

    // Moves `event`, held by step `step`, to position x in steps (0 <= x < 16).
    // Returns the event now standing at x (a new event with a new id), or
    // nullptr, changing nothing, when the step does not hold the event or x is
    // outside the pattern.
    SEQEvent* moveEvent (int step, SEQEvent* event, double x);

    // Sets the sound of every event in all sixteen steps (also beyond `length`).
    void setSoundOfAllEvents (int sound);

    // Empties all sixteen steps and restarts their ids.
    void clearAllSteps();

    // Recomputes `beatsPerSample` and `samplesPerBeat` from `tempo` and `sampleRate`.
    void updatePlaybackRate() noexcept;

    // The pattern length limited to 1..16, safe to divide and index by.
    int safeLength() const noexcept { return juce::jlimit (1, numPatternSteps, (int) length); }

    // Editor settings.
    bool snap = true;
    int32_t editMode = editVelocity;
    int32_t secondaryEditMode = editDuration;
    int32_t instrument = instrumentEgg;
    int32_t grid = grid16;
    bool moveMode = false;
    bool valueMode = true;

    // Guards the sixteen event lists.
    juce::SpinLock lock;
    std::array<SEQStep, numPatternSteps> steps;

    // Playback state.
    float tempo = 120.0f;
    float sampleRate = 44100.0f;
    int32_t length = 4;
    double position = 0.0;
    double beatsPerSample = 0.0;
    double samplesPerBeat = 0.0;
    double previousBeatsPerSample = 0.0;
    double windowEnd = 0.0; // end of the last window, wrapped into 0..length like `position`

    // Pad thumbnail: event positions in steps and event velocities.
    std::array<juce::HeapBlock<float>, 2> thumbnailBuffers;

    std::array<SEQTrigger, maxTriggersPerWindow> triggers {};
    std::array<ShuffleWindow, 3> shuffleWindows { { { 0.5f, 0.25f, 0.0f, 0.125f },
                                                    { 0.25f, 0.125f, 0.0f, 0.0625f },
                                                    { 0.75f, 0.125f, 0.0f, 0.0625f } } };

    bool playing = false;
    int32_t syncMode = syncBeat;
    int32_t shuffleMode = shuffleSixteenths;
    float shuffle = 0.0f;  // copy of the slot's Shuffle parameter
    float humanize = 0.0f; // copy of the slot's Humanize parameter
    HumanizeAmounts humanizeAmounts;

private:
    JUCE_DECLARE_NON_COPYABLE (SEQPatternData)
};

// The largest offset an event may have: the float just below 1.
constexpr float largestStepOffset = 1.0f - 1.0f / 16777216.0f;

// The offset within its step of position x in steps, kept strictly below 1.
float offsetWithinStep (double x) noexcept;
