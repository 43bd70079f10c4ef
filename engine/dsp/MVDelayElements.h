#pragma once

#include "engine/dsp/MVDelayLine.h"

// Up to five tap vectors (twenty taps) on one line; returns their weighted sum in all lanes.
class MVMultiTapDelay : public MVDelayLine
{
public:
    static constexpr int maxTapVectors = 5;

    void setTaps (int count, const Vec4* delays, const Vec4* gains) noexcept
    {
        tapCount = count < 0 ? 0 : (count > maxTapVectors ? maxTapVectors : count);
        for (int t = 0; t < tapCount; ++t)
        {
            tapDelay[t] = delays[t];
            tapGain[t] = gains[t];
        }
        prepareTaps();
    }

    void setTapGain (int t, Vec4 gain) noexcept { tapGain[t] = gain; }
    int getTapCount() const noexcept { return tapCount; }

    Vec4 process (Vec4 input) noexcept
    {
        if (preparedLength != length)
            prepareTaps();

        Vec4 sum = splat (0.0f);
        for (int t = 0; t < tapCount; ++t)
            sum += fixedRead (taps[t], input) * tapGain[t];
        store (input);
        return sumLanes (sum);
    }

private:
    void prepareTaps() noexcept
    {
        preparedLength = length;
        for (int t = 0; t < tapCount; ++t)
            taps[t] = prepareRead (tapDelay[t]);
    }

    Vec4 tapDelay[maxTapVectors] {};
    Vec4 tapGain[maxTapVectors] {};
    int tapCount = 0;
    FixedRead taps[maxTapVectors];
    int32_t preparedLength = -1;
};

// A delay whose changes are heard as a 4096-sample linear crossfade from the old
// delay to the new one (the reverb's pre-delay).
class MVCrossfadeDelay : public MVDelayLine
{
public:
    static constexpr int32_t fadeLength = 4096;

    void startCrossfade (Vec4 newDelay) noexcept
    {
        zeroDelay = allLanesEqual (newDelay, splat (0.0f));
        active = 1 - active;
        slotDelay[active] = newDelay;
        slotGain[active] = splat (0.0f);
        fadeRemaining = fadeLength;
        slotRead[active] = prepareRead (newDelay);
    }

    void setBoth (Vec4 newDelay) noexcept
    {
        zeroDelay = allLanesEqual (newDelay, splat (0.0f));
        slotDelay[0] = slotDelay[1] = newDelay;
        slotGain[active] = splat (1.0f);
        slotGain[1 - active] = splat (0.0f);
        fadeRemaining = 0;
        slotRead[0] = slotRead[1] = prepareRead (newDelay);
    }

    bool isFading() const noexcept { return fadeRemaining > 0; }

    Vec4 process (Vec4 input) noexcept
    {
        if (preparedLength != length)
        {
            preparedLength = length;
            slotRead[0] = prepareRead (slotDelay[0]);
            slotRead[1] = prepareRead (slotDelay[1]);
        }

        Vec4 out;
        if (fadeRemaining > 0)
        {
            --fadeRemaining;
            const Vec4 w = splat ((float) fadeRemaining) * fadeStep;
            slotGain[1 - active] = w;
            slotGain[active] = splat (1.0f) - w;
            out = tap (0, input) + tap (1, input);
        }
        else if (zeroDelay)
        {
            out = input * slotGain[1] + input * slotGain[0];
        }
        else
        {
            // After a fade the old slot's gain is exactly 0: it adds nothing.
            out = allLanesEqual (slotGain[1 - active], splat (0.0f)) ? tap (active, input) : tap (0, input) + tap (1, input);
        }
        store (input);
        return out;
    }

private:
    Vec4 tap (int slot, Vec4 input) noexcept { return fixedRead (slotRead[slot], input) * slotGain[slot]; }

    Vec4 slotDelay[2] { splat (0.0f), splat (0.0f) };
    Vec4 slotGain[2] { splat (1.0f), splat (0.0f) };
    int active = 0;
    int32_t fadeRemaining = 0;
    Vec4 fadeStep = splat (1.0f / 4096.0f);
    bool zeroDelay = true;
    FixedRead slotRead[2];
    int32_t preparedLength = -1;
};

// Schroeder allpass: w[n] = x[n] + g w[n - D], y[n] = w[n - D] - g w[n].
class MVAllpassDelay : public MVDelayLine
{
public:
    void setGain (Vec4 g) noexcept { gain = g; }

    Vec4 process (Vec4 input) noexcept
    {
        const Vec4 h = gather (buffer.get(), readPosition);
        Vec4 delayed = h * oneMinusFraction + previous * fraction;
        previous = h;
        delayed = select (lessOrEqual (delay, splat (0.0f)), input, delayed);
        const Vec4 w = delayed * gain + input;
        store (w);
        const Vec4 out = delayed + (splat (0.0f) - gain) * w;
        advanceReadPosition();
        return out;
    }

private:
    Vec4 gain = splat (0.0f);
};
