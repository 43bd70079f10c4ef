// Guards the sound of the whole engine: a fixed offline scenario (every slot, the
// three sync modes, humanise, shuffle, reverb, high shelf, all four rooms, a tempo
// change, a stopped host, odd block sizes) is rendered and compared, window by
// window, with a summary kept beside this file. A change of the engine's arithmetic
// may move the output by at most -100 dB relative to full scale; anything larger
// fails here.
//
// To write a new reference (only when the sound is meant to change), run this test
// with RUMLO_REFERENCE_RENDER_OUT set to a folder: it writes reference-render.txt
// (copy it over the one beside this file) and the raw render, reference-render.f32
// (interleaved stereo float32), for comparing two builds sample by sample.
#include "engine/patterns/XorShift128.h"
#include "engine/samples/MVArchiveWriter.h"
#include "engine/samples/MVPackedEncoder.h"
#include "engine/samples/SampleLibraryLayout.h"
#include "engine/voices/MissingFilesNotice.h"
#include "plugin/RumloAudioProcessor.h"
#include "tests/support/TemporaryContentFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <sstream>

namespace
{
// The render runs at 48 kHz, at or above the 44100 Hz floor, so the engine runs at the host rate.
constexpr double renderRate = 48000.0;
constexpr int maxBlock = 1024;
// Six seconds is 288000 frames. 288000 / 512 leaves 562 whole windows, so the last 256 frames are
// rendered but never summarised.
constexpr int totalFrames = 6 * 48000;
constexpr int windowLength = 512;
constexpr int numWindows = totalFrames / windowLength;
// -100 dB relative to full scale: the most a changed arithmetic may move any sample.
constexpr double allowedDeviation = 1.0e-5;

//==============================================================================
// The sample library of the scenario: three instances per band and two accents,
// noise bursts of different lengths and peaks, louder per band; two instruments stereo.
void writeFixtureLibrary (const TemporaryContentFolder& content)
{
    constexpr int instancesPerBand = 3;
    constexpr int accentInstances = 2;

    for (int type = 0; type < numInstruments; ++type)
    {
        const auto& layout = SampleLibraryLayout::instrument ((InstrumentType) type);
        // Tambourine and seeds get two interleaved channels; every other instrument gets one.
        const int channels = (type == instrumentTambourine || type == instrumentSeeds) ? 2 : 1;
        MVArchiveWriter archive;

        auto addPair = [&] (int band, int instance)
        {
            // A seed per instrument, band and instance makes each burst reproducible and distinct;
            // type 2, band 3, instance 1 gives 2031.
            juce::Random random (1000 * type + 10 * band + instance);
            // Lengths run from 1500 to 8499 frames. The peak lies between frames / 10 and frames /
            // 10 + frames / 4 - 1, for example 200..699 for 2000 frames.
            const int frames = 1500 + random.nextInt (7000);
            const int peak = frames / 10 + random.nextInt (frames / 4);
            // Level grows by 0.11 per band and the accent band counts as band 9, giving 0.1 + 0.99
            // = 1.09.
            const float level = 0.1f + 0.11f * (float) (band == SampleLibraryLayout::accentBand ? 9 : band);
            const float decay = 3.0f + 12.0f * random.nextFloat();

            std::vector<float> values ((size_t) (frames * channels));
            for (int f = 0; f < frames; ++f)
            {
                // Linear rise to the peak, then exponential decay over the rest of the burst.
                const float shape = f < peak ? (float) f / (float) peak
                                             : std::exp (-decay * (float) (f - peak) / (float) frames);
                for (int c = 0; c < channels; ++c)
                    values[(size_t) (f * channels + c)] = level * shape * (2.0f * random.nextFloat() - 1.0f);
            }

            // Eight zeroed bytes; bytes 4..7 carry the peak frame, least significant byte first.
            juce::MemoryBlock metadata (8, true);
            for (int b = 0; b < 4; ++b)
                metadata[4 + b] = (char) ((peak >> (8 * b)) & 0xff);

            // Quantised to 16 bits; the last argument cycles 8, 16, 24 with the instance.
            const auto packed = MVPackedEncoder::encode (MVPackedEncoder::quantise (values.data(), values.size(), 16),
                                                         channels, 16, 8 + 8 * (instance % 3));
            archive.addEntry (SampleLibraryLayout::entryName (layout, band, instance, ".mpk"), packed);
            archive.addEntry (SampleLibraryLayout::entryName (layout, band, instance, ".mpm"), metadata);
        };

        for (int band = 1; band <= SampleLibraryLayout::numBands; ++band)
            for (int instance = 1; instance <= instancesPerBand; ++instance)
                addPair (band, instance);
        // Accent instances are written only for instruments whose layout has accents.
        if (layout.hasAccents())
            for (int instance = 1; instance <= accentInstances; ++instance)
                addPair (SampleLibraryLayout::accentBand, instance);

        // One archive per instrument under appdata/sounds in the temporary content folder.
        content.write (juce::String ("appdata/sounds/") + layout.archiveFile, archive.write());
    }
}

//==============================================================================
class ScenarioPlayHead : public juce::AudioPlayHead
{
public:
    // Reports only position, tempo and playing; scenario events change these fields and
    // renderScenario advances ppq after each block.
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setPpqPosition (ppq);
        info.setBpm (bpm);
        info.setIsPlaying (playing);
        return info;
    }

