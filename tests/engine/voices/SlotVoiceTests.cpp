/*
 * Tests how ShakerVoice turns slot patterns into sampler starts, using an audio processor at 48
 * kHz with a flat test sample instead of the sample library. SlotRig resets every parameter to its
 * default and turns the room off. It then registers the test sample, attaches a fake play head and
 * clears every pattern, so only the events a test adds can sound. render and play drive
 * processBlock and move the play head's beat position on by the rendered time. That is what lets
 * several runs be compared sample for sample. The checks cover the look-ahead and sync arithmetic
 * and what is taken from the play head. They also cover onset placement and identical output
 * however the host splits blocks, along with robustness against extreme event values, routing of
 * notes to slot voices, slot parameters and the output volume ramp.
 */
#include "tests/engine/voices/EngineTestSupport.h"
#include "engine/voices/ShakerVoice.h"

#include <gtest/gtest.h>

#include <random>

using namespace EngineTestSupport;

namespace
{
constexpr double rate = 48000.0;

// A processor at 48 kHz without the library; sampler note 1 plays a flat sample
// of 4000 frames whose peak is at frame 100.
struct SlotRig
{
    // blockSize is both the size prepareToPlay is told and the block length play uses, so the two
    // always agree.
    explicit SlotRig (int blockSize = 512) : blockSize (blockSize)
    {
        // Start from the parameter table's defaults, whatever the start-up state holds.
        for (auto* parameter : processor.getParameters())
            parameter->setValue (parameter->getDefaultValue());
        // The slot path without the room: its block-wise convolution spreads rounding
        // noise over a whole block, which would blur onsets and block-size comparisons.
        processor.getParameters()[RoomLevel]->setValue (0.0f);
        // The test sample goes to sampler note 1, which is the note each slot's default events
        // use.
        registerFlatSample (processor.synth, entry, 1, 100);
        processor.setPlayHead (&playHead);
        processor.prepareToPlay (rate, blockSize);
        // With every step emptied, only the events a test sets with setEvents can start samples.
        for (auto& pattern : processor.synth.patterns)
            pattern.clearAllSteps();
    }
    // playHead is declared after processor and so is destroyed first. Detaching it here keeps the
    // processor from holding a pointer to a destroyed play head.
    ~SlotRig() { processor.setPlayHead (nullptr); }

    // The index must name a voice that is a ShakerVoice, since the result of the cast is
    // dereferenced without a check.
    ShakerVoice& voice (int index) { return *dynamic_cast<ShakerVoice*> (processor.synth.getVoice (index)); }

    // Renders one block at the play head's position and moves the play head on.
    void render (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi)
    {
        processor.processBlock (block, midi);
        // Moves on by samples times beats per second over the rate. At 120 bpm a 512-sample block
        // adds 512 * 2 / 48000 ≈ 0.0213 beats. bpm is read without a check, so it must be set
        // whenever ppq is.
        if (playHead.ppq)
            *playHead.ppq += block.getNumSamples() * (*playHead.bpm / 60.0) / rate;
    }

    // Renders count blocks; the note-on of `note` comes at sample 0 of the first.
    juce::AudioBuffer<float> play (int note, int blocks, std::function<void (int, juce::MidiBuffer&)> addMidi = {})
    {
        juce::AudioBuffer<float> all (2, blocks * blockSize), block (2, blockSize);
        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer midi;
            // The note-on is only placed at sample 0 of the first block. addMidi can add further
            // events to any block.
            if (b == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
            if (addMidi)
                addMidi (b, midi);
            render (block, midi);
            for (int ch = 0; ch < 2; ++ch)
                all.copyFrom (ch, b * blockSize, block, ch, 0, blockSize);
            // note % 12 is the slot (60 gives slot 0). For each block, a copy of both channels of
            // that slot's send buffer is stored, so runs can also be compared on what the slot
            // sends.
            sends.push_back ({ processor.synth.slotSend (note % 12, 0), processor.synth.slotSend (note % 12, 0) + blockSize });
            sends.push_back ({ processor.synth.slotSend (note % 12, 1), processor.synth.slotSend (note % 12, 1) + blockSize });
        }
        return all;
    }

