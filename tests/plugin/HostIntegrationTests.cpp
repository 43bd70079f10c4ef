// Loads the built plug-ins through rumlo-host, as a DAW would load them.
#include "tests/support/ChildRun.h"
#include "engine/state/ParameterTables.h"
#include "presets/PresetFile.h"
#include "plugin/RumloAudioProcessor.h"
#include "tests/plugin/StartUpState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace
{
// The host executable's path, fixed at build time; every run puts it first in the argument list.
const juce::File hostProgram { RUMLO_HOST_PATH };

// One built plug-in. The format label names each test instance and tells processorChunk how to
// unwrap that format's saved state.
struct PluginBinary
{
    const char* format;
    const char* path;
};

// The two binaries every HostedPlugin test runs against. BothFormatsSaveTheSameState also loops
// over them and reads their chunks back by the "VST" and "VST3" labels.
const PluginBinary binaries[] = { { "VST3", RUMLO_VST3_PATH }, { "VST", RUMLO_VST2_PATH } };

// Each test gets its own fixture, so the scratch state and WAV files are fresh per test and go
// away with the fixture.
class HostedPlugin : public ::testing::TestWithParam<PluginBinary>
{
protected:
    // Runs the host as a child process with the program path as argument zero and returns its exit
    // code and captured output.
    ChildRun host (juce::StringArray args)
    {
        args.insert (0, hostProgram.getFullPathName());
        return ChildRun::run (args);
    }

    juce::TemporaryFile scratchState { ".state" };
    juce::TemporaryFile scratchWav { ".wav" };
};

// The tab-separated rows after the parameter table's heading.
std::vector<juce::StringArray> parameterRows (const juce::String& output)
{
    juce::StringArray lines;
    lines.addLines (output);
    std::vector<juce::StringArray> rows;
    // indexOf gives -1 when the heading is absent, so i starts at 0 and the i > 0 guard yields no
    // rows. Otherwise reading starts on the line after the heading and runs to the end of the
    // output.
    for (int i = lines.indexOf ("index\tid\tname\tdefault\tlabel\tvalue") + 1; i > 0 && i < lines.size(); ++i)
    {
        juce::StringArray fields;
        fields.addTokens (lines[i], "\t", {});
        // Only lines that split into exactly six tab-separated fields count as rows. Any other
        // line after the heading is skipped.
        if (fields.size() == 6)
            rows.push_back (fields);
    }
    return rows;
}
} // namespace

TEST_P (HostedPlugin, ShowsIdentityAndTheParameterTable)
{
    // The info command loads the plug-in and prints its identity, buses and parameter table
    // without rendering.
    const auto run = host ({ "info", GetParam().path });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("name: Rumlo\n")) << run.output;
    EXPECT_TRUE (run.output.contains ("manufacturer: Morvalden\n"));
    EXPECT_TRUE (run.output.contains ("version: 1.0.4")); // VST 2.4 reports 1.0.4.0
    EXPECT_TRUE (run.output.contains ("input buses: 0\ninput channels: 0\n"));
    // One stereo bus, not a mono bus per channel.
    EXPECT_TRUE (run.output.contains ("output buses: 1\n"));
    // Takes the rest of the line after "output buses: 1", which is the one bus's description, and
    // checks how it ends.
    EXPECT_TRUE (run.output.fromFirstOccurrenceOf ("output buses: 1\n", false, false)
                     .upToFirstOccurrenceOf ("\n", false, false)
                     .endsWith ("(2 channels, Stereo)"));
    EXPECT_TRUE (run.output.contains ("output channels: 2\n"));
    EXPECT_TRUE (run.output.contains ("accepts midi: yes\n"));
    EXPECT_TRUE (run.output.contains ("produces midi: no\n"));
    // The expected tail length comes from a processor built in this test process and is formatted
    // by juce::String, so the host must print the same value with the same formatting.
    EXPECT_TRUE (run.output.contains ("tail seconds: " + juce::String (RumloAudioProcessor().getTailLengthSeconds()) + "\n"));

    const bool isVst3 = juce::String (GetParam().format) == "VST3";
    const auto rows = parameterRows (run.output);
    // The VST3 wrapper adds its own bypass parameter after ours.
    ASSERT_EQ (rows.size(), (size_t) numHostParams + (isVst3 ? 1 : 0)) << run.output;
    if (isVst3)
        EXPECT_EQ (rows.back()[2], "Bypass");

    const auto& specs = hostParamSpecs();
    const auto startValues = startUpParameterValues();
    // Only our own parameters are checked. The VST3 bypass row sits past numHostParams.
    for (int i = 0; i < numHostParams; ++i)
    {
        const auto& fields = rows[(size_t) i];
        const auto& spec = specs[(size_t) i];
        SCOPED_TRACE (fields.joinIntoString (" | "));
        EXPECT_EQ (fields[0].getIntValue(), i);
        EXPECT_EQ (fields[2], spec.name);
        EXPECT_TRUE (fields[4].isEmpty());
        // The value column must show the values after start-up, which can differ from the specs'
        // defaults.
        EXPECT_NEAR (fields[5].getFloatValue(), startValues[(size_t) i], 1.0e-6);
        if (isVst3)
        {
            // VST3 identifies a parameter by the hash of its ID ("0Room Level").
            const auto vst3Id = (juce::uint32) hostParamID (spec).hashCode() & 0x7fffffffu;
            EXPECT_EQ (fields[1], juce::String (vst3Id));
            // The default column is compared only for VST3.
            EXPECT_NEAR (fields[3].getFloatValue(), spec.defaultValue.asFloat, 1.0e-6);
        }
    }
}

