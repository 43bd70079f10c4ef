#pragma once

#include "engine/patterns/PatternTypes.h"
#include "engine/patterns/SEQEvent.h"
#include "engine/patterns/SEQStep.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <vector>

// One event as a view sees it: copied while the pattern's lock was held.
struct SEQEventCopy
{
    int step = 0;
    float offset = 0.0f;
    int64_t id = 0;
    SEQEventValues values;
};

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
// Threads: the message thread and the host's thread applying a state write the
// event lists, one at a time under `editLock`; the audio thread reads them under
// `lock`, and so do the editor's views. A whole pattern loaded from a blob
// replaces lists and settings under `lock`, and the audio thread reads the
// settings it plays by through readPlaybackSettings. Every other field is a
// plain value written by one side and read by the other.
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

    // Where an event stands: its step and its id there; no place for step -1.
    struct EventPlace
    {
        int step = -1;
        int64_t id = -1;

        bool found() const noexcept { return step >= 0; }
    };

    // The editor's edits, each holding `editLock`: it addresses events by step
    // and id, so an event replaced meanwhile by a restored state is simply gone.
    // None of them puts an event where another one stands (SEQStep::hasEventAt):
    // the two would play one note doubled.
    // Inserts an event at position x in steps (0 <= x < 16, in step floor (x));
    // returns its id, or -1 when x lies outside the steps or is taken.
    int64_t insertEventAt (double x, const SEQEventValues& values);
    // Removes the event with this id from `step`; false when it holds none.
    bool removeEventWithId (int step, int64_t eventId);
    // Moves the event with this id in `step` to x, as moveEvent does; when x is
    // taken by another event, the event stays where it is. Returns where the
    // event now stands, or no place, changing nothing, when the step no longer
    // holds such an event or x is outside the pattern.
    EventPlace moveEventWithId (int step, int64_t eventId, double x);

    // Copies the events of steps 0 .. numSteps - 1, each step in offset order,
    // while holding the lock. A view that works on such copies never walks an
    // event that a state restored on another thread has freed. `out` keeps its
    // storage between calls; it grows only outside the lock.
    void copyEvents (int numSteps, std::vector<SEQEventCopy>& out);

    // Calls change (SEQEventValues&) on the event with this id in `step` while
    // holding the lock; false when the step holds no such event any more.
    template <typename Change>
    bool changeEventValues (int step, int64_t eventId, Change&& change)
    {
        if (! juce::isPositiveAndBelow (step, numPatternSteps))
            return false;

        const juce::SpinLock::ScopedLockType changing (lock);
        for (auto* e = steps[(size_t) step].first; e != nullptr; e = e->next)
        {
            if (e->id == eventId)
            {
                auto values = e->values();
                change (values);
                e->setValues (values);
                return true;
            }
        }
        return false;
    }

    // Changes settings the audio thread reads (sync and shuffle modes, humanise
    // amounts...) as the editor does: under editLock, so a state restored on
    // another thread is not half overwritten, and under the playback lock, so
    // a playback window sees the old values or the new ones. `change` only
    // stores values.
    template <typename Change>
    void changeSettings (Change&& change)
    {
        const juce::ScopedLock editing (editLock);
        const juce::SpinLock::ScopedLockType changing (lock);
        change (*this);
    }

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

    // Serialises the writers of the event lists: the editor's edits and a
    // pattern blob loaded on another thread (a host restoring its state).
    // Never taken by the audio thread.
    juce::CriticalSection editLock;
    std::array<SEQStep, numPatternSteps> steps;

    // Playback state. The audio thread moves tempo, position and playing while
    // the editor's timer reads them to draw play lines, hence atomics.
    std::atomic<float> tempo { 120.0f };
    float sampleRate = 44100.0f;
    int32_t length = 4;
    std::atomic<double> position { 0.0 };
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

    std::atomic<bool> playing { false };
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
