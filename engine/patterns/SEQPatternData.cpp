/*
 * Implements the pattern's edits and reads under its two locks. editLock serialises the writers,
 * while the spin lock is held only for relinking, reading or changing values, so that playback
 * waits briefly. Allocation and deletion happen outside the spin lock. Edits check the step and
 * position first and refuse a place that another event occupies. A move is a removal followed by
 * an insertion, which gives the event a new id. copyEvents gives views a snapshot, and
 * updatePlaybackRate derives the two rate fields from tempo and sample rate.
 */
#include "engine/patterns/SEQPatternData.h"

#include <cmath>

// For example, x = 3.25 gives 0.25. The clamp keeps each step's invariant that an offset stays
// below 1.
float offsetWithinStep (double x) noexcept
{
    // fmod can leave a value so close to 1 that it rounds to 1.0f.
    const auto offset = (float) std::fmod (x, 1.0);
    return juce::jlimit (0.0f, largestStepOffset, offset);
}

SEQPatternData::SEQPatternData()
{
    // Each thumbnail buffer gets thumbnailCapacity floats once, here, and is never regrown in this
    // file.
    for (auto& buffer : thumbnailBuffers)
        buffer.malloc (thumbnailCapacity);
}

SEQPatternData::~SEQPatternData()
{
    // Nothing else may use the pattern any more: no lock.
    for (auto& step : steps)
    {
        step.unlinkAll();
        step.deleteUnlinkedEvents();
    }
}

SEQEvent* SEQPatternData::moveEvent (int step, SEQEvent* event, double x)
{
    // The event must belong to the given step: a stale pointer from another step is refused before
    // anything is removed.
    if (! juce::isPositiveAndBelow (step, numPatternSteps) || event == nullptr || ! steps[(size_t) step].holds (event))
        return nullptr;
    if (! (x >= 0.0 && x < (double) numPatternSteps))
        return nullptr;

    const auto values = event->values(); // removal deletes the event
    steps[(size_t) step].removeEvent (event->id, lock);

    // x has been checked to be below 16, so the target step is 0..15. No occupancy check is made
    // here; the callers below make it.
    const auto targetStep = (size_t) std::floor (x);
    return steps[targetStep].insertEvent (values, offsetWithinStep (x), lock);
}

int64_t SEQPatternData::insertEventAt (double x, const SEQEventValues& values)
{
    if (! (x >= 0.0 && x < (double) numPatternSteps))
        return -1;

    const juce::ScopedLock editing (editLock);
    auto& step = steps[(size_t) std::floor (x)];
    const auto offset = offsetWithinStep (x);
    // An occupied place returns -1 before anything is allocated.
    if (step.hasEventAt (offset))
        return -1;

    return step.insertEvent (values, offset, lock)->id;
}

bool SEQPatternData::removeEventWithId (int step, int64_t eventId)
{
    if (! juce::isPositiveAndBelow (step, numPatternSteps))
        return false;

    const juce::ScopedLock editing (editLock);
    return steps[(size_t) step].removeEvent (eventId, lock);
}

SEQPatternData::EventPlace SEQPatternData::moveEventWithId (int step, int64_t eventId, double x)
{
    if (! juce::isPositiveAndBelow (step, numPatternSteps))
        return {};

    // With editLock held no other writer changes `events`: the id may be looked up there.
    const juce::ScopedLock editing (editLock);
    SEQEvent* event = nullptr;
    // The owning array is searched without the spin lock: only editLock holders change it.
    for (auto* e : steps[(size_t) step].events)
    {
        if (e->id == eventId)
        {
            event = e;
            break;
        }
    }

    if (event == nullptr || ! (x >= 0.0 && x < (double) numPatternSteps))
        return {};
    // Only another event blocks the move. Moving onto the event's own place still goes ahead and
    // re-inserts it with a new id.
    if (steps[(size_t) std::floor (x)].hasEventAt (offsetWithinStep (x), event))
        return { step, eventId };

    auto* moved = moveEvent (step, event, x);
    // The returned place is the target step with the new id, never the old one.
    return moved != nullptr ? EventPlace { (int) std::floor (x), moved->id } : EventPlace {};
}

void SEQPatternData::copyEvents (int numSteps, std::vector<SEQEventCopy>& out)
{
    numSteps = juce::jlimit (0, numPatternSteps, numSteps);

    // The events are counted under the lock, and if `out` can already hold them they are copied at
    // once, so push_back never reallocates while the lock is held. Otherwise the lock is released,
    // storage is reserved and the count is retried, since the lists may have grown meanwhile. For
    // example, 300 events with capacity 0 reserve 364 and then copy.
    for (;;)
    {
        size_t needed = 0;
        {
            const juce::SpinLock::ScopedLockType reading (lock);
            for (int s = 0; s < numSteps; ++s)
                for (auto* e = steps[(size_t) s].first; e != nullptr; e = e->next)
                    ++needed;

            if (needed <= out.capacity())
            {
                out.clear();
                for (int s = 0; s < numSteps; ++s)
                    for (auto* e = steps[(size_t) s].first; e != nullptr; e = e->next)
                        out.push_back ({ s, e->offset, e->id, e->values() });
                return;
            }
        }

        // The lists grew beyond the copy's storage: allocate without the lock, then copy again.
        out.reserve (needed + 64);
    }
}

void SEQPatternData::setSoundOfAllEvents (int sound)
{
    const juce::ScopedLock editing (editLock);
    // Both locks are needed because event values change while playback may be reading them.
    const juce::SpinLock::ScopedLockType relinking (lock);
    for (auto& step : steps)
        for (auto* e = step.first; e != nullptr; e = e->next)
            e->sound = sound;
}

void SEQPatternData::clearAllSteps()
{
    const juce::ScopedLock editing (editLock);
    {
        const juce::SpinLock::ScopedLockType relinking (lock);
        // Unlinking under the spin lock makes every event unreachable from playback at once.
        // deleteUnlinkedEvents also resets each step's ids to 0.
        for (auto& step : steps)
            step.unlinkAll();
    }

    // Playback can no longer reach the events: free them outside the lock.
    for (auto& step : steps)
        step.deleteUnlinkedEvents();
}

SEQPatternData::PlaybackSettings SEQPatternData::readPlaybackSettings() const noexcept
{
    const juce::SpinLock::ScopedLockType reading (lock);
    return { instrument, safeLength(), syncMode, humanizeAmounts };
}

// At 120 bpm and 44100 Hz, beatsPerSecond is 2, beatsPerSample ≈ 4.535e-5 and samplesPerBeat is
// 22050.
void SEQPatternData::updatePlaybackRate() noexcept
{
    const float beatsPerSecond = tempo / 60.0f;
    beatsPerSample = (double) beatsPerSecond / (double) sampleRate;
    samplesPerBeat = (double) sampleRate / (double) beatsPerSecond;
}