TEST_P (HostedPlugin, StateSurvivesSaveAndRestore)
{
    const auto state = scratchState.getFile().getFullPathName();
    const auto wav = scratchWav.getFile().getFullPathName();

    // The first run sets two parameters, renders in 67-sample blocks and saves the state the
    // plug-in reports.
    auto first = host ({ "render", GetParam().path, "--out", wav, "--seconds", "0.1", "--block", "67",
                         "--param", "4=0.25", "--param", "136=0.75", "--save-state", state });
    ASSERT_EQ (first.exitCode, 0) << first.output;

    juce::MemoryBlock saved;
    ASSERT_TRUE (scratchState.getFile().loadFileAsData (saved));

    // The second state file sits beside the temporary one under a ".2" name. It is not a
    // TemporaryFile, so it is deleted by hand after being read.
    const juce::File secondState = scratchState.getFile().getSiblingFile (scratchState.getFile().getFileName() + ".2");
    // The second run starts from the saved state with no parameter changes and saves again.
    auto second = host ({ "render", GetParam().path, "--out", wav, "--seconds", "0.1", "--state", state,
                          "--save-state", secondState.getFullPathName() });
    ASSERT_EQ (second.exitCode, 0) << second.output;

    juce::MemoryBlock restored;
    ASSERT_TRUE (secondState.loadFileAsData (restored));
    secondState.deleteFile();
    // Byte equality shows that a load-then-save round trip keeps every byte, including whatever
    // the wrapper adds.
    EXPECT_EQ (restored, saved);
}

// The processor's own chunk inside the state a host saved: VST3 wraps it in
// XML (with the wrapper's data after it), VST 2.4 in a chunk bank.
juce::MemoryBlock processorChunk (const juce::String& format, const juce::MemoryBlock& saved)
{
    juce::MemoryBlock chunk;
    if (format == "VST3")
    {
        // The IComponent element's text is the base64 form of the processor's chunk. If the XML
        // does not parse or lacks that child, an empty chunk is returned, and the callers' size
        // checks then fail.
        const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        if (xml != nullptr && xml->getChildByName ("IComponent") != nullptr)
            chunk.fromBase64Encoding (xml->getChildByName ("IComponent")->getAllSubText());
    }
    else
    {
        constexpr size_t chunkStart = 7 * 4 + 128 + 4; // after the chunk bank's fixed fields
        // State no longer than the fixed fields gives an empty chunk.
        if (saved.getSize() > chunkStart)
            chunk.replaceAll (saved.begin() + chunkStart, saved.getSize() - chunkStart);
    }
    return chunk;
}

// The peak the host printed for the left channel.
float leftPeak (const juce::String& output)
{
    // Parses the number after the first "channel 0: peak ". If that text is absent, getFloatValue
    // gives 0, which fails the caller's > 0.01 check.
    return output.fromFirstOccurrenceOf ("channel 0: peak ", false, false).getFloatValue();
}