    NoLibrary noLibrary;
    RumloAudioProcessor processor;
    FakePlayHead playHead;
    std::vector<uint8_t> entry = PackedSampleFixture::makeMonoEntry (4000, [] (int) { return 20000; });
    int blockSize;
    std::vector<std::vector<float>> sends;
};

// Looks at channel 0 only and returns -1 when the whole render is silent.
int firstSoundingSample (const juce::AudioBuffer<float>& audio)
{
    for (int i = 0; i < audio.getNumSamples(); ++i)
        if (audio.getSample (0, i) != 0.0f)
            return i;
    return -1;
}

// The first sample index where two renders differ, or -1 when they are identical.
int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // Samples form the outer loop, so the earliest differing index is returned whichever channel
    // differs.
    for (int i = 0; i < a.getNumSamples(); ++i)
        for (int ch = 0; ch < 2; ++ch)
            if (a.getSample (ch, i) != b.getSample (ch, i))
                return i;
    return -1;
}
} // namespace

TEST (ShakerVoice, LookAheadIsFixedInSeconds)
{
    // The same time span is covered at each rate: 8101 / 44100 ≈ 8817 / 48000 ≈ 0.184 s. At 22050
    // Hz the count stays 8101 instead of halving.
    for (const auto& [hostRate, samples] : { std::pair { 44100.0, 8101 }, std::pair { 48000.0, 8817 }, std::pair { 22050.0, 8101 } })
    {
        SlotRig rig;
        rig.processor.prepareToPlay (hostRate, 512);
        EXPECT_EQ (rig.voice (0).lookAheadSamples(), samples) << hostRate;
    }
}

TEST (ShakerVoice, SyncPositionFollowsTheMode)
{
    struct Case
    {
        int32_t mode;
        double ppq;
        int length;
        double expected;
    };
    SlotRig rig;
    // None always gives 0. Beat gives the distance from the nearest whole beat, wrapping below
    // zero to the pattern's end: 5.3 gives 0.3, and 5.7 is 0.3 before beat 6, so it gives 4 - 0.3
    // = 3.7. Timeline gives ppq modulo the length: 9.5 gives 1.5 with 4 and 0.5 with 3.
    for (const auto& c : { Case { syncNone, 7.25, 4, 0.0 }, Case { syncBeat, 5.3, 4, 0.3 }, Case { syncBeat, 5.7, 4, 3.7 },
                           Case { syncTimeline, 9.5, 4, 1.5 }, Case { syncTimeline, 9.5, 3, 0.5 },
                           Case { syncBeat, 0.0, 4, 0.0 } })
    {
        rig.playHead.ppq = c.ppq;
        juce::AudioBuffer<float> block (2, 64);
        juce::MidiBuffer none;
        // Runs one block so the synth takes in the play head's state before the pattern's mode and
        // length are changed and the position is asked for.
        rig.processor.processBlock (block, none);
        auto& pattern = rig.processor.synth.patterns[0];
        pattern.syncMode = c.mode;
        pattern.length = c.length;
        EXPECT_NEAR (rig.voice (0).syncPosition (pattern, c.ppq), c.expected, 1e-9) << c.mode << " at " << c.ppq;
    }
}

