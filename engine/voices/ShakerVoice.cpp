/*
 * Runs one slot's pattern against the host clock, turns the events that come due into sampler
 * notes, then filters and mixes the sampler's output. startNote picks the slot from the note
 * number, places the pattern by its sync mode and fires the first look-ahead window.
 * renderNextBlock takes one pattern window per stretch, keyed by the synth's block serial, before
 * it renders. takeWindow works out the window's beat range and passes the collected triggers to
 * triggerEvents, which humanizes each one and starts a sampler voice. The pattern, sampler and
 * per-slot values live in the owning ShakerSynth, while the filter and envelope belong to the
 * voice.
 */
#include "engine/voices/ShakerVoice.h"

#include "engine/patterns/PatternPlayback.h"
#include "engine/voices/ShakerSound.h"
#include "engine/voices/ShakerSynth.h"
#include "engine/patterns/XorShift128.h"

#include <cmath>

namespace
{
// Offsets and delays are limited to this many samples before they become integers.
constexpr float largestDelay = 1.0e9f;

// Converts a sample count to int. NaN or infinity gives 0, and anything else is first clamped to
// plus or minus largestDelay so the cast cannot overflow; e.g. 3.0e9 becomes 1000000000.
int toDelay (double samples) noexcept
{
    if (! std::isfinite (samples))
        return 0;
    return (int) juce::jlimit ((double) -largestDelay, (double) largestDelay, samples);
}

// Wraps a position into [0, length). fmod keeps the sign of position, so a negative remainder is
// moved up by one length; e.g. -1.5 with length 4 gives 2.5.
double wrapInto (double position, double length) noexcept
{
    auto wrapped = std::fmod (position, length);
    return wrapped < 0.0 ? wrapped + length : wrapped;
}
} // namespace

ShakerVoice::ShakerVoice (ShakerSynth& owner) : synth (&owner) {}

ShakerVoice::~ShakerVoice() = default;

// Only ShakerSound objects are accepted, so this voice never starts for any other sound type.
bool ShakerVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<ShakerSound*> (sound) != nullptr;
}

// Both go through the current slot, so they follow whichever slot the last startNote chose.
SEQPatternData& ShakerVoice::pattern() const { return synth->patterns[(size_t) slot]; }
MVSampler& ShakerVoice::sampler() const { return synth->samplers[(size_t) slot]; }

int ShakerVoice::lookAheadSamples() const noexcept
{
    // Truncates toward zero; at 48000 Hz this is (int) (48000 * 0.1837) = 8817 samples.
    return (int) (getSampleRate() * (double) lookAheadSeconds);
}

double ShakerVoice::syncPosition (const SEQPatternData& p, double ppq) const
{
    const auto settings = p.readPlaybackSettings();
    return syncPosition (settings.syncMode, settings.length, ppq);
}

double ShakerVoice::syncPosition (int32_t syncMode, int patternLength, double ppq) const
{
    const auto length = (double) patternLength;
    if (syncMode == syncBeat)
    {
        // Beat sync: ppq's place within the pattern is rounded to a whole beat, and the host
        // position is measured from that beat. With length 4 and ppq 5.3, fmod gives 1.3, which
        // rounds to 1, so hostPpq 6.0 maps to wrapInto (5.0, 4) = 1.0.
        const auto nearestBeat = std::round ((float) std::fmod (ppq, length));
        return wrapInto (synth->hostPpq - (double) nearestBeat, length);
    }
    // Timeline sync uses the host position itself, wrapped into the pattern; any other mode starts
    // at 0.
    if (syncMode == syncTimeline)
        return wrapInto (synth->hostPpq, length);
    return 0.0;
}

void ShakerVoice::setTempo (SEQPatternData& p, double bpm) const
{
    // Stores the tempo and both beat/sample conversions at the pattern's own sample rate; e.g. 120
    // bpm at 48000 Hz gives 2 beats per second, 1/24000 beats per sample and 24000 samples per
    // beat.
    p.tempo = (float) bpm;
    const float beatsPerSecond = p.tempo / 60.0f;
    p.beatsPerSample = (double) beatsPerSecond / (double) p.sampleRate;
    p.samplesPerBeat = (double) p.sampleRate / (double) beatsPerSecond;
}

void ShakerVoice::setCurrentPlaybackSampleRate (double rate)
{
    juce::SynthesiserVoice::setCurrentPlaybackSampleRate (rate);
    // The envelope keeps its own copy of the rate, so it is updated together with the voice's
    // rate.
    envelope.sampleRate = rate;
}

