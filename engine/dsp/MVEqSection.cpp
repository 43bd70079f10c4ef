/*
 * Keeps one biquad's coefficients in step with its smoothed settings. The setters for type and
 * rate redesign at once, and process redesigns on every sample while a smoother runs or the
 * applied type lags the chosen one. When bypassed, the design is a peak whose gain glides from the
 * band's target gain to unity, so the band fades out rather than being cut.
 */
#include "engine/dsp/MVEqSection.h"

MVEqSection::MVEqSection()
{
    updateCoefficients();
    // The design above is kept, but the filter's state starts from silence.
    filter.reset();
    // Differs from the type, so the first process designs afresh.
    appliedType = EqLowPass;
}

void MVEqSection::setSampleRate (float rate) noexcept
{
    sampleRate = splat (rate);
    updateCoefficients();
}

void MVEqSection::setType (int32_t newType) noexcept
{
    type = newType;
    updateCoefficients();
}

void MVEqSection::setBypassed (bool shouldBeBypassed) noexcept
{
    bypassed = shouldBeBypassed;
    if (bypassed)
    {
        // The fade starts at the band's target gain and reaches 1 in 256 steps; a gain of 2 steps
        // by -1/256 per sample.
        bypassMix.current = gain.target;
        bypassMix.target = splat (1.0f);
        bypassMix.length = 256;
        bypassMix.remaining = 256;
        bypassMix.step = (splat (1.0f) - bypassMix.current) / splat (256.0f);
    }
    else
    {
        bypassMix.current = bypassMix.target = splat (1.0f);
        bypassMix.remaining = 0;
        bypassMix.step = splat (0.0f);
        // Forces a design of the current type before the next sample.
        appliedType = type == EqLowPass ? EqHighPass : EqLowPass;
    }
}

void MVEqSection::updateCoefficients() noexcept
{
    using namespace biquad;

    if (bypassed)
    {
        // Each next() advances its smoother one step, so every design uses up one sample of its
        // glide.
        const Vec4 mix = bypassMix.next();
        const Vec4 qNow = q.next();
        const Vec4 f = frequency.next();
        saved = designPeak (sampleRate, f, qNow, mix);
    }
    else
    {
        switch (type)
        {
            case EqHighPass: saved = designHighPass (sampleRate, frequency.next()); break;
            case EqLowShelf: { const Vec4 f = frequency.next(), qq = q.next(); saved = designLowShelf (sampleRate, f, qq, gain.next()); break; }
            case EqPeak:     { const Vec4 f = frequency.next(), qq = q.next(); saved = designPeak (sampleRate, f, qq, gain.next()); break; }
            case EqHighShelf:{ const Vec4 f = frequency.next(), qq = q.next(); saved = designHighShelf (sampleRate, f, qq, gain.next()); break; }
            case EqLowPass:  saved = designLowPass (sampleRate, frequency.next()); break;
            // An unknown type keeps the previous coefficients in saved.
            default: break;
        }
    }
    filter.setCoefficients (saved);
}

void MVEqSection::clear() noexcept
{
    filter.reset();
    // Ends every glide at its target, so the next samples start from settled values.
    frequency.settle();
    q.settle();
    gain.settle();
    bypassMix.settle();
}
