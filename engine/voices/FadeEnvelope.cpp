#include "engine/voices/FadeEnvelope.h"

FadeEnvelope::Step FadeEnvelope::nextLevel() noexcept
{
    if (state == attack)
    {
        if (attackTime != 0.0)
        {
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
        level -= 1.0 / (sampleRate * releaseTime);
        if (level < 0.0)
        {
            state = idle;
            level = 0.0;
        }
    }

    return { (float) (level * level), state == idle };
}