void ShakerVoice::startNote (int midiNoteNumber, float, juce::SynthesiserSound*, int)
{
    // Clears the filter state on every note, the retrigger path included.
    filters.reset();

    // The double modulo keeps the slot in 0..11 for negative note numbers too: -1 gives ((-1 % 12)
    // + 12) % 12 = 11.
    slot = ((midiNoteNumber % 12) + 12) % 12;
    envelope.attackTime = synth->slotFadeIn[(size_t) slot];
    envelope.releaseTime = synth->slotFadeOut[(size_t) slot];

    auto& p = pattern();
    p.playing = true;

    // A voice that is still running, for instance in its release, only re-enters attack from its
    // current level. Its pattern keeps its place and no new window is fired.
    if (started)
    {
        envelope.state = FadeEnvelope::attack;
        return;
    }

    // Another thread may replace the pattern at any time: its settings are read once, together.
    const auto settings = p.readPlaybackSettings();
    // A fresh start: the fade begins at silence, the host position the pattern syncs to is
    // remembered, and the pattern is placed there at the host tempo.
    started = true;
    envelope.level = 0.0;
    envelope.state = FadeEnvelope::attack;
    startPpq = synth->hostPpq;
    p.position = syncPosition (settings.syncMode, settings.length, startPpq);
    setTempo (p, synth->hostBpm);
    // Seeds the previous look-ahead in beats, so the first seam tolerance in takeWindow starts
    // from the current tempo.
    lastLookAheadBeats = synth->hostBpm / 60.0 * (double) lookAheadSeconds;

    // Locked to a running host, the pattern stands where the host is at the note's own sample.
    const auto noteSample = synth->getRenderPosition();
    if (synth->hostPlaying && settings.syncMode != syncNone && noteSample > 0)
        p.position = wrapInto (p.position + noteSample * p.beatsPerSample, (double) settings.length);

    // Round-robin alignment for the sampler note instrument + 1. When the counter's parity differs
    // from that of the current event index, the counter is bumped once so the two match; e.g.
    // counter 3 with event 4 gives 3 % 2 == 1 - 0, so the counter becomes 4.
    const int note = settings.instrument + 1;
    if (note >= 0 && note < MVSampler::numNotes)
    {
        auto& counter = sampler().notes[(size_t) note].rrCounter;
        const int eventIndex = currentEventIndex (p);
        if (counter % 2 == 1 - (eventIndex % 2))
            ++counter;
    }

    int count = 0;
    // advanceWindow is asked for lookAheadSamples of the pattern, and the triggers it returns are
    // started with a base delay of 0.
    const auto* triggers = advanceWindow (p, lookAheadSamples(), count, true);
    triggerEvents (triggers, count, 0, settings.humanizeAmounts);

    // The rest of the stretch gets its own window at the next render.
    windowTaken = false;
}

void ShakerVoice::stopNote (float, bool)
{
    // Only the release starts here. The voice keeps rendering until the envelope goes idle in
    // renderNextBlock, and that is where the voice is freed.
    pattern().playing = false;
    envelope.state = FadeEnvelope::release;
}

void ShakerVoice::takeWindow (int startSample)
{
    // The stretch is marked as handled before anything else. Even an empty remainder counts as
    // taken, so renderNextBlock won't call this again until the serial changes.
    windowTaken = true;
    windowSerial = synth->getBlockSerial();

    const int remaining = synth->getBlockLength() - startSample;
    // Nothing is collected when startSample is at or past the stretch's end.
    if (remaining <= 0)
        return;

    auto& p = pattern();
    const auto settings = p.readPlaybackSettings();
    const auto length = (double) settings.length;
    double start = p.position;
    double end = 0.0;

    if (synth->hostPlaying)
    {
        const double bpm = synth->hostBpm;
        // The tempo is refreshed on every window while the host plays.
        setTempo (p, bpm);
        const double lookAheadBeats = bpm / 60.0 * (double) lookAheadSeconds;

        if (settings.syncMode != syncNone)
        {
            // Synced windows are placed from the note's start position plus the look-ahead, so the
            // pattern is read lookAheadSeconds ahead of what is heard. start is the point
            // startSample into the stretch, and end is the stretch's end.
            const double blockStart = syncPosition (settings.syncMode, settings.length, startPpq) + lookAheadBeats;
            start = blockStart + startSample * p.beatsPerSample;
            end = blockStart + synth->getBlockLength() * p.beatsPerSample;

            // When the host simply went on (rounding, or the look-ahead growing or
            // shrinking with the tempo), carry on exactly where the last window ended,
            // so that no event is lost or played twice at the seam.
            auto gap = start - p.windowEnd;
            // The gap is reduced by whole pattern lengths, so a seam across the loop point
            // compares as a small difference. With length 4, start 0.01 and windowEnd 3.99, gap
            // -3.98 minus 4 * round (-0.995) leaves 0.02.
            gap -= length * std::round (gap / length);
            // Allows one and a half samples' worth of beats, plus however far the look-ahead moved
            // since the last window; at 1/24000 beats per sample and a steady tempo, that is about
            // 0.0000625 beats.
            const auto tolerance = 1.5 * p.beatsPerSample + std::abs (lookAheadBeats - lastLookAheadBeats) + 1.0e-9;
            if (std::abs (gap) <= tolerance)
                start -= gap;
            // A negative start is raised by one length, and end with it, so the window keeps its
            // span.
            if (start < 0.0)
            {
                start += length;
                end += length;
            }
        }
        else
        {
            // Free-running while the host plays: the window continues from the stored position for
            // the rest of the stretch.
            end = start + remaining * p.beatsPerSample;
        }
        lastLookAheadBeats = lookAheadBeats;
    }
    else
    {
        // With the host stopped, the pattern free-runs from its stored position at the tempo set
        // last.
        end = start + remaining * p.beatsPerSample;
    }

    p.previousBeatsPerSample = p.beatsPerSample;
    // The next position and the seam mark are the end wrapped into the pattern, while
    // collectWindow still gets the unwrapped end.
    p.position = wrapInto (end, length);
    p.windowEnd = p.position;

    const int count = collectWindow (p, start, end);
    // Every window's triggers are delayed by lookAheadSamples, matching how far ahead the pattern
    // was read.
    triggerEvents (p.triggers.data(), count, lookAheadSamples(), settings.humanizeAmounts);
}

