/*
 * Checks, by aborting through FUZZ_CHECK, that a pattern decoded from outside data keeps the
 * model's ranges: its pattern-wide settings, its six humanize amounts in 0..1, and every event of
 * every step. Callers use it after a decode or apply has succeeded, so that playback code can rely
 * on the values it reads.
 */
#pragma once

#include "tests/fuzz/FuzzSupport.h"
#include "engine/patterns/SEQPatternData.h"

namespace fuzzing
{
// Every setting and every event of a pattern read from outside lies in the range
// the model documents, so playback and the voice can rely on it.
inline void checkPatternInRange (const SEQPatternData& pattern)
{
    FUZZ_CHECK (pattern.length >= 1 && pattern.length <= numPatternSteps);
    FUZZ_CHECK (pattern.instrument >= 0 && pattern.instrument < numInstruments);
    FUZZ_CHECK (pattern.syncMode >= 0 && pattern.syncMode < numSyncModes);
    FUZZ_CHECK (pattern.shuffleMode >= 0 && pattern.shuffleMode < numShuffleModes);
    FUZZ_CHECK (pattern.editMode >= 0 && pattern.editMode < numEditModes);
    FUZZ_CHECK (pattern.secondaryEditMode >= 0 && pattern.secondaryEditMode < numEditModes);
    FUZZ_CHECK (pattern.grid >= 0 && pattern.grid < numGridIndices);

    const auto& a = pattern.humanizeAmounts;
    for (const float amount : { a.timing, a.velocity, a.gain, a.pitch, a.duration, a.velocityFollow })
        FUZZ_CHECK (amount >= 0.0f && amount <= 1.0f);

    using Limits = SEQEventLimits;
    for (const auto& step : pattern.steps)
    {
        int linked = 0;
        // Each step keeps its events as a linked list starting at first; the walk checks every
        // event's fields and counts the links as it goes.
        for (auto* e = step.first; e != nullptr; e = e->next)
        {
            FUZZ_CHECK (e->offset >= 0.0f && e->offset < 1.0f);
            FUZZ_CHECK (e->sound >= 1 && e->sound <= numInstruments);
            FUZZ_CHECK (e->velocity >= Limits::minVelocity && e->velocity <= Limits::maxVelocity);
            FUZZ_CHECK (e->pitch >= Limits::minPitch && e->pitch <= Limits::maxPitch);
            FUZZ_CHECK (e->duration >= Limits::minDuration && e->duration <= Limits::maxDuration);
            FUZZ_CHECK (e->gain >= Limits::minGain && e->gain <= Limits::maxGain);
            // Offsets may repeat but never fall along the list: 0.25 followed by 0.25 passes,
            // while 0.5 followed by 0.25 fails.
            FUZZ_CHECK (e->next == nullptr || e->next->offset >= e->offset);
            ++linked;
        }
        // The linked list must hold exactly as many events as step.events.
        FUZZ_CHECK (linked == step.events.size());
    }
}
} // namespace fuzzing