TEST_P (HostedPlugin, RestoredStatePlaysTheSameSound)
{
    // The build's own content folder: its sample library and factory presets.
    const juce::File content (RUMLO_BUILD_CONTENT_DIR);
    // The child processes inherit this variable, so both renders load samples and the preset from
    // the build's content folder. It is unset after the second run.
    setenv ("RUMLO_CONTENT_DIR", content.getFullPathName().toRawUTF8(), 1);

    const auto state = scratchState.getFile().getFullPathName();
    const juce::TemporaryFile secondWav (".wav");
    // Both runs get the same length, tempo, block size and notes, so only the way the state was
    // reached differs.
    const juce::StringArray performance { "--seconds", "3", "--tempo", "112", "--block", "256",
                                          "--notes", "60:0:4:110,62:0.5:3:90,67:1:3:100,70:2:2:80" };

    // The first run applies a factory preset, then overrides three parameters, then saves.
    auto args = juce::StringArray { "render", GetParam().path, "--out", scratchWav.getFile().getFullPathName(),
                                    "--preset", content.getChildFile ("Factory Presets/03_Latin/01_Salsa Night.rumlopreset").getFullPathName(),
                                    "--param", "1=0.8", "--param", "7=0.3", "--param", "27=0.2", "--save-state", state };
    args.addArray (performance);
    const auto first = host (args);
    ASSERT_EQ (first.exitCode, 0) << first.output;

    // The second run gets only the saved state, with no preset and no parameters. Identical audio
    // therefore shows that the state carries both the preset and the overrides.
    args = { "render", GetParam().path, "--out", secondWav.getFile().getFullPathName(), "--state", state };
    args.addArray (performance);
    const auto second = host (args);
    unsetenv ("RUMLO_CONTENT_DIR");
    ASSERT_EQ (second.exitCode, 0) << second.output;

    // Ensures the first render is not silent; two silent files would compare equal trivially.
    EXPECT_GT (leftPeak (first.output), 0.01f) << first.output;
    juce::MemoryBlock firstAudio, secondAudio;
    ASSERT_TRUE (scratchWav.getFile().loadFileAsData (firstAudio));
    ASSERT_TRUE (secondWav.getFile().loadFileAsData (secondAudio));
    EXPECT_EQ (firstAudio, secondAudio);
}