void ShakerVoice::triggerEvents (const SEQTrigger* triggers, int count, int baseDelay, const HumanizeAmounts& amounts)
{
    auto& p = pattern();
    auto& s = sampler();
    const float h = p.humanize;
    const double rate = synth->getSampleRate();
    const float slotPitch = synth->slotPitch[(size_t) slot];
    const float slotDuration = synth->slotDuration[(size_t) slot];
    const float slotDelay = synth->slotDelay[(size_t) slot];
    // Shifts every start by the slot delay. At 0.5 there is no shift, and 0 and 1 give minus and
    // plus 0.05 seconds; at 48000 Hz, slotDelay 1 adds 2400 samples.
    const int delayMove = toDelay ((double) (2.0f * slotDelay - 1.0f) * 0.05 * rate);

    for (int t = 0; t < count; ++t)
    {
        const auto& trigger = triggers[t];
        // Four random values are drawn for every trigger before any check, so each trigger uses
        // the same number of draws whether or not it plays.
        const float r1 = bipolarRandom();
        const float r2 = bipolarRandom();
        const float r3 = bipolarRandom();
        const float r4 = bipolarRandom();

        // The sound indexes the sampler's per-note tables.
        const int note = trigger.sound;
        if (note < 1 || note > numInstruments)
            continue;

        const float v = trigger.velocity;
        // a is the humanize weight left after velocity follow. With velocityFollow 1, a
        // velocity-127 event gets a = 0 and no humanizing, while velocity 0 gets a = 1.
        const float a = 1.0f - v / 127.0f * amounts.velocityFollow;

        // Velocity moves by up to 63 either way times the weights and is clamped to 1..127; a
        // non-finite result falls back to 1.
        const float humanVelocity = juce::jlimit (1.0f, 127.0f, v + r2 * 63.0f * a * h * amounts.velocity);
        const int velocity = std::isfinite (humanVelocity) ? (int) humanVelocity : 1;

        // The trigger's pitch is scaled by slotPitch + 0.5, which is 1 at a slot value of 0.5. Up
        // to 0.5 of humanizing is added either way, and the result is clamped to 0.1..1.9999.
        float pitch = (float) ((double) ((slotPitch + 0.5f) * trigger.pitch)
                               + (double) r1 * 0.5 * (double) a * (double) h * (double) amounts.pitch);
        pitch = std::isfinite (pitch) ? juce::jlimit (0.1f, 1.9999f, pitch) : 1.0f;

        auto* sample = s.pickSample (note, velocity);

        // Maps the trigger duration through the slot duration: kept is the trigger's place counted
        // down from 8. Trigger duration 4.1 gives kept 0.5; slotDuration 1 then gives (1 - 0.5) *
        // 7.8 + 0.2 = 4.1, and slotDuration 0 gives 8.
        const double kept = 1.0 - ((double) trigger.duration - (double) 0.2f) / (double) 7.8f;
        float duration = (1.0f - (float) kept * slotDuration) * 7.8f + 0.2f + r3 * 3.0f * a * h * amounts.duration;
        duration = std::isfinite (duration) ? juce::jlimit (0.2f, 8.0f, duration) : 8.0f;

        float gain = (float) ((double) trigger.gain + (double) r4 * 0.5 * (double) a * (double) h * (double) amounts.gain);
        // A nonzero trigger gain that humanizing pushes below 0.01 falls back to the trigger's own
        // gain.
        if (trigger.gain > 0.0f && gain < 0.01f)
            gain = trigger.gain;
        gain = std::isfinite (gain) ? juce::jlimit (0.0f, 1.0f, gain) : 0.0f;

        // The per-note tables are written before the null check, so they change even when no
        // sample is started.
        s.notePitch[(size_t) note] = pitch;
        s.noteExponent[(size_t) note] = duration;
        s.noteGain[(size_t) note] = gain;

        if (sample == nullptr)
            continue;

        // Limited before it becomes a float: an offset near the int range must not wrap.
        const auto offset = juce::jlimit ((int64_t) -largestDelay, (int64_t) largestDelay,
                                          (int64_t) trigger.sampleOffset + (int64_t) baseDelay);
        // The start moves earlier by the sample's peak frame, converted to output samples through
        // pitch and the rate over 44100. A peakFrame of 441 at pitch 1 and 48000 Hz moves the
        // start 480 samples earlier.
        const float start = (float) offset - (float) sample->peakFrame / pitch * (float) (rate / 44100.0);
        const int delay = toDelay (std::trunc (juce::jlimit (-largestDelay, largestDelay, start))) + delayMove;
        s.startVoice (note, velocity, delay, sample);
    }
}