    double ppq = 0.0;
    double bpm = 120.0;
    bool playing = true;
};

// A small deterministic generator for the scenario's choices.
struct Dice
{
    uint32_t state;
    float next() noexcept
    {
        // Linear congruential step. The top 24 bits divided by 2^24 give a value in [0, 1).
        state = state * 1664525u + 1013904223u;
        return (float) (state >> 8) / 16777216.0f;
    }
    // Maps next() onto [low, high).
    float between (float low, float high) noexcept { return low + (high - low) * next(); }
};

void setParameter (RumloAudioProcessor& processor, int index, float value)
{
    // Sets the normalised value directly without notifying a host.
    processor.getParameters()[index]->setValue (value);
}

void setUpSlots (RumloAudioProcessor& processor)
{
    // One length per slot, from 1 to 16 steps.
    constexpr int lengths[numSlots] = { 4, 3, 2, 4, 5, 4, 8, 1, 4, 6, 3, 16 };
    for (int slot = 0; slot < numSlots; ++slot)
    {
        Dice dice { (uint32_t) (77 + slot) };
        auto& pattern = processor.synth.patterns[(size_t) slot];
        pattern.clearAllSteps();
        pattern.length = lengths[slot];
        // Instrument and sync mode cycle with the slot; shuffle mode changes every three slots.
        pattern.instrument = slot % numInstruments;
        pattern.syncMode = slot % numSyncModes;
        pattern.shuffleMode = (slot / 3) % numShuffleModes;
        // A braced list evaluates left to right, so the dice draws come in a fixed order. The
        // fourth amount is set only on slots 1, 5 and 9, the sixth only on slots 2 and 7.
        pattern.humanizeAmounts = { dice.between (0.0f, 1.0f), dice.between (0.0f, 1.0f), dice.between (0.0f, 1.0f),
                                    slot % 4 == 1 ? 0.5f : 0.0f, dice.between (0.0f, 1.0f), slot % 5 == 2 ? 0.7f : 0.0f };

        // One to four events per step, growing with the slot.
        const int eventsPerStep = 1 + slot % 4;
        for (int step = 0; step < pattern.length; ++step)
            for (int e = 0; e < eventsPerStep; ++e)
            {
                SEQEventValues values;
                values.sound = pattern.instrument + 1;
                // The truncated draw gives 0..126, so velocities run from 1 to 127.
                values.velocity = (float) (1 + (int) dice.between (0.0f, 127.0f));
                values.pitch = dice.between (0.6f, 1.6f);
                values.duration = dice.between (0.2f, 8.0f);
                values.gain = dice.between (0.3f, 1.0f);
                // Event e lands in the e-th share of its step; with two events, e = 1 falls in
                // [0.5, 0.95).
                const float offset = ((float) e + dice.between (0.0f, 0.9f)) / (float) eventsPerStep;
                pattern.steps[(size_t) step].insertEvent (values, offset, pattern.lock);
            }

        auto slotValue = [&] (SlotParam param, float value) { setParameter (processor, slotParamIndex (slot, param), value); };
        slotValue (SlotParam::Pan, dice.between (0.0f, 1.0f));
        slotValue (SlotParam::Gain, dice.between (0.4f, 1.0f));
        // A conditional draw also shifts the dice sequence for the later parameters. The filter is
        // at 1.0 except on slots 0, 3, 6 and 9.
        slotValue (SlotParam::Filter, slot % 3 == 0 ? dice.between (0.1f, 0.6f) : 1.0f);
        slotValue (SlotParam::Reverb, dice.between (0.0f, 0.8f));
        slotValue (SlotParam::FadeIn, slot % 4 == 0 ? 0.0f : dice.between (0.0f, 0.3f));
        // Slot 2 gets a long fade-out of 0.9, while slots 3, 7 and 11 get none.
        slotValue (SlotParam::FadeOut, slot == 2 ? 0.9f : (slot % 4 == 3 ? 0.0f : dice.between (0.0f, 0.4f)));
        slotValue (SlotParam::Pitch, dice.between (0.2f, 0.8f));
        slotValue (SlotParam::Duration, dice.between (0.0f, 1.0f));
        slotValue (SlotParam::Delay, slot % 3 == 1 ? dice.between (0.0f, 1.0f) : 0.5f);
        slotValue (SlotParam::Humanize, slot % 2 == 0 ? dice.between (0.3f, 1.0f) : 0.0f);
        slotValue (SlotParam::Shuffle, slot % 3 == 2 ? dice.between (0.2f, 0.9f) : 0.0f);
    }
}

