#include "engine/voices/MVSamplerVoice.h"

#include "engine/dsp/Vec4.h"
#include "engine/voices/WideLevelCurve.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Frames one pass may decode (two per output frame and some): a pass ends early
// rather than need more.
constexpr int decodeCapacity = 2 * MVSamplerVoice::maxRunLength + 8;
// Level-curve exponents the four-lane exp and log serve; others go through pow.
constexpr float largestVectorExponent = 64.0f;
// Positions the level curve takes at a time: four vectors.
constexpr int levelCurveGroup = 16;
static_assert (MVSamplerVoice::maxRunLength % levelCurveGroup == 0, "runs fill whole groups");
// Below this a float position is within a quarter frame of its double.
constexpr double largestSteadyPosition = 4194304.0;

// Whether every sum of a start frame and float steps up to `largest` is exact in a
// double: those sums are whole multiples of the step's last mantissa bit.
bool stepsAreExact (double step, double largest) noexcept
{
    int exponent = 0;
    std::frexp (step, &exponent); // step = m 2^exponent, 0.5 <= m < 1
    return exponent <= 24 && largest < std::ldexp (1.0, exponent - 24 + 53);
}
} // namespace

void MVSamplerVoice::begin (MVSample& sampleToPlay, float playbackRate, int startDelay) noexcept
{
    sample = &sampleToPlay;
    active = false;
    position = 0.0;
    decodedFrames = 0;
    rate = playbackRate;

    decoder.start (sampleToPlay.packedData, sampleToPlay.packedSize);
    std::memset (history, 0, sizeof (history));

    if (startDelay < 0)
    {
        const auto skipped = -(int64_t) startDelay;
        decoder.skipFrames ((uint32_t) skipped);
        decodedFrames = (int32_t) skipped;
        position = (double) skipped;
        startDelay = 0;
    }
    delay = startDelay;
}

void MVSamplerVoice::deactivate() noexcept
{
    active = false;
    position = 0.0;
    decodedFrames = 0;
}

bool MVSamplerVoice::nextFrame (float& left, float& right) noexcept
{
    left = right = 0.0f;
    int first = 0;
    float l = 0.0f, r = 0.0f;
    if (render (&l, &r, 1, first) > first)
    {
        left = l;
        right = r;
    }
    return active;
}

int MVSamplerVoice::render (float* left, float* right, int numFrames, int& first) noexcept
{
    first = 0;
    numFrames = std::min (numFrames, maxRunLength);
    if (! active || numFrames <= 0)
        return 0;

    int s = 0;
    if (delay > 0)
    {
        const int wait = std::min (delay, numFrames);
        delay -= wait;
        s = wait;
    }
    first = s;

    while (s < numFrames && active)
        s = renderPass (left, right, s, numFrames);
    return s;
}