TEST (ShakerVoice, TransportTakesOnlyWhatThePlayHeadReports)
{
    SlotRig rig;
    auto& synth = rig.processor.synth;
    struct Report
    {
        bool reports;
        std::optional<double> ppq, bpm;
        bool playing;
        double hostPpq, hostBpm;
        bool hostPlaying;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Tempo values that are NaN, negative or zero leave the last good tempo in place. A missing or
    // NaN position, or no report at all, sets the position to 0 and not playing. The tempo is
    // still taken whenever it is valid and a report comes.
    const Report reports[] = {
        { true, 3.0, 90.0, true, 3.0, 90.0, true },
        { true, 4.0, nan, true, 4.0, 90.0, true },          // a tempo that is no number keeps the last
        { true, 5.0, -10.0, true, 5.0, 90.0, true },        // so does a negative one
        { true, 6.0, 0.0, false, 6.0, 90.0, false },        // and zero
        { true, std::nullopt, 140.0, true, 0.0, 140.0, false }, // no position: as without a play head
        { false, 1.0, 100.0, true, 0.0, 140.0, false },     // no report at all
        { true, nan, 100.0, true, 0.0, 100.0, false },
    };
    for (const auto& r : reports)
    {
        rig.playHead.reports = r.reports;
        rig.playHead.ppq = r.ppq;
        rig.playHead.bpm = r.bpm;
        rig.playHead.playing = r.playing;
        juce::AudioBuffer<float> block (2, 64);
        juce::MidiBuffer none;
        rig.processor.processBlock (block, none);
        EXPECT_EQ (synth.hostPpq, r.hostPpq);
        EXPECT_EQ (synth.hostBpm, r.hostBpm);
        EXPECT_EQ (synth.hostPlaying, r.hostPlaying);
    }
    // With no play head the position falls back to 0 and the tempo reads 100.
    rig.processor.setPlayHead (nullptr);
    juce::AudioBuffer<float> block (2, 64);
    juce::MidiBuffer none;
    rig.processor.processBlock (block, none);
    EXPECT_EQ (synth.hostPpq, 0.0);
    EXPECT_EQ (synth.hostBpm, 100.0);
}

TEST (ShakerVoice, PeakAlignmentAndDelayPlaceTheOnset)
{
    // One event at beat 0.5 (sample 12000 at 120 bpm and 48 kHz). Its sample starts
    // early by the time its peak needs (100 frames at 44.1 kHz = 108.8 samples here),
    // and Delay moves it by -0.05 s .. +0.05 s.
    struct Case
    {
        float delay;
        int onset;
    };
    // Delay's ±0.05 s is ±2400 samples at 48 kHz. The middle case, 11891, is 12000 minus the
    // 108.8-sample lead, rounded.
    for (const auto& c : { Case { 0.0f, 11891 - 2400 }, Case { 0.5f, 11891 }, Case { 1.0f, 11891 + 2400 } })
    {
        SlotRig rig;
        setEvents (rig.processor.synth.patterns[0], { 0.5 });
        setParameter (rig.processor, slotParamIndex (0, SlotParam::Delay), c.delay);
        // Forty blocks (20480 samples) reach past the latest onset expected, 14291.
        const auto audio = rig.play (60, 40);
        EXPECT_NEAR (firstSoundingSample (audio), c.onset, 1) << c.delay;
    }
}

TEST (ShakerVoice, EveryEventSoundsOnceAcrossRandomSplits)
{
    // Irregular events over two passes of a four-beat pattern; the block edges and
    // the MIDI events that split blocks must change nothing.
    const std::vector<double> beats { 0.0, 0.37, 0.5, 1.01, 1.25, 1.9, 2.0, 2.61, 3.33, 3.999 };
    constexpr int blocks = 400; // 204800 samples = 8.53 beats
    for (int32_t mode : { syncNone, syncBeat, syncTimeline })
    {
        SCOPED_TRACE (mode);
        // Seed 0 renders without extra MIDI and is the reference that the cut runs are compared
        // against.
        auto run = [&] (unsigned seed) {
            auto rig = std::make_unique<SlotRig>();
            setEvents (rig->processor.synth.patterns[0], beats);
            rig->processor.synth.patterns[0].syncMode = mode;
            std::mt19937 random (seed);
            const auto audio = rig->play (60, blocks, [&] (int, juce::MidiBuffer& midi) {
                if (seed == 0)
                    return;
                // Note-offs of a key nobody holds: they only cut the block.
                for (int cuts = (int) (random() % 4); cuts > 0; --cuts)
                    midi.addEvent (juce::MidiMessage::noteOff (1, 100), (int) (random() % 512));
            });
            // The render, the stored send buffers and how many samples slot 0's sampler started.
            return std::make_tuple (audio, rig->sends, rig->processor.synth.samplers[0].getStartCount());
        };

        const auto [plain, plainSends, plainStarts] = run (0);
        // The windows cover the look-ahead plus the rendered time.
        const double covered = 2.0 * lookAheadSeconds + blocks * 512 / 24000.0;
        uint64_t expected = 0;
        // Four passes of the four-beat pattern, each event counted only when its beat lies before
        // the covered span.
        for (int pass = 0; pass < 4; ++pass)
            for (auto beat : beats)
                expected += (pass * 4 + beat < covered) ? 1 : 0;
        EXPECT_EQ (plainStarts, expected);

        for (unsigned seed : { 1u, 2u, 3u })
        {
            const auto [split, splitSends, splitStarts] = run (seed);
            // Equal start counts, identical audio and identical send buffers: cutting a block must
            // change nothing.
            EXPECT_EQ (splitStarts, plainStarts) << seed;
            EXPECT_EQ (firstDifference (split, plain), -1) << seed;
            EXPECT_TRUE (splitSends == plainSends) << seed;
        }
    }
}

TEST (ShakerVoice, LongHostBlocksEqualShortOnes)
{
    const std::vector<double> beats { 0.1, 0.6, 1.3, 2.2, 3.5 };
    // Pattern 2 is played by note 62, because 62 % 12 = 2.
    auto render = [&] (int blockSize, int blocks, int noteAt) {
        SlotRig rig (blockSize);
        setEvents (rig.processor.synth.patterns[2], beats);
        juce::AudioBuffer<float> all (2, blockSize * blocks), block (2, blockSize);
        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer midi;
            // Puts the note-on in whichever block holds absolute sample 20000. With 48000-sample
            // blocks that is block 0 at 20000, and with 16000-sample blocks it is block 1 at 4000.
            const int at = noteAt - b * blockSize;
            if (at >= 0 && at < blockSize)
                midi.addEvent (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 100), at);
            rig.render (block, midi);
            for (int ch = 0; ch < 2; ++ch)
                all.copyFrom (ch, b * blockSize, block, ch, 0, blockSize);
        }
        return all;
    };
    // One host block of 48000 samples is rendered as 16000-sample stretches.
    const auto longBlock = render (48000, 2, 20000);
    const auto stretches = render (16000, 6, 20000);
    EXPECT_EQ (firstDifference (longBlock, stretches), -1);
    // Checks there is sound, so the equality above is not just two silences.
    EXPECT_GT (longBlock.getMagnitude (0, 0, longBlock.getNumSamples()), 0.0f);
}

