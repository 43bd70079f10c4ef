#pragma once

#include "engine/patterns/SEQEvent.h"

#include <juce_core/juce_core.h>

// Two events of one step whose offsets differ by less than this stand at one place.
constexpr float samePlaceOffset = 0.001f;

// One step of a pattern: the events it owns in insertion order (`events`) and
// the same events as a doubly linked list in offset order (`first`), which
// playback walks under the pattern's lock. Among equal offsets the event
// inserted last comes first.
//
// Only the writing (message) thread touches `events` and `nextId`; the lock is
// held only while the list is relinked, never while memory is allocated or freed.
class SEQStep
{
public:
    SEQStep() = default;

    // Creates an event at `offset` with `values` and the step's next id.
    SEQEvent* insertEvent (const SEQEventValues& values, float offset, juce::SpinLock& lock);

    // Removes and deletes the event with this id; false when the step holds none.
    bool removeEvent (int64_t eventId, juce::SpinLock& lock);

    // True when `event` is one of this step's events.
    bool holds (const SEQEvent* event) const noexcept { return events.contains (event); }

    // True when an event other than `except` stands at `offset`: closer to it
    // than samePlaceOffset, so that the two would sound as one doubled note.
    bool hasEventAt (float offset, const SEQEvent* except = nullptr) const noexcept;

    // Unlinks the whole list. The caller holds the lock and calls deleteUnlinkedEvents after releasing it.
    void unlinkAll() noexcept { first = nullptr; }

    // Deletes every event and restarts the ids; the list must already be unlinked.
    void deleteUnlinkedEvents();

    // Exchanges events, list and id counter with another step without allocating,
    // so a step built aside can replace this one under the pattern's lock.
    void swapContents (SEQStep& other) noexcept;

    juce::OwnedArray<SEQEvent> events; // insertion order: the order of blobs and thumbnails
    int64_t nextId = 0;
    SEQEvent* first = nullptr; // offset order: the order of playback

private:
    void link (SEQEvent* event) noexcept;
    void unlink (SEQEvent* event) noexcept;

    JUCE_DECLARE_NON_COPYABLE (SEQStep)
};