//==============================================================================
struct ScenarioEvent
{
    // Absolute frame of the event; apply receives its offset inside the block that contains it.
    int frame;
    std::function<void (RumloAudioProcessor&, ScenarioPlayHead&, juce::MidiBuffer&, int offsetInBlock)> apply;
};

std::vector<ScenarioEvent> scenarioEvents()
{
    auto noteOn = [] (int note, int velocity) {
        return [note, velocity] (RumloAudioProcessor&, ScenarioPlayHead&, juce::MidiBuffer& midi, int offset) {
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity), offset);
        };
    };
    auto noteOff = [] (int note) {
        return [note] (RumloAudioProcessor&, ScenarioPlayHead&, juce::MidiBuffer& midi, int offset) {
            midi.addEvent (juce::MidiMessage::noteOff (1, note), offset);
        };
    };
    auto master = [] (int index, float value) {
        return [index, value] (RumloAudioProcessor& p, ScenarioPlayHead&, juce::MidiBuffer&, int) { setParameter (p, index, value); };
    };
    auto room = [] (int type) {
        return [type] (RumloAudioProcessor& p, ScenarioPlayHead&, juce::MidiBuffer&, int) { p.roomType = type; };
    };

    std::vector<ScenarioEvent> events;
    // Notes 60..65 start within the first 185 frames. Notes 54..59 start from frame 14000, 2111
    // frames apart.
    for (int slot = 0; slot < 6; ++slot)
        events.push_back ({ 37 * slot, noteOn (60 + slot, 100) });
    for (int slot = 6; slot < numSlots; ++slot)
        events.push_back ({ 14000 + 2111 * (slot - 6), noteOn (48 + slot, 90) });
    events.push_back ({ 72000, room (1) });
    events.push_back ({ 96000, [] (RumloAudioProcessor&, ScenarioPlayHead& host, juce::MidiBuffer&, int) { host.bpm = 97.0; } });
    events.push_back ({ 110000, noteOff (62) });
    events.push_back ({ 110500, noteOff (65) });
    // Note 62, released at 110000, is pressed again while still sounding out.
    events.push_back ({ 125000, noteOn (62, 127) }); // again while it still fades out
    events.push_back ({ 144000, room (2) });
    // This shares its frame with the room change; both apply in the same block, in list order.
    events.push_back ({ 144000, master (HiShelf, 0.85f) });
    events.push_back ({ 150000, master (ReverbLevel, 0.8f) });
    // Between 168000 and 192000 the transport is stopped and ppq stays frozen.
    events.push_back ({ 168000, [] (RumloAudioProcessor&, ScenarioPlayHead& host, juce::MidiBuffer&, int) { host.playing = false; } });
    events.push_back ({ 190000, [] (RumloAudioProcessor& p, ScenarioPlayHead&, juce::MidiBuffer&, int) { p.selectReverbPreset (5); } });
    events.push_back ({ 192000, [] (RumloAudioProcessor&, ScenarioPlayHead& host, juce::MidiBuffer&, int) { host.playing = true; } });
    events.push_back ({ 216000, room (3) });
    events.push_back ({ 216000, master (ReverbDecay, 0.9f) });
    // Every note is released 100 frames apart from 240000. Note 62 gets a second note-off because
    // it was pressed twice.
    for (int slot = 0; slot < numSlots; ++slot)
        events.push_back ({ 240000 + 100 * slot, noteOff ((slot < 6 ? 60 : 48) + slot) });
    events.push_back ({ 241000, noteOff (62) });
    return events;
}

