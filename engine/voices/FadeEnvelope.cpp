/*
 * Moves a linear level up during attack and down during release, one sample at a time, and returns
 * its square as the gain. nextLevel and nextLevels update the same fields in the same way, so a
 * caller may switch between them. In attack the level holds at 1 once it gets there; idle leaves
 * the level unchanged.
 */
#include "engine/voices/FadeEnvelope.h"

FadeEnvelope::Step FadeEnvelope::nextLevel() noexcept
{
    if (state == attack)
    {
        if (attackTime != 0.0)
        {
            // Per-sample step is 1 / (attackTime × rate): 0.001 s at 44100 Hz gives about 0.0227,
            // about 44 samples to full level.
            level += 1.0 / (attackTime * sampleRate);
            if (level > 1.0)
                level = 1.0;
        }
        else
        {
            level = 1.0;
        }
    }
    else if (state == release)
    {
        // 0.05 s at 44100 Hz takes 1/2205 off each sample; the first step below zero turns the
        // envelope idle.
        level -= 1.0 / (sampleRate * releaseTime);
        if (level < 0.0)
        {
            state = idle;
            level = 0.0;
        }
    }

    // Squaring bends the ramp: a level of 0.5 plays at a gain of 0.25.
    return { (float) (level * level), state == idle };
}

int FadeEnvelope::nextLevels (float* gains, int n) noexcept
{
    // The steps nextLevel divides out every sample, divided once.
    const double attackStep = attackTime != 0.0 ? 1.0 / (attackTime * sampleRate) : 0.0;
    const double releaseStep = 1.0 / (sampleRate * releaseTime);

    for (int i = 0; i < n; ++i)
    {
        if (state == attack)
        {
            if (attackTime != 0.0)
            {
                level += attackStep;
                if (level > 1.0)
                    level = 1.0;
            }
            else
            {
                level = 1.0;
            }
        }
        else if (state == release)
        {
            level -= releaseStep;
            if (level < 0.0)
            {
                state = idle;
                level = 0.0;
            }
        }

        gains[i] = (float) (level * level);
        // The sample that turns idle gets its gain of 0 written before the return; if the envelope
        // is already idle on entry, one gain is written and 0 comes back.
        if (state == idle)
            return i;
    }
    return n;
}
