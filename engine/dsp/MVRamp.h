#pragma once

#include "engine/dsp/Vec4.h"

#include <cstdint>

// Linear parameter smoother: a new target is reached in `length` equal steps.
class MVRamp
{
public:
    explicit MVRamp (float startValue = 0.0f) noexcept { reset (startValue); }

    void reset (float value) noexcept
    {
        current = target = value;
        targetVector = splat (value);
        step = 0.0f;
        remaining = 0;
    }

    // Steps of the next ramp. A length of 0 or less makes the next target apply at once
    // (an empty host block must not leave the value behind).
    void setLength (int32_t numSteps) noexcept { length = numSteps; }
    int32_t getLength() const noexcept { return length; }

    // A value equal to the target changes nothing, so a run under way goes on;
    // an unordered comparison (NaN) counts as a change.
    void setTarget (float value) noexcept
    {
        if (value == target)
            return;

        target = value;
        targetVector = splat (value);

        if (length <= 0)
        {
            current = value;
            step = 0.0f;
            remaining = 0;
            return;
        }

        remaining = length;
        step = (value - current) / (float) length;
    }

    float nextValue() noexcept
    {
        if (remaining > 0)
        {
            --remaining;
            current += step;
            return current;
        }
        return target;
    }

    Vec4 nextVector() noexcept
    {
        if (remaining > 0)
        {
            --remaining;
            current += step;
            return splat (current);
        }
        return targetVector;
    }

    bool isSmoothing() const noexcept { return remaining > 0; }

    float getCurrent() const noexcept { return current; }
    float getTarget() const noexcept { return target; }
    float getStep() const noexcept { return step; }
    int32_t getRemaining() const noexcept { return remaining; }

    // Jumps to the target and ends the run.
    void finish() noexcept
    {
        current = target;
        remaining = 0;
    }

private:
    float current = 0.0f;
    float target = 0.0f;
    Vec4 targetVector = splat (0.0f);
    float step = 0.0f;
    int32_t remaining = 0;
    int32_t length = 256;
};