TEST (ShakerVoice, UnplayableEventValuesAreSafe)
{
    SlotRig rig;
    auto& pattern = rig.processor.synth.patterns[0];
    setEvents (pattern, { 0.5 }, 1);
    SEQEventValues bad;
    // Sound numbers the sampler has no note for: four events that must start nothing.
    for (int sound : { 0, 9, -3, 1000 })
    {
        bad.sound = sound;
        pattern.steps[1].insertEvent (bad, 0.25f, pattern.lock);
    }
    // Values that are no numbers start a sample with safe values instead.
    SEQEventValues odd;
    odd.pitch = odd.duration = odd.gain = std::numeric_limits<float>::quiet_NaN();
    pattern.steps[0].insertEvent (odd, 0.75f, pattern.lock);
    // Finite values far outside their ranges, set in memory (the pattern reader
    // would keep them in range), with humanising at its largest: trigger offsets
    // saturate, and the voice limits them before it adds its look-ahead.
    SEQEventValues wild;
    wild.velocity = -1.4e11f;
    pattern.steps[0].insertEvent (wild, 0.9f, pattern.lock);
    // Near the largest float, so humanising pushes offsets to their limits.
    pattern.humanizeAmounts = { 3.0e38f, 3.0e38f, 3.0e38f, 3.0e38f, 3.0e38f, 1.0f };
    setParameter (rig.processor, slotParamIndex (0, SlotParam::Humanize), 1.0f);

    const auto audio = rig.play (60, 60);
    // Three starts: the event set above, the NaN event and the wild event. None of the four bad
    // sound numbers starts one.
    EXPECT_EQ (rig.processor.synth.samplers[0].getStartCount(), 3u);
    // ASSERT stops at the first sample that is not finite, instead of printing one failure per
    // sample.
    for (int i = 0; i < audio.getNumSamples(); ++i)
        ASSERT_TRUE (std::isfinite (audio.getSample (0, i))) << i;
}