void ShakerVoice::renderNextBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    if (! started || numSamples <= 0)
        return;

    // A window is taken on the first render of a new stretch, or after startNote cleared the flag,
    // from this call's startSample.
    if (! windowTaken || windowSerial != synth->getBlockSerial())
        takeWindow (startSample);

    auto& s = sampler();
    // Cut to what the sampler renders in one call; the mixing below uses the cut length.
    numSamples = juce::jmin (numSamples, MVSampler::maxRenderFrames);
    s.render (numSamples);

    const double rate = synth->getSampleRate();
    const float f = s.filter;
    // The design needs a cut-off at or below half the rate; from 44.1 kHz up the full range fits.
    const float cutoff = juce::jmin (500.0f + 21500.0f * f * f, (float) (rate * 0.5));
    const auto design = juce::IIRCoefficients::makeLowPass (rate, cutoff, 0.7);
    // The coefficients are rebuilt from the sampler's current filter value on every render call.
    filters.setCoefficients (SnappingBiquad4::coefficientsFrom (design.coefficients));

    const float g = s.gain;
    const float* bus = s.bus (0);
    float* sendLeft = s.sendBuffer (0);
    float* sendRight = s.sendBuffer (1);
    float* outLeft = output.getNumChannels() > 0 ? output.getWritePointer (0) : nullptr;
    float* outRight = output.getNumChannels() > 1 ? output.getWritePointer (1) : nullptr;
    float* slotSendLeft = synth->slotSend (slot, 0);
    float* slotSendRight = synth->slotSend (slot, 1);
    const int sendEnd = synth->getBlockLength();

    // A local copy keeps the filter's state in registers: the stores to the buffers
    // below could otherwise touch it, and it would go through memory every sample.
    auto filter = filters;
    constexpr int chunkLength = 256;
    for (int chunk = 0; chunk < numSamples; chunk += chunkLength)
    {
        float gains[chunkLength];
        const int length = juce::jmin (chunkLength, numSamples - chunk);
        // nextLevels fills the chunk's gains and returns where the envelope went idle. That sample
        // is still mixed, and the voice stops after it.
        const int idleAt = envelope.nextLevels (gains, length);
        const int end = idleAt < length ? idleAt + 1 : length;

        for (int k = 0; k < end; ++k)
        {
            const int i = chunk + k;
            const float e = gains[k];

            // The dry signal is scaled before the filter, the send after it.
            float filtered[4];
            storeVec4 (filtered, filter.process (makeVec4 (e * bus[2 * i] * g, e * bus[2 * i + 1] * g, sendLeft[i], sendRight[i])));

            const float wetLeft = filtered[2] * e * g;
            const float wetRight = filtered[3] * e * g;
            sendLeft[i] = wetLeft;
            sendRight[i] = wetRight;
            // The filtered send overwrites the sampler's send buffer and is added to the slot's
            // bus only within the stretch's length.
            if (startSample + i < sendEnd)
            {
                slotSendLeft[startSample + i] += wetLeft;
                slotSendRight[startSample + i] += wetRight;
            }

            const float dryLeft = filtered[0];
            const float dryRight = filtered[1];
            if (outLeft != nullptr)
                outLeft[startSample + i] += dryLeft;
            if (outRight != nullptr)
                outRight[startSample + i] += dryRight;
        }

        // Once the envelope is idle, the filter state is kept, all sampler voices are silenced and
        // the note is cleared, so the next startNote takes the fresh-start path.
        if (idleAt < length)
        {
            filters = filter;
            s.silenceAllVoices();
            clearCurrentNote();
            started = false;
            return;
        }
    }
    filters = filter;
}
