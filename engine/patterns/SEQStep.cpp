/*
 * Keeps a step's two views of its events in step: the owning array in insertion order and the
 * doubly linked list in offset order. Inserting and removing allocate, search and free outside the
 * spin lock and hold it only around link or unlink, so playback walking `first` never meets a
 * half-linked list or a freed event. hasEventAt scans the owning array for near duplicates.
 */
#include "engine/patterns/SEQStep.h"

#include <cmath>

SEQEvent* SEQStep::insertEvent (const SEQEventValues& values, float offset, juce::SpinLock& lock)
{
    // Allocation and the growth of `events` happen before the lock is taken.
    auto* event = events.add (new SEQEvent());
    event->setValues (values);
    event->offset = offset;
    // Ids count up from 0 and restart only through deleteUnlinkedEvents, so a removed id is not
    // handed out again before then.
    event->id = nextId++;

    const juce::SpinLock::ScopedLockType relinking (lock);
    link (event);
    return event;
}

bool SEQStep::hasEventAt (float offset, const SEQEvent* except) const noexcept
{
    // A linear scan: offsets 0.2500 and 0.2505 differ by less than 0.001 and count as one place.
    for (const auto* e : events)
        if (e != except && std::abs (e->offset - offset) < samePlaceOffset)
            return true;
    return false;
}

bool SEQStep::removeEvent (int64_t eventId, juce::SpinLock& lock)
{
    SEQEvent* event = nullptr;
    for (auto* candidate : events)
    {
        if (candidate->id == eventId)
        {
            event = candidate;
            break;
        }
    }
    if (event == nullptr)
        return false;

    {
        const juce::SpinLock::ScopedLockType relinking (lock);
        unlink (event);
    }

    // Deleted only once playback can no longer reach it.
    events.removeObject (event, true);
    return true;
}

void SEQStep::deleteUnlinkedEvents()
{
    // The list must have been unlinked first; otherwise `first` would point at freed events.
    jassert (first == nullptr);
    events.clear (true);
    nextId = 0;
}

void SEQStep::swapContents (SEQStep& other) noexcept
{
    events.swapWith (other.events);
    std::swap (nextId, other.nextId);
    // The events' own next and previous pointers travel with them, so swapping `first` moves the
    // whole list.
    std::swap (first, other.first);
}

// The new event goes before the first event whose offset is at least its own, which puts it first
// among equal offsets. For example, inserting 0.5 into 0.25, 0.5 gives 0.25, new, 0.5. If no such
// event is found, it is appended, or becomes `first` when the list is empty.
void SEQStep::link (SEQEvent* event) noexcept
{
    SEQEvent* last = nullptr;
    for (auto* e = first; e != nullptr; e = e->next)
    {
        if (e->offset >= event->offset)
        {
            event->next = e;
            event->previous = e->previous;
            if (e->previous != nullptr)
                e->previous->next = event;
            else
                first = event;
            e->previous = event;
            return;
        }
        last = e;
    }

    event->previous = last;
    event->next = nullptr;
    if (last != nullptr)
        last->next = event;
    else
        first = event;
}

// The neighbours are patched around the event and its pointers cleared, so a re-linked event
// carries no stale links.
void SEQStep::unlink (SEQEvent* event) noexcept
{
    if (event->previous != nullptr)
        event->previous->next = event->next;
    else
        first = event->next;

    if (event->next != nullptr)
        event->next->previous = event->previous;

    event->next = nullptr;
    event->previous = nullptr;
}