TEST (ShakerVoice, NotesGoToTheVoiceOfTheirSlot)
{
    SlotRig rig;
    juce::AudioBuffer<float> block (2, 256);
    auto send = [&] (const juce::MidiMessage& message) {
        juce::MidiBuffer midi;
        midi.addEvent (message, 0);
        rig.render (block, midi);
    };
    send (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    send (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 100));
    EXPECT_EQ (rig.voice (0).getCurrentlyPlayingNote(), 60);
    EXPECT_EQ (rig.voice (1).getCurrentlyPlayingNote(), 61);

    // 72 % 12 = 0 is the same slot as 60, so voice 0 restarts with the new note.
    send (juce::MidiMessage::noteOn (1, 72, (juce::uint8) 100)); // same slot: restarts voice 0
    EXPECT_EQ (rig.voice (0).getCurrentlyPlayingNote(), 72);
    send (juce::MidiMessage::noteOff (1, 60));
    EXPECT_TRUE (rig.processor.synth.patterns[0].playing) << "the note-off of 60 no longer owns the slot";
    send (juce::MidiMessage::noteOff (1, 72));
    EXPECT_FALSE (rig.processor.synth.patterns[0].playing);
    send (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 0)); // velocity 0 is a note-off
    EXPECT_FALSE (rig.processor.synth.patterns[1].playing);

    // Only the twelve slot voices play these notes, and none of voices 12 to 23 was started.
    for (int i = 12; i < 24; ++i)
        EXPECT_FALSE (rig.voice (i).isVoiceActive());
}

TEST (ShakerVoice, OtherMidiChangesNothing)
{
    auto render = [] (bool withNoise) {
        SlotRig rig;
        setEvents (rig.processor.synth.patterns[0], { 0.0, 0.25, 0.5 });
        return rig.play (60, 40, [withNoise] (int block, juce::MidiBuffer& midi) {
            if (! withNoise)
                return;
            // Sustain pedal, pitch wheel, program change, aftertouch and all-notes-off all arrive,
            // and the render must match the one without them sample for sample.
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 3);
            midi.addEvent (juce::MidiMessage::pitchWheel (1, 100), 10 + block);
            midi.addEvent (juce::MidiMessage::programChange (1, 5), 100);
            midi.addEvent (juce::MidiMessage::aftertouchChange (1, 60, 90), 200);
            midi.addEvent (juce::MidiMessage::allNotesOff (1), 300);
        });
    };
    EXPECT_EQ (firstDifference (render (true), render (false)), -1);
}

TEST (ShakerVoice, PrepareSilencesSoundingSamplers)
{
    SlotRig rig;
    setEvents (rig.processor.synth.patterns[0], { 0.0, 0.1, 0.2, 0.3 });
    rig.play (60, 10);
    // Makes sure the sampler is sounding, so the check after prepareToPlay actually shows
    // something was stopped.
    ASSERT_NE (rig.processor.synth.samplers[0].firstActiveVoice(), nullptr);
    rig.processor.prepareToPlay (rate, 512);
    EXPECT_EQ (rig.processor.synth.samplers[0].firstActiveVoice(), nullptr);
    for (int i = 0; i < MVSampler::numVoices; ++i)
        EXPECT_FALSE (rig.processor.synth.samplers[0].voice (i).active) << i;
}

TEST (ShakerVoice, StopRequestFromAnotherThreadIsServedAtTheNextBlock)
{
    SlotRig rig;
    setEvents (rig.processor.synth.patterns[0], { 0.0, 0.1, 0.2, 0.3 });
    rig.play (60, 10);
    ASSERT_NE (rig.processor.synth.samplers[0].firstActiveVoice(), nullptr);
    // join makes sure the stop request is made before the next block is rendered.
    std::thread ([&] { rig.processor.synth.samplers[0].stopAllVoices(); }).join();
    // Emptying the pattern keeps the next block from starting new samples, so any voice still
    // active would have survived the stop.
    rig.processor.synth.patterns[0].clearAllSteps();
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer none;
    rig.render (block, none);
    EXPECT_EQ (rig.processor.synth.samplers[0].firstActiveVoice(), nullptr);
}