TEST_P (HostedPlugin, AppliesAPresetFile)
{
    // A preset file made by the processor itself, as the preset manager saves one.
    RumloAudioProcessor maker;
    const auto& parameters = maker.getParameters();
    // Spreads the values over [0, 1]: (i·53) mod 97 / 96. For example, i = 2 gives 106 mod 97 = 9,
    // so 9/96 = 0.09375.
    for (int i = 0; i < parameters.size(); ++i)
        parameters[i]->setValue ((float) ((i * 53) % 97) / 96.0f);
    maker.reverbPreset = 4;
    maker.roomType = 1;
    juce::MemoryBlock chunk;
    // true asks for the preset-file form of the chunk. addHeader then prefixes the copy that
    // becomes the file, while chunk keeps the bare bytes for comparison.
    maker.writeStateChunk (chunk, true);
    auto fileImage = chunk;
    PresetFile::addHeader (fileImage);
    const juce::TemporaryFile preset (".rumlopreset");
    ASSERT_TRUE (preset.getFile().replaceWithData (fileImage.getData(), fileImage.getSize()));

    const auto wav = scratchWav.getFile().getFullPathName();
    const auto run = host ({ "render", GetParam().path, "--out", wav, "--seconds", "0.1", "--preset",
                             preset.getFile().getFullPathName(), "--save-state", scratchState.getFile().getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    // The state the plug-in reports afterwards holds the preset's chunk.
    juce::MemoryBlock saved;
    ASSERT_TRUE (scratchState.getFile().loadFileAsData (saved));
    const auto restoredChunk = processorChunk (GetParam().format, saved);
    // A VST3 chunk may carry the wrapper's data after ours, so only the leading chunk.getSize()
    // bytes are compared.
    ASSERT_GE (restoredChunk.getSize(), chunk.getSize());
    EXPECT_EQ (std::memcmp (restoredChunk.getData(), chunk.getData(), chunk.getSize()), 0);

    // Missing files and data that fails the preset check are refused.
    const juce::TemporaryFile tiny (".rumlopreset");
    ASSERT_TRUE (tiny.getFile().replaceWithData ("vro", 3));
    // A three-byte file and a path that does not exist must both fail with the same message.
    for (const auto& path : { tiny.getFile().getFullPathName(), tiny.getFile().getFullPathName() + ".missing" })
    {
        const auto broken = host ({ "render", GetParam().path, "--out", wav, "--seconds", "0.1", "--preset", path });
        EXPECT_NE (broken.exitCode, 0);
        EXPECT_TRUE (broken.output.contains ("cannot read preset file")) << broken.output;
    }
}

TEST (HostedPlugins, BothFormatsSaveTheSameState)
{
    // Keyed by the format label, so the two chunks can be picked out after the loop.
    std::map<juce::String, juce::MemoryBlock> chunks;
    for (const auto& binary : binaries)
    {
        const juce::TemporaryFile state (".state"), wav (".wav");
        const auto run = ChildRun::run ({ hostProgram.getFullPathName(), "render", binary.path, "--out",
                                          wav.getFile().getFullPathName(), "--seconds", "0.1", "--param", "0=0.125",
                                          "--param", "70=0.625", "--save-state", state.getFile().getFullPathName() });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        juce::MemoryBlock saved;
        ASSERT_TRUE (state.getFile().loadFileAsData (saved));
        chunks[binary.format] = processorChunk (binary.format, saved);
    }

    const auto& vst2 = chunks["VST"];
    const auto& vst3 = chunks["VST3"];
    // Guards against an empty VST 2.4 chunk, which would make the zero-length memcmp below pass.
    ASSERT_GT (vst2.getSize(), 0u);
    // The VST3 chunk may be longer because of the wrapper's trailing data; the comparison covers
    // only the VST 2.4 chunk's length.
    ASSERT_GE (vst3.getSize(), vst2.getSize());
    EXPECT_EQ (std::memcmp (vst3.getData(), vst2.getData(), vst2.getSize()), 0);
}

// Names each instance after its format label, so every test runs once as VST3 and once as VST.
INSTANTIATE_TEST_SUITE_P (Binaries, HostedPlugin, ::testing::ValuesIn (binaries),
                          [] (const auto& info) { return std::string (info.param.format); });

TEST (RumloHost, RejectsBadInvocationsWithOneLine)
{
    const juce::TemporaryFile wav (".wav");
    struct Case
    {
        juce::StringArray args;
        const char* message;
    };
    // Each case pairs host arguments with the text its error output must contain. The second case
    // hands the host its own executable, a file that exists but is not a plug-in.
    const Case cases[] = {
        { { "info", "/nonexistent/Rumlo.vst3" }, "no plug-in at" },
        { { "info", hostProgram.getFullPathName() }, "cannot load" },
        { { "render", RUMLO_VST3_PATH, "--out", wav.getFile().getFullPathName(), "--wobble", "1" }, "unknown option" },
        { { "render", RUMLO_VST3_PATH, "--out", wav.getFile().getFullPathName(), "--notes", "60:0:1" }, "malformed note list" },
        { { "render", RUMLO_VST3_PATH, "--out", wav.getFile().getFullPathName(), "--notes", "60:0:1:200" }, "malformed note list" },
        { { "render", RUMLO_VST3_PATH, "--out", wav.getFile().getFullPathName(), "--tempo", "fast" }, "malformed tempo" },
        { { "render", RUMLO_VST3_PATH, "--out", wav.getFile().getFullPathName(), "--param", "4=2" }, "malformed parameter" },
        { { "render", RUMLO_VST3_PATH }, "render needs --out" },
        { { "play", RUMLO_VST3_PATH }, "unknown command" },
    };

    for (const auto& c : cases)
    {
        auto args = c.args;
        args.insert (0, hostProgram.getFullPathName());
        const auto run = ChildRun::run (args);
        // On failure, the joined command line is printed to show which case ran.
        EXPECT_NE (run.exitCode, 0) << args.joinIntoString (" ");
        EXPECT_TRUE (run.output.contains (c.message)) << run.output;
    }
}

TEST (RumloHost, RendersTheRequestedLengthAsFloatWav)
{
    const juce::TemporaryFile wav (".wav");
    // The render is 44100 × 0.5 = 22050 frames, which is not a multiple of the 100-frame block.
    // The frame count therefore shows the output is cut to the requested length, not rounded up to
    // whole blocks.
    const auto run = ChildRun::run ({ hostProgram.getFullPathName(), "render", RUMLO_VST3_PATH, "--out",
                                      wav.getFile().getFullPathName(), "--rate", "44100", "--block", "100",
                                      "--seconds", "0.5", "--notes", "60:0:0.5:100" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("22050 frames, 2 channels")) << run.output;
    EXPECT_TRUE (run.output.contains ("channel 0: peak")) << run.output;

    juce::MemoryBlock data;
    ASSERT_TRUE (wav.getFile().loadFileAsData (data));
    // The output must be longer than a canonical 44-byte WAV header and begin with the RIFF tag.
    ASSERT_GT (data.getSize(), 44u);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) data.getData(), 4), "RIFF");
}