// The whole render, interleaved stereo.
std::vector<float> renderScenario()
{
    // The fixture library is written before the processor is built, and the count of missing-file
    // notices must stay zero.
    TemporaryContentFolder content;
    writeFixtureLibrary (content);
    int notices = 0;
    MissingFilesNotice::ScopedPresenter countNotices ([&notices] (const char*, const char*) { ++notices; });

    // The shared random state gets fixed words, so every run draws the same humanise sequence.
    randomState.setWords ({ XorShift128::seedX, XorShift128::seedY, XorShift128::seedZ, XorShift128::seedW });

    RumloAudioProcessor processor;
    EXPECT_EQ (notices, 0);
    setUpSlots (processor);
    setParameter (processor, RoomLevel, 0.6f);
    setParameter (processor, ReverbLevel, 0.5f);
    setParameter (processor, ReverbDecay, 0.4f);
    setParameter (processor, HiShelf, 0.3f);
    setParameter (processor, OutputVolume, 0.6f);
    processor.roomType = 0;

    ScenarioPlayHead host;
    processor.setPlayHead (&host);
    processor.prepareToPlay (renderRate, maxBlock);

    // Cycled block sizes, including a single frame, all within maxBlock.
    constexpr int blockSizes[] = { 512, 127, 1, 333, 1024, 64, 777, 45, 256, 999 };
    const auto events = scenarioEvents();
    std::vector<float> rendered ((size_t) totalFrames * 2);
    juce::AudioBuffer<float> buffer (2, maxBlock);
    juce::MidiBuffer midi;

    int frame = 0;
    for (int block = 0; frame < totalFrames; ++block)
    {
        // The final block is clipped to the frames that remain.
        const int length = std::min (blockSizes[block % std::size (blockSizes)], totalFrames - frame);
        midi.clear();
        // Each event whose frame falls inside this block is applied before processing, with its
        // offset into the block.
        for (const auto& event : events)
            if (event.frame >= frame && event.frame < frame + length)
                event.apply (processor, host, midi, event.frame - frame);

        // Resizes to the block length without reallocating.
        buffer.setSize (2, length, false, false, true);
        processor.processBlock (buffer, midi);
        for (int i = 0; i < length; ++i)
            for (int c = 0; c < 2; ++c)
                rendered[(size_t) (2 * (frame + i) + c)] = buffer.getSample (c, i);

        // Advances by the beats in the block: 512 frames at 120 bpm is 512 * 2 / 48000 ≈ 0.0213. A
        // tempo change affects the advance from its own block on.
        if (host.playing)
            host.ppq += length * host.bpm / 60.0 / renderRate;
        frame += length;
    }

    // Detaches the play head before the local host goes out of scope.
    processor.setPlayHead (nullptr);
    return rendered;
}

//==============================================================================
// Per window and channel: the plain sum, the energy and two projections on fixed
// random signs. A sample moved by at most d moves the sum by at most N d and the
// energy by at most 2 d sqrt (N E) + N d²; the projections, of signs unrelated to
// the change, by about sqrt (N) d, so six times that is allowed.
struct WindowSummary
{
    double sum = 0, energy = 0, projectionA = 0, projectionB = 0;
};

// Hashes frame index and stream, and the lowest bit picks +1 or -1, so each frame always gets the
// same sign.
float randomSign (uint32_t index, uint32_t stream) noexcept
{
    uint32_t h = index * 0x9E3779B1u + stream * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return (h & 1u) != 0 ? 1.0f : -1.0f;
}

std::vector<WindowSummary> summarise (const std::vector<float>& rendered)
{
    // Entry 2 * w + c holds window w, channel c.
    std::vector<WindowSummary> summaries ((size_t) numWindows * 2);
    for (int w = 0; w < numWindows; ++w)
        for (int c = 0; c < 2; ++c)
        {
            auto& s = summaries[(size_t) (2 * w + c)];
            for (int i = 0; i < windowLength; ++i)
            {
                // Uses the absolute frame index, so the signs depend on the frame only.
                const auto index = (uint32_t) (w * windowLength + i);
                const double x = rendered[(size_t) (2 * index + (uint32_t) c)];
                s.sum += x;
                s.energy += x * x;
                s.projectionA += x * randomSign (index, 1);
                s.projectionB += x * randomSign (index, 2);
            }
        }
    return summaries;
}

