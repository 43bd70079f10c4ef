#include "engine/patterns/SEQPatternData.h"

#include <cmath>

float offsetWithinStep (double x) noexcept
{
    // fmod can leave a value so close to 1 that it rounds to 1.0f.
    const auto offset = (float) std::fmod (x, 1.0);
    return juce::jlimit (0.0f, largestStepOffset, offset);
}

SEQPatternData::SEQPatternData()
{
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
    if (! juce::isPositiveAndBelow (step, numPatternSteps) || event == nullptr || ! steps[(size_t) step].holds (event))
        return nullptr;
    if (! (x >= 0.0 && x < (double) numPatternSteps))
        return nullptr;

    const auto values = event->values(); // removal deletes the event
    steps[(size_t) step].removeEvent (event->id, lock);

    const auto targetStep = (size_t) std::floor (x);
    return steps[targetStep].insertEvent (values, offsetWithinStep (x), lock);
}

void SEQPatternData::setSoundOfAllEvents (int sound)
{
    const juce::SpinLock::ScopedLockType relinking (lock);
    for (auto& step : steps)
        for (auto* e = step.first; e != nullptr; e = e->next)
            e->sound = sound;
}

void SEQPatternData::clearAllSteps()
{
    {
        const juce::SpinLock::ScopedLockType relinking (lock);
        for (auto& step : steps)
            step.unlinkAll();
    }

    // Playback can no longer reach the events: free them outside the lock.
    for (auto& step : steps)
        step.deleteUnlinkedEvents();
}

SEQPatternData::PlaybackSettings SEQPatternData::readPlaybackSettings() noexcept
{
    const juce::SpinLock::ScopedLockType reading (lock);
    return { instrument, safeLength(), syncMode, humanizeAmounts };
}

void SEQPatternData::updatePlaybackRate() noexcept
{
    const float beatsPerSecond = tempo / 60.0f;
    beatsPerSample = (double) beatsPerSecond / (double) sampleRate;
    samplesPerBeat = (double) sampleRate / (double) beatsPerSecond;
}