// Frames from `from` on, as many as one decode fits: positions first, then the
// frames they need decoded in one run, then interpolation under the level curve.
// Every output frame reads the last two frames decoded once its position is reached.
int MVSamplerVoice::renderPass (float* left, float* right, int from, int numFrames) noexcept
{
    const int frames = sample->frames;
    const double end = (double) (frames - 2);
    const int channels = sample->channels == 2 ? 2 : 1;

    float positions[maxRunLength];
    float fractions[maxRunLength];
    int32_t decodedBy[maxRunLength]; // frames decoded once each position is reached

    // Frames decoded before this pass start at index 2 of `decoded`, after the two of `history`.
    const int64_t decodedBefore = decodedFrames;
    int64_t decodeTarget = decodedBefore;
    int count = 0;
    bool finished = false;

    // At a positive rate, with positions small enough for a float to keep their
    // fraction and the whole pass inside one decode, every position's frame is its
    // truncation and no step needs to look at the decode. Where the double sums of
    // steps are exact, the k-th position is the start plus k steps: no serial chain.
    const int wanted = numFrames - from;
    const auto step = (double) rate;
    const bool steady = rate > 0.0f && end <= largestSteadyPosition && stepsAreExact (step, end + step)
                        && position + step * wanted + 2.0 - (double) decodedBefore <= (double) decodeCapacity;
    if (steady)
    {
        count = stepsBefore (end, wanted);
        finished = count < wanted || position + step * count >= end;

        for (int k = 0; k < count; ++k)
        {
            const auto narrow = (float) (position + (double) (k + 1) * step);
            const auto whole = (int32_t) narrow;
            positions[k] = narrow;
            fractions[k] = narrow - (float) whole;
            decodedBy[k] = std::max ((int32_t) decodedBefore, whole + 1);
        }
        position += step * count;
        if (count > 0)
            decodeTarget = decodedBy[count - 1];
    }
    else
    {
        for (int s = from; s < numFrames; ++s)
        {
            if (position >= end)
            {
                finished = true;
                break;
            }

            const double nextPosition = position + (double) rate;
            const auto narrow = (float) nextPosition;
            const auto whole = std::floor (narrow);
            const int64_t needed = std::max (decodeTarget, (int64_t) (int) whole + 1);
            if (needed - decodedBefore > decodeCapacity)
            {
                if (count > 0)
                    break; // the next pass goes on from here
                // One step further than a pass decodes (a very high rate): decode up to it first.
                decodeAhead (needed - 2 - decodedBefore, channels);
                return renderPass (left, right, from, numFrames);
            }

            position = nextPosition;
            decodeTarget = needed;
            positions[count] = narrow;
            fractions[count] = narrow - whole;
            decodedBy[count] = (int32_t) needed;
            ++count;

            if (position >= end)
            {
                finished = true;
                break;
            }
        }
    }

    // The frames needed, after the two last decoded ones; one value per channel.
    float decoded[(decodeCapacity + 2) * 2];
    const int newFrames = (int) (decodeTarget - decodedBefore);
    for (int f = 0; f < 2; ++f)
        for (int c = 0; c < channels; ++c)
            decoded[f * channels + c] = history[f][c];
    if (decoder.getNumChannels() == channels)
        decoder.decodeFrames (decoded + 2 * channels, newFrames);
    else
        std::fill_n (decoded + 2 * channels, newFrames * channels, 0.0f);

    float levels[maxRunLength];
    applyLevelCurve (positions, levels, count);

    const auto firstNeeded = (int32_t) decodedBefore;
    float* outLeft = left + from;
    float* outRight = right + from;
    if (channels == 2)
    {
        for (int k = 0; k < count; ++k)
        {
            const float* previous = decoded + 2 * (decodedBy[k] - firstNeeded);
            const float frac = fractions[k];
            outLeft[k] = ((1.0f - frac) * previous[0] + frac * previous[2]) * levels[k];
            outRight[k] = ((1.0f - frac) * previous[1] + frac * previous[3]) * levels[k];
        }
    }
    else
    {
        for (int k = 0; k < count; ++k)
        {
            const float* previous = decoded + (decodedBy[k] - firstNeeded);
            const float frac = fractions[k];
            outLeft[k] = outRight[k] = ((1.0f - frac) * previous[0] + frac * previous[1]) * levels[k];
        }
    }

    if (finished)
    {
        deactivate();
    }
    else
    {
        decodedFrames = (int32_t) decodeTarget;
        const float* last = decoded + newFrames * channels;
        for (int f = 0; f < 2; ++f)
        {
            history[f][0] = last[f * channels];
            history[f][1] = last[f * channels + channels - 1];
        }
    }
    return from + count;
}

// The steps, at most `wanted`, up to and including the first that reaches `end`.
int MVSamplerVoice::stepsBefore (double end, int wanted) const noexcept
{
    if (position >= end)
        return 0;
    const auto step = (double) rate;
    // A guess from the division, made exact by the comparisons the steps themselves make.
    auto k = (int) std::min ((double) wanted + 1.0, std::max (1.0, std::ceil ((end - position) / step)));
    while (k > 1 && position + step * (k - 1) >= end)
        --k;
    while (k <= wanted && position + step * k < end)
        ++k;
    return std::min (k, wanted);
}

