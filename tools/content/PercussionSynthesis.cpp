/*
 * Synthesises one percussion sample per request from physical-style models and returns it as
 * level-set, trimmed floats. render seeds a deterministic Rng from the request, maps the band to
 * an intensity and a target level, and hands them to renderInstrument. renderInstrument sizes a
 * buffer and layers renderRattle, renderBells and renderStrike into it with per-instrument
 * recipes. Those renderers chain ShakeEnergy into Particles, then into Resonator banks, Bell
 * partials and OnePole filters, all drawing from the one Rng, so the order of every random draw
 * fixes the output. finish removes DC, scales to the target loudness under a peak cap, trims the
 * quiet tail and fades out.
 */
#include "tools/content/PercussionSynthesis.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace PercussionSynthesis
{
namespace
{
constexpr double twoPi = 6.283185307179586;

// splitmix64 seeding, xorshift64* stream.
class Rng
{
public:
    // Runs the seed through the splitmix64 finaliser so nearby seeds, such as two instances of one
    // request, start far apart; OR-ing in 1 keeps the state nonzero, since a zero xorshift state
    // would stay zero forever.
    explicit Rng (uint64_t seed)
    {
        seed += 0x9e3779b97f4a7c15ull;
        seed = (seed ^ (seed >> 30)) * 0xbf58476d1ce4e5b9ull;
        seed = (seed ^ (seed >> 27)) * 0x94d049bb133111ebull;
        state = (seed ^ (seed >> 31)) | 1u;
    }

    double uniform() // [0, 1)
    {
        // One xorshift64* step; the multiply scrambles the output, and shifting right by 11 leaves
        // 53 bits, which the scale maps into [0, 1) without ever reaching 1.
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return (double) ((state * 0x2545f4914f6cdd1dull) >> 11) * (1.0 / 9007199254740992.0);
    }

    double bipolar() { return uniform() * 2.0 - 1.0; }
    double range (double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Scales value by a random factor in [1 - amount, 1 + amount): jitter (100, 0.05) gives 95 up
    // to just under 105.
    double jitter (double value, double amount) { return value * (1.0 + amount * bipolar()); }

private:
    uint64_t state;
};

// Per-sample multiplier that makes an envelope fall by a factor of e over timeConstantMs: 1 ms at
// 44.1 kHz gives exp (-1 / 44.1), about 0.978.
double decayPerSample (double timeConstantMs)
{
    return std::exp (-1000.0 / (timeConstantMs * sampleRate));
}

// Two-pole resonance with zeros at DC and Nyquist, normalised to unit peak gain.
class Resonator
{
public:
    Resonator (double freq, double radius, double gain)
    {
        // Clamping keeps the pole angle below Nyquist; a1 and a2 place the poles at radius and
        // that angle, and radius must stay below 1 for the ring to decay.
        freq = std::min (freq, sampleRate * 0.45);
        a1 = -2.0 * radius * std::cos (twoPi * freq / sampleRate);
        a2 = radius * radius;
        g = gain * (1.0 - radius * radius) * 0.5;
    }

    // A mode whose impulse response starts at about amplitude and rings for ringMs.
    static Resonator mode (double freq, double ringMs, double amplitude)
    {
        // decayPerSample turns ringMs into the pole radius, so the envelope falls by e every
        // ringMs; the normalised gain is then replaced by a fixed one, so the starting level
        // follows amplitude rather than the ring length.
        Resonator r (freq, decayPerSample (ringMs), 1.0);
        r.g = amplitude * 0.5;
        return r;
    }

    double process (double x)
    {
        // Direct form I: x - x2 is the zero pair, and a1 and a2 feed back the last two outputs;
        // the history must shift in this order so x2 and y2 take the old x1 and y1.
        const auto y = g * (x - x2) - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    double a1, a2, g;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

class OnePole
{
public:
    // k is the smoothing coefficient for the cutoff: 20 Hz gives about 0.00284, so a step input
    // closes about 0.28 % of the gap per sample.
    OnePole (double cutoffHz) : k (1.0 - std::exp (-twoPi * cutoffHz / sampleRate)) {}
    double lowpass (double x) { return state += k * (x - state); }
    // lowpass and highpass share one state, so calling both on one instance advances it twice per
    // sample.
    double highpass (double x) { return x - lowpass (x); }

private:
    double k, state = 0;
};

// Energy put into the instrument by the hand: pushes of a raised-cosine shape
// that then drain away.
class ShakeEnergy
{
public:
    explicit ShakeEnergy (double decayMs) : decay (decayPerSample (decayMs)) {}

    void push (double atMs, double riseMs, double amount)
    {
        // Times convert from ms to frames, truncating; a rise shorter than one frame becomes one
        // frame, so the phase division in next never divides by zero.
        pushes.push_back ({ (int) (atMs * sampleRate / 1000.0), std::max (1, (int) (riseMs * sampleRate / 1000.0)), amount });
    }

    double next()
    {
        // Each active push adds (1 - cos) / length per frame; that averages 1 over a full cosine
        // period, so a push adds amount in total. Because energy decays on every frame, even
        // during a rise, its peak stays a little below the summed amounts.
        for (const auto& p : pushes)
            if (position >= p.start && position < p.start + p.length)
            {
                const auto phase = (double) (position - p.start) / p.length;
                energy += p.amount * (1.0 - std::cos (twoPi * phase)) / p.length;
            }
        ++position;
        energy *= decay;
        return energy;
    }

private:
    struct Push
    {
        int start, length;
        double amount;
    };
    std::vector<Push> pushes;
    double decay, energy = 0;
    int position = 0;
};

// Particles hitting each other and the shell: a collision happens with a
// probability set by the number of objects and adds the current energy to a
// quickly fading noise level.
class Particles
{
public:
    // chance is the per-sample collision probability: 56 objects give 56 / 1024, about 0.055, or
    // roughly 2400 collisions a second at 44.1 kHz.
    Particles (double objects, double clickMs) : chance (objects / 1024.0), clickDecay (decayPerSample (clickMs)) {}

    // Returns the collision noise; collided tells whether a new one started.
    double next (Rng& rng, double energy, bool& collided)
    {
        // A collision adds 30 % to 100 % of the current energy to a level that fades with
        // clickDecay; the output is that level times a fresh random value in [-1, 1), so it is
        // noise under the click envelope.
        collided = rng.uniform() < chance;
        if (collided)
            level += energy * rng.range (0.3, 1.0);
        level *= clickDecay;
        return level * rng.bipolar();
    }

private:
    double chance, clickDecay, level = 0;
};

// A metal jingle or small bell: a few inharmonic partials struck by the particles.
class Bell
{
public:
    // Harder strokes bring out the upper partials: falloff is the weight of each
    // partial relative to the one below.
    Bell (Rng& rng, double fundamental, const std::vector<double>& ratios, double ringMs, double falloff)
    {
        double weight = 1.0;
        for (auto ratio : ratios)
        {
            // Each partial is the fundamental times its ratio jittered by 2 %, rings for ringMs
            // divided by the square root of the ratio so higher partials die sooner, and starts at
            // 0.1 times falloff to its index: falloff 0.5 gives 0.1, 0.05, 0.025.
            partials.push_back (Resonator::mode (fundamental * rng.jitter (ratio, 0.02), ringMs / std::sqrt (ratio), 0.1 * weight));
            weight *= falloff;
        }
    }

    // Strikes accumulate, so collisions close together excite the partials harder.
    void strike (double amount) { excitation += amount; }

    double next (Rng& rng)
    {
        const auto input = excitation * rng.bipolar();
        // The excitation is a noise burst losing 8 % per sample, so about half of a strike is gone
        // after 8 samples.
        excitation *= 0.92;
        double out = 0;
        for (auto& p : partials)
            out += p.process (input);
        return out;
    }

private:
    std::vector<Resonator> partials;
    double excitation = 0;
};

struct Shape
{
    double intensity; // 0 soft .. 1 hard, above 1 for accents
    bool accent;
    int frames;
};

// Feeds one input to every resonator in parallel and sums the outputs; each call advances every
// resonator by one sample.
double sumOf (std::vector<Resonator>& bank, double x)
{
    double out = 0;
    for (auto& r : bank)
        out += r.process (x);
    return out;
}

// Cutoff of the brightness filter, rising with the intensity.
double brightCutoff (double soft, double hard, double intensity)
{
    // Geometric interpolation: intensity 0 gives soft, 1 gives hard, 0.5 their geometric mean
    // (3200 and 16000 give about 7155 Hz); the cap is 1.2, so accents at 1.15 reach past hard.
    return soft * std::pow (hard / soft, std::min (intensity, 1.2));
}

// A rattle of particles inside a shell with a few resonances: egg, shaker,
// caxixi, calabash, seeds.
struct RattleRecipe
{
    // Times in ms: riseMs is the first push's rise, energyMs the energy time constant, clickMs
    // each collision's fade; objects sets the collision chance as objects / 1024.
    double riseMs, energyMs, objects, clickMs;
    std::vector<std::array<double, 3>> shell; // frequency, radius, gain
    double softCutoff, hardCutoff;
    double reboundShare; // a second, weaker push as the particles fly back
};

void renderRattle (Rng& rng, const RattleRecipe& recipe, const Shape& shape, std::vector<double>& out)
{
    // Harder strokes stretch the energy time constant from 0.85x to 1.15x and shorten the rise
    // from 1.6x to 0.7x; capping at 1 means accents shape the rattle like the hardest band except
    // for brightness.
    const auto hardness = std::min (shape.intensity, 1.0);
    ShakeEnergy energy (rng.jitter (recipe.energyMs * (0.85 + 0.3 * hardness), 0.12));
    const auto rise = rng.jitter (recipe.riseMs * (1.6 - 0.9 * hardness), 0.2);
    energy.push (0.0, rise, 1.0);
    // The rebound starts 35 to 70 ms after the first rise ends, lasts 1.5 times as long and
    // carries reboundShare times 0.5 to 1.2.
    if (recipe.reboundShare > 0)
        energy.push (rise + rng.range (35.0, 70.0), rise * 1.5, recipe.reboundShare * rng.range (0.5, 1.2));

    Particles particles (rng.jitter (recipe.objects, 0.15), rng.jitter (recipe.clickMs, 0.15));
    std::vector<Resonator> shell;
    for (const auto& [freq, radius, gain] : recipe.shell)
        shell.emplace_back (rng.jitter (freq, 0.05), radius, gain * rng.range (0.8, 1.2));

    // bright2 is copied before either filter has run, so it is a second identical stage starting
    // from zero; the cascade gives a steeper slope.
    OnePole bright1 (brightCutoff (recipe.softCutoff, recipe.hardCutoff, shape.intensity)), bright2 (bright1);
    bool collided = false;
    for (auto& sample : out)
    {
        // Per sample: energy, collision noise, parallel shell resonances, then two lowpasses; the
        // result is added into out, which may already hold another layer.
        const auto noise = particles.next (rng, energy.next(), collided);
        sample += bright2.lowpass (bright1.lowpass (sumOf (shell, noise)));
    }
}

// A struck membrane or wooden body: a short noise slap and decaying modes.
void renderStrike (Rng& rng, const std::vector<std::array<double, 3>>& modes, double slapMs, double slapCutoff, double level,
                   std::vector<double>& out)
{
    std::vector<Resonator> bank;
    // Each mode is (frequency, ring time in ms, amplitude); frequencies get 3 % jitter and ring
    // times 10 %.
    for (const auto& [freq, ringMs, gain] : modes)
        bank.push_back (Resonator::mode (rng.jitter (freq, 0.03), rng.jitter (ringMs, 0.1), gain));
    OnePole slapFilter (slapCutoff);
    const auto slapFrames = (int) (slapMs * sampleRate / 1000.0);
    // The slap's envelope time constant is 35 % of its length, so it has fallen to about 6 % when
    // it stops.
    const auto slapDecay = decayPerSample (slapMs * 0.35);
    double slap = 1.0;

    for (size_t i = 0; i < out.size(); ++i)
    {
        const auto hit = i == 0 ? 1.0 : 0.0;
        double noise = 0;
        if ((int) i < slapFrames)
        {
            noise = slapFilter.lowpass (slap * rng.bipolar());
            slap *= slapDecay;
        }
        // The impulse at frame 0 strikes the modes; slap noise drives them at 5 % and reaches the
        // output directly at 30 %, all scaled by level and added to out.
        out[i] += level * (sumOf (bank, hit + 0.05 * noise) + noise * 0.3);
    }
}

// Jingles or bells struck by rattling pellets or by the frame: tambourine, ghungroos.
struct BellRecipe
{
    int bells;
    double lowHz, highHz, ringMs;
    std::vector<double> ratios;
    double riseMs, energyMs, objects;
    double softCutoff, hardCutoff;
    double rattleShare; // plain pellet noise mixed in
};

void renderBells (Rng& rng, const BellRecipe& recipe, const Shape& shape, std::vector<double>& out)
{
    // Hardness sets each bell's partial falloff from 0.25 to 0.75, so harder strokes keep more
    // weight in the upper partials.
    const auto hardness = std::min (shape.intensity, 1.0);
    std::vector<Bell> bells;
    for (int b = 0; b < recipe.bells; ++b)
        bells.emplace_back (rng, rng.range (recipe.lowHz, recipe.highHz), recipe.ratios, rng.jitter (recipe.ringMs, 0.2), 0.25 + 0.5 * hardness);

    ShakeEnergy energy (rng.jitter (recipe.energyMs * (0.8 + 0.4 * hardness), 0.12));
    // Accents get a 1 ms rise, a push of 1.4 instead of 1.0 and 1.6 times as many objects, so more
    // collisions strike the bells early.
    const auto rise = shape.accent ? 1.0 : rng.jitter (recipe.riseMs * (1.6 - 0.9 * hardness), 0.2);
    energy.push (0.0, rise, shape.accent ? 1.4 : 1.0);

    Particles particles (rng.jitter (recipe.objects * (shape.accent ? 1.6 : 1.0), 0.15), 0.4);
    // Pellet noise rings through a fixed resonance near 6.5 kHz with radius 0.9, so it dies within
    // a few dozen samples.
    Resonator rattleBody (rng.jitter (6500.0, 0.1), 0.9, 1.0);
    // Four poles: the bells' energy lies above the cutoff, so only a steep slope
    // that moves with the cutoff makes soft strokes darker.
    OnePole bright (brightCutoff (recipe.softCutoff, recipe.hardCutoff, shape.intensity));
    std::array<OnePole, 4> brightStages { bright, bright, bright, bright };
    OnePole lowCut (1500.0);

    bool collided = false;
    for (auto& sample : out)
    {
        const auto e = energy.next();
        const auto noise = particles.next (rng, e, collided);
        if (collided)
            bells[(size_t) (rng.uniform() * (double) bells.size())].strike (e * rng.range (0.5, 1.5));

        double ring = 0;
        for (auto& bell : bells)
            ring += bell.next (rng);
        // rattleShare is scaled from 0.4 to 1.0 by hardness; lowCut then attenuates the mix below
        // about 1.5 kHz before the four brightness stages.
        const auto mix = ring + recipe.rattleShare * (0.4 + 0.6 * hardness) * rattleBody.process (noise);
        auto filtered = lowCut.highpass (mix);
        for (auto& stage : brightStages)
            filtered = stage.lowpass (filtered);
        sample += filtered;
    }
}

double framesFor (double seconds)
{
    return seconds * sampleRate;
}

std::vector<double> renderInstrument (Rng& rng, InstrumentType instrument, double intensity, bool accent)
{
    const auto hardness = std::min (intensity, 1.0);
    auto buffer = [&] (double softSeconds, double hardSeconds) {
        // Length moves linearly from softSeconds to hardSeconds with hardness, then gets 8 %
        // jitter: the egg at hardness 0.5 gets 0.18 s, about 7938 frames before jitter. It draws
        // from rng, so it is part of the fixed draw order.
        return std::vector<double> ((size_t) framesFor (rng.jitter (softSeconds + (hardSeconds - softSeconds) * hardness, 0.08)), 0.0);
    };
    Shape shape { intensity, accent, 0 };

    switch (instrument)
    {
        case instrumentEgg:
        {
            auto out = buffer (0.14, 0.22);
            renderRattle (rng, { 3.0, 30.0, 56.0, 0.5, { { 5200.0, 0.96, 1.0 }, { 8300.0, 0.94, 0.6 }, { 2900.0, 0.9, 0.25 } }, 3200.0, 16000.0, 0.0 },
                          shape, out);
            return out;
        }
        case instrumentShaker:
        {
            auto out = buffer (0.26, 0.40);
            renderRattle (rng, { 14.0, 60.0, 90.0, 0.7, { { 3600.0, 0.95, 1.0 }, { 6200.0, 0.93, 0.7 }, { 1500.0, 0.9, 0.3 } }, 2600.0, 15000.0, 0.35 },
                          shape, out);
            return out;
        }
        case instrumentCaxixi:
        {
            auto out = buffer (0.20, 0.30);
            renderRattle (rng, { 6.0, 40.0, 70.0, 0.45, { { 2600.0, 0.95, 1.0 }, { 4700.0, 0.94, 0.8 }, { 900.0, 0.93, 0.35 }, { 7800.0, 0.9, 0.3 } }, 2400.0, 14000.0, 0.2 },
                          shape, out);
            if (accent)
                renderStrike (rng, { { 1350.0, 18.0, 0.8 }, { 2500.0, 12.0, 0.6 }, { 4100.0, 8.0, 0.5 } }, 3.0, 12000.0, 0.8, out);
            return out;
        }
        case instrumentTambourine:
        {
            auto out = buffer (0.38, 0.60);
            renderBells (rng, { 9, 4200.0, 7600.0, 90.0, { 1.0, 1.52, 2.27 }, 6.0, 50.0, 36.0, 3500.0, 20000.0, 1.5 }, shape, out);
            if (accent)
                renderStrike (rng, { { 185.0, 90.0, 1.0 }, { 294.0, 60.0, 0.6 }, { 396.0, 45.0, 0.4 }, { 425.0, 40.0, 0.3 } }, 6.0, 3500.0, 1.6, out);
            return out;
        }
        case instrumentOneShot:
        {
            auto out = buffer (0.07, 0.11);
            // Drawn before the rattle renders; moving this draw would shift every later random
            // value.
            const auto clickWeight = rng.range (0.2, 1.0);
            renderRattle (rng, { 1.0, 9.0, 150.0, 0.3, { { 3000.0, 0.9, 1.0 }, { 5500.0, 0.9, 0.6 } }, 3000.0, 15000.0, 0.0 }, shape, out);
            // The click renders into its own zeroed buffer so it can be filtered by intensity and
            // scaled by clickWeight times 0.15 before being added.
            std::vector<double> click (out.size(), 0.0);
            renderStrike (rng, { { 2200.0, 6.0, 0.8 }, { 3900.0, 4.0, 0.5 } }, 1.0, 12000.0, 1.0, click);
            OnePole tone (brightCutoff (3000.0, 15000.0, intensity));
            for (size_t i = 0; i < out.size(); ++i)
                out[i] += clickWeight * tone.lowpass (click[i]) * 0.15;
            return out;
        }
        case instrumentGhungroos:
        {
            auto out = buffer (0.45, 0.70);
            renderBells (rng, { 12, 2600.0, 5200.0, 75.0, { 1.0, 2.32, 4.25 }, 8.0, 45.0, 44.0, 3000.0, 16000.0, 0.8 }, shape, out);
            if (accent)
                renderStrike (rng, { { 95.0, 40.0, 1.0 }, { 210.0, 25.0, 0.4 } }, 8.0, 1200.0, 0.8, out);
            return out;
        }
        case instrumentCalabash:
        {
            auto out = buffer (0.28, 0.40);
            renderRattle (rng, { 12.0, 70.0, 100.0, 0.6,
                                 { { 380.0, 0.985, 0.6 }, { 1200.0, 0.95, 0.5 }, { 3200.0, 0.9, 1.0 }, { 5200.0, 0.88, 0.5 } },
                                 2200.0, 13000.0, 0.3 },
                          shape, out);
            return out;
        }
        // These two leave the switch and use the rattle below it.
        case instrumentSeeds:
        case numInstruments:
            break;
    }

    auto out = buffer (0.22, 0.32);
    renderRattle (rng, { 18.0, 55.0, 110.0, 1.4, { { 1800.0, 0.85, 1.0 }, { 3500.0, 0.85, 0.6 }, { 900.0, 0.85, 0.3 } }, 1800.0, 9000.0, 0.25 },
                  shape, out);
    return out;
}

// Loudest 10 ms RMS.
double loudness (const std::vector<double>& x)
{
    // 441 frames are 10 ms at 44.1 kHz; the running sum adds each new square and drops the one
    // leaving the window.
    const size_t window = 441;
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        sum += x[i] * x[i];
        if (i >= window)
            sum -= x[i - window] * x[i - window];
        loudest = std::max (loudest, sum);
    }
    // Samples shorter than the window are still divided by 441; the max with 0 keeps rounding
    // residue from the running subtraction out of the square root.
    return std::sqrt (std::max (loudest, 0.0) / (double) window);
}

// Removes DC, sets the band's level, trims the silent tail and fades out.
std::vector<float> finish (std::vector<double> x, double targetDb)
{
    OnePole dc (20.0);
    for (auto& s : x)
        s = dc.highpass (s);

    // Gain brings the loudest 10 ms RMS to targetDb, then is capped so the peak lands at 0.97 at
    // most; the 1e-12 floors keep silent input from dividing by zero.
    auto gain = std::pow (10.0, targetDb / 20.0) / std::max (loudness (x), 1e-12);
    double peak = 0;
    for (auto s : x)
        peak = std::max (peak, std::abs (s));
    gain = std::min (gain, 0.97 / std::max (peak, 1e-12));

    // The tail is cut back to the last sample within 56 dB of the peak; 4 ms (176 frames) is kept
    // after it, at least 30 ms (1323 frames) overall and never more than the buffer.
    const auto threshold = peak * std::pow (10.0, -56.0 / 20.0);
    size_t end = x.size();
    while (end > 0 && std::abs (x[end - 1]) < threshold)
        --end;
    end = std::min (x.size(), std::max (end + (size_t) (0.004 * sampleRate), (size_t) (0.03 * sampleRate)));
    // A fade over the last part, so a sample cut before it has died away still ends smoothly.
    const auto fadeFrames = std::max ((size_t) (0.004 * sampleRate), end / 6);

    std::vector<float> out (end);
    for (size_t i = 0; i < end; ++i)
    {
        const auto fromEnd = end - i;
        // fromEnd runs from end down to 1, so the half-cosine fade nearly reaches zero on the last
        // sample; end 6000 gives a 1000-frame fade.
        const auto fade = fromEnd < fadeFrames ? 0.5 - 0.5 * std::cos (0.5 * twoPi * (double) fromEnd / (double) fadeFrames) : 1.0;
        out[i] = (float) (x[i] * gain * fade);
    }
    return out;
}
} // namespace

std::vector<float> render (const Request& request)
{
    // The seed mixes instrument, band and instance, so each request gets its own stream and the
    // same request always renders the same samples.
    Rng rng ((uint64_t) (request.instrument + 1) * 1000003u + (uint64_t) request.band * 10007u + (uint64_t) request.instance * 101u);

    const auto accent = request.band == 0;
    // Bands 1 to 8 map to intensity 0 to 1 in steps of 1/7; band 0 is the accent at 1.15.
    const auto intensity = accent ? 1.15 : (request.band - 1) / 7.0;
    // Band 8 targets about -14 dB and each lower band 3.5 dB less, down to -38.5 dB for band 1,
    // with up to 0.5 dB of random spread either way; accents target -11 dB. This draw comes before
    // renderInstrument's.
    const auto targetDb = accent ? -11.0 : -14.0 - 3.5 * (8 - request.band) + rng.range (-0.5, 0.5);
    return finish (renderInstrument (rng, request.instrument, intensity, accent), targetDb);
}
} // namespace PercussionSynthesis