TEST (RumloAudioProcessor, SlotParametersReachTheirPlaces)
{
    struct PanCase
    {
        float pan, left, right;
    };
    // The nearer side stays at 1 and the farther falls as 2 * pan or 2 * (1 - pan): at pan 0.25
    // the right gain is 0.5.
    for (const auto& c : { PanCase { 0.25f, 1.0f, 0.5f }, PanCase { 0.75f, 0.5f, 1.0f }, PanCase { 0.5f, 1.0f, 1.0f },
                           PanCase { 0.0f, 1.0f, 0.0f }, PanCase { 1.0f, 0.0f, 1.0f } })
    {
        const auto gains = RumloAudioProcessor::panGainsFor (c.pan);
        EXPECT_EQ (gains[0], c.left) << c.pan;
        EXPECT_EQ (gains[1], c.right) << c.pan;
    }

    SlotRig rig;
    const int slot = 7;
    // In SlotParam order: pan, gain, filter, reverb send, fade in, fade out, pitch, duration,
    // delay, humanize, shuffle. The checks below follow the same order.
    const float values[numSlotParams] = { 0.25f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.15f, 0.35f, 0.45f };
    for (int p = 0; p < numSlotParams; ++p)
        setParameter (rig.processor, slotParamIndex (slot, (SlotParam) p), values[p]);
    juce::AudioBuffer<float> block (2, 64);
    juce::MidiBuffer none;
    rig.render (block, none);

    const auto& synth = rig.processor.synth;
    const auto& sampler = synth.samplers[slot];
    EXPECT_EQ (sampler.panGains[0], 1.0f);
    EXPECT_EQ (sampler.panGains[1], 0.5f);
    EXPECT_EQ (sampler.gain, 0.3f);
    EXPECT_EQ (sampler.filter, 0.4f);
    EXPECT_EQ (sampler.reverbSend, 0.5f);
    EXPECT_EQ (synth.slotFadeIn[slot], 0.6f);
    EXPECT_EQ (synth.slotFadeOut[slot], 0.7f);
    EXPECT_EQ (synth.slotPitch[slot], 0.8f);
    EXPECT_EQ (synth.slotDuration[slot], 0.9f);
    EXPECT_EQ (synth.slotDelay[slot], 0.15f);
    EXPECT_EQ (synth.patterns[slot].humanize, 0.35f);
    EXPECT_EQ (synth.patterns[slot].shuffle, 0.45f);
    // Slot 6 still holds the gain default from the parameter table, so setting slot 7 left its
    // neighbour alone.
    EXPECT_EQ (synth.samplers[slot - 1].gain, hostParamSpecs()[(size_t) slotParamIndex (slot - 1, SlotParam::Gain)].defaultValue.asFloat);
}

TEST (RumloAudioProcessor, OutputVolumeRampsAcrossTheBlock)
{
    // The same performance at volume 1 and at 0.5 then 1: their ratio is the ramp.
    auto render = [] (float firstVolume) {
        SlotRig rig;
        setEvents (rig.processor.synth.patterns[0], { 0.7, 0.75, 0.8, 0.85 });
        setParameter (rig.processor, OutputVolume, firstVolume);
        rig.processor.prepareToPlay (rate, 512);
        // The callback runs before block 38 is rendered, so the volume change takes effect within
        // that block.
        return rig.play (60, 40, [&rig] (int block, juce::MidiBuffer&) {
            if (block == 38)
                setParameter (rig.processor, OutputVolume, 1.0f);
        });
    };
    const auto steady = render (1.0f);
    const auto ramped = render (0.5f);
    const int blockStart = 38 * 512;
    for (int i : { 0, 100, 255, 511 })
    {
        // Output gain is 2 v²: 0.5 at v = 0.5 and 2 at v = 1. It ramps linearly to reach the
        // target on the block's last sample, so at i = 0 it is 0.5 + 1.5 / 512 ≈ 0.503, and the
        // steady run's gain is 2.
        const float expected = 0.5f + 1.5f * (float) (i + 1) / 512.0f; // 2 v^2: 0.5 -> 2
        ASSERT_NE (steady.getSample (0, blockStart + i), 0.0f);
        EXPECT_NEAR (ramped.getSample (0, blockStart + i) / steady.getSample (0, blockStart + i), expected / 2.0f, 1e-4) << i;
    }
    // By block 39 the ramp has ended and both runs have the same gain.
    EXPECT_EQ (ramped.getSample (0, 39 * 512 + 5), steady.getSample (0, 39 * 512 + 5));

    // Volume 0 must give exact silence, and the left peak meter must stay at 0.
    SlotRig silent;
    setEvents (silent.processor.synth.patterns[0], { 0.0, 0.25 });
    setParameter (silent.processor, OutputVolume, 0.0f);
    silent.processor.prepareToPlay (rate, 512);
    const auto audio = silent.play (60, 30);
    EXPECT_EQ (audio.getMagnitude (0, 0, audio.getNumSamples()), 0.0f);
    EXPECT_EQ (silent.processor.meterPeakLeft.load(), 0.0f);
}