// Decodes frames into the history only, in runs.
void MVSamplerVoice::decodeAhead (int64_t numFrames, int channels) noexcept
{
    float decoded[decodeCapacity * 2];
    while (numFrames > 0)
    {
        const int n = (int) std::min<int64_t> (decodeCapacity, numFrames);
        if (decoder.getNumChannels() == channels)
            decoder.decodeFrames (decoded, n);
        else
            std::fill_n (decoded, n * channels, 0.0f);
        for (int k = std::max (0, n - 2); k < n; ++k)
        {
            std::memcpy (history[0], history[1], sizeof (history[0]));
            history[1][0] = decoded[k * channels];
            history[1][1] = decoded[k * channels + channels - 1];
        }
        decodedFrames = (int32_t) (decodedFrames + n);
        numFrames -= n;
    }
}

// The level at each position: rising from 0 at the start to 1 at the peak frame,
// falling to 0 at the end, raised to the voice's exponent.
void MVSamplerVoice::applyLevelCurve (float* positions, float* levels, int count) const noexcept
{
    const auto peak = (float) sample->peakFrame;
    const float span = (float) sample->frames - peak;

    if (! (exponent > 0.0f && exponent <= largestVectorExponent))
    {
        for (int k = 0; k < count; ++k)
        {
            const float d = positions[k] - peak;
            levels[k] = std::pow (d < 0.0f ? positions[k] / peak : 1.0f - d / span, exponent);
        }
        return;
    }

    if (WideLevelCurve::isAvailable())
    {
        // Whole vectors of eight: the arrays hold a multiple of the group.
        for (int k = count; k % 8 != 0; ++k)
            positions[k] = positions[count - 1];
        WideLevelCurve::compute (positions, levels, count + (-count & 7), peak, 1.0f / peak, 1.0f / span, exponent);
        return;
    }

    // Whole groups: the arrays hold a multiple of the group.
    for (int k = count; k % levelCurveGroup != 0; ++k)
        positions[k] = positions[count - 1];

    // The shape is linear in the position on either side of the peak. The four vectors
    // of a group go through log and exp side by side: each is a long chain of
    // dependent steps, and together they keep the arithmetic units busy.
    const Vec4 peak4 = splat (peak), zero = splat (0.0f), one = splat (1.0f);
    const Vec4 rising = splat (1.0f / peak), falling = splat (1.0f / span);
    const Vec4 exponent4 = splat (exponent), largest = splat (std::numeric_limits<float>::max());
    for (int k = 0; k < count; k += levelCurveGroup)
    {
        Vec4 shape[4], level[4];
        for (int v = 0; v < 4; ++v)
        {
            const Vec4 p = loadVec4 (positions + k + 4 * v);
            const Vec4 d = p - peak4;
            shape[v] = select (less (d, zero), p * rising, one - d * falling);
        }
        for (int v = 0; v < 4; ++v)
            level[v] = log4 (shape[v]);
        for (int v = 0; v < 4; ++v)
            level[v] = exp4 (exponent4 * level[v]);

        for (int v = 0; v < 4; ++v)
        {
            float* out = levels + k + 4 * v;
            storeVec4 (out, level[v]);

            // exp (e log s) stands for s^e only where s is positive and finite.
            if (! allLanesSet (bitAnd (less (zero, shape[v]), lessOrEqual (shape[v], largest))))
                for (int j = 0; j < 4; ++j)
                {
                    const float s = lane (shape[v], j);
                    if (! (s > 0.0f && s <= std::numeric_limits<float>::max()))
                        out[j] = std::pow (s, exponent);
                }
        }
    }
}
