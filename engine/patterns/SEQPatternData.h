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

// One slot's pattern: sixteen step lists, the settings (the pattern length,
// what playback follows and the editor's modes) and the playback state.
//
// Threads: the editor (message thread), the host's thread saving and restoring
// states, and the audio thread share a pattern by one rule.
// - Settings and event lists are changed only with `editLock` held, and with
//   `lock` held as well around the change itself: changeSettings, the event
//   edits, a blob loaded by deserializePattern. Whoever holds either lock
//   therefore reads them whole and unchanging. (moveEvent and the steps' own
//   functions take only `lock`: they serve callers that hold `editLock`, or a
//   pattern no other thread sees yet.)
// - The audio thread never takes `editLock`: it reads the settings under `lock`
//   (readPlaybackSettings, once per window, and the window walk itself).
// - The editor's views read under `editLock`, and serializePattern holds it
//   throughout: a saved state or slot is one snapshot of settings and events.
// - An event's values may also change under `lock` alone (changeEventValues):
//   readers of the values hold `lock`.
// - Playback state: `tempo`, `position` and `playing` are atomics, which the
//   editor reads to draw play lines. The other playback fields belong to the
//   audio thread (`shuffle` and `humanize` are its per-block copies of host
//   parameters); preparing to play sets them while no audio runs. The
//   thumbnail buffers belong to the message thread.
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
    PlaybackSettings readPlaybackSettings() const noexcept;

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

    // The one way the editor changes settings: under editLock, so that a state
    // saved or restored on another thread meets no half-made change, and under
    // the playback lock, so that a playback window sees the old values or the
    // new ones. `change` only stores values.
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

    // Settings: changed under editLock and lock (see Threads above).
    bool snap = true;
    int32_t editMode = editVelocity;
    int32_t secondaryEditMode = editDuration;
    int32_t instrument = instrumentEgg;
    int32_t grid = grid16;
    bool moveMode = false;
    bool valueMode = true;
    int32_t length = 4;
    int32_t syncMode = syncBeat;
    int32_t shuffleMode = shuffleSixteenths;
    HumanizeAmounts humanizeAmounts;

    // Guards the sixteen event lists and the settings against playback; the
    // audio thread holds it for each window.
    mutable juce::SpinLock lock;

    // Serialises the writers of the event lists and the settings (the editor,
    // a host restoring its state) and their readers off the audio thread.
    // Never taken by the audio thread.
    mutable juce::CriticalSection editLock;
    std::array<SEQStep, numPatternSteps> steps;

    // Playback state. The audio thread moves tempo, position and playing while
    // the editor's timer reads them to draw play lines, hence atomics.
    std::atomic<float> tempo { 120.0f };
    float sampleRate = 44100.0f;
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
    float shuffle = 0.0f;  // copy of the slot's Shuffle parameter
    float humanize = 0.0f; // copy of the slot's Humanize parameter

private:
    JUCE_DECLARE_NON_COPYABLE (SEQPatternData)
};

// The largest offset an event may have: the float just below 1.
constexpr float largestStepOffset = 1.0f - 1.0f / 16777216.0f;

// The offset within its step of position x in steps, kept strictly below 1.
float offsetWithinStep (double x) noexcept;
