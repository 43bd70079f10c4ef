#include "engine/dsp/MVDampedComb.h"

void MVDampedComb::setDecayTime (Vec4 seconds) noexcept
{
    decayTime = seconds;
    feedback = exp4 (((delay / sampleRate) * splat (-3000.0f)) / (seconds * splat (1000.0f)) * log4 (splat (10.0f)));
}

void MVDampedComb::setDamping (Vec4 frequencyHz) noexcept
{
    const Vec4 w = splat (3.1415927f) * splat (2.0f) * frequencyHz / truncate (sampleRate);
    const Vec4 b = splat (2.0f) - cos4 (w);
    minusA = sqrt4 (b * b - splat (1.0f)) - b;
    oneMinusA = minusA + splat (1.0f);
}