std::string formatSummaries (const std::vector<WindowSummary>& summaries)
{
    std::ostringstream out;
    out << "# window channel sum energy projectionA projectionB: " << totalFrames << " frames at " << renderRate
        << " Hz in windows of " << windowLength << "\n";
    // Twelve significant digits, which the relative slack in the comparison allows for.
    out.precision (12);
    for (size_t k = 0; k < summaries.size(); ++k)
    {
        const auto& s = summaries[k];
        out << k / 2 << ' ' << k % 2 << ' ' << s.sum << ' ' << s.energy << ' ' << s.projectionA << ' ' << s.projectionB << '\n';
    }
    return out.str();
}

std::vector<WindowSummary> readSummaries (const juce::File& file)
{
    std::vector<WindowSummary> summaries;
    std::istringstream in (file.loadFileAsString().toStdString());
    std::string line;
    while (std::getline (in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields (line);
        int window = 0, channel = 0;
        WindowSummary s;
        // Window and channel are read but not used; line order alone defines the index.
        fields >> window >> channel >> s.sum >> s.energy >> s.projectionA >> s.projectionB;
        summaries.push_back (s);
    }
    return summaries;
}
} // namespace

TEST (ReferenceRender, TheWholeEngineSoundsAsItsReference)
{
    const auto rendered = renderScenario();
    const auto summaries = summarise (rendered);

    // With the variable set and non-empty, the files are written before comparing, so a new
    // reference can be made even when the comparison fails.
    if (const auto* out = std::getenv ("RUMLO_REFERENCE_RENDER_OUT"); out != nullptr && *out != 0)
    {
        const juce::File folder (out);
        folder.createDirectory();
        folder.getChildFile ("reference-render.txt").replaceWithText (formatSummaries (summaries));
        folder.getChildFile ("reference-render.f32").replaceWithData (rendered.data(), rendered.size() * sizeof (float));
    }

    const auto reference = readSummaries (juce::File (RUMLO_REFERENCE_RENDER_FILE));
    // Stops before the loop reads past a reference of the wrong length.
    ASSERT_EQ (reference.size(), summaries.size()) << "the reference does not fit the scenario";

    const double n = windowLength, d = allowedDeviation;
    double largestShare = 0.0; // of the allowance, over all checks
    int failures = 0;
    for (size_t k = 0; k < summaries.size(); ++k)
    {
        const auto& got = summaries[k];
        const auto& expected = reference[k];
        // With n = 512 and d = 1e-5, the sum may move 5.12e-3 and each projection 6 * sqrt(512) *
        // 1e-5 ≈ 1.36e-3.
        const struct { const char* name; double got, expected, allowed; } checks[] = {
            { "sum", got.sum, expected.sum, n * d },
            { "energy", got.energy, expected.energy, 2.0 * d * std::sqrt (n * std::abs (expected.energy)) + n * d * d },
            { "projectionA", got.projectionA, expected.projectionA, 6.0 * std::sqrt (n) * d },
            { "projectionB", got.projectionB, expected.projectionB, 6.0 * std::sqrt (n) * d },
        };
        for (const auto& check : checks)
        {
            // The file keeps twelve digits.
            const double difference = check.got - check.expected;
            const double allowed = check.allowed + 1.0e-11 * std::abs (check.expected);
            // The worst ratio of difference to allowance over all checks, printed below as a
            // percentage.
            largestShare = std::max (largestShare, std::abs (difference) / allowed);
            // Written as a negated comparison so a NaN difference also fails; only the first ten
            // failures are reported.
            if (! (std::abs (difference) <= allowed) && ++failures <= 10)
                ADD_FAILURE() << "window " << k / 2 << " (from frame " << k / 2 * windowLength << "), channel " << k % 2
                              << ": " << check.name << " differs by " << difference << ", allowed " << allowed;
        }
    }
    EXPECT_EQ (failures, 0);
    std::cout << "largest difference: " << 100.0 * largestShare << "% of what -100 dB allows" << std::endl;

    // The scenario is heard throughout: every tenth of a second while notes are held has sound.
    constexpr int windowsPerTenth = 4800 / windowLength;
    // 4800 / 512 gives nine windows (4608 frames) per group. Groups run while start + 9 stays
    // within the 468 windows before frame 240000, and both channels' energy counts.
    for (int start = 0; start + windowsPerTenth <= 240000 / windowLength; start += windowsPerTenth)
    {
        double energy = 0.0;
        for (int w = start; w < start + windowsPerTenth; ++w)
            energy += summaries[(size_t) (2 * w)].energy + summaries[(size_t) (2 * w + 1)].energy;
        EXPECT_GT (energy, 1.0e-6) << "from frame " << start * windowLength;
    }
}
