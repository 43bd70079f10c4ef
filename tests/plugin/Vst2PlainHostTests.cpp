// Speaks to the built VST 2.4 binary as a host without JUCE would: dlopen, the
// entry point and the numbers of the published VST 2.4 interface. The numbers
// are written out here on their own, so they check the plug-in's headers
// rather than repeat them.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Only the dispatcher opcodes these tests send are listed; the gaps in the numbering are opcodes
// that go unused here.
enum PluginOpcode : int32_t
{
    effOpen = 0,
    effClose = 1,
    effSetSampleRate = 10,
    effSetBlockSize = 11,
    effMainsChanged = 12,
    effGetChunk = 23,
    effSetChunk = 24,
    effProcessEvents = 25,
    effGetInputProperties = 33,
    effGetOutputProperties = 34,
    effGetPlugCategory = 35,
    effSetBypass = 44,
    effCanDo = 51,
    effGetTailSize = 52,
    effGetVstVersion = 58,
    effGetNumMidiInputChannels = 78,
    effGetNumMidiOutputChannels = 79,
};

// These are requests the plug-in may make of the host; hostCallback answers these three and gives
// 0 for every other opcode.
enum HostOpcode : int32_t
{
    audioMasterVersion = 1,
    audioMasterGetSampleRate = 16,
    audioMasterGetBlockSize = 17,
};

constexpr int32_t effectMagic = 0x56737450; // "VstP"
// These are bits of Effect::flags, and DescribesAStereoInstrumentWithMidiInput requires all three
// of them to be set.
constexpr int32_t flagCanReplacing = 1 << 4, flagProgramChunks = 1 << 5, flagIsSynth = 1 << 8;
// These are bits of PinProperties::flags as returned for output pins; speakerArrStereo is checked
// only when pinUseSpeaker is set.
constexpr int32_t pinIsActive = 1, pinIsStereo = 2, pinUseSpeaker = 4;
constexpr int32_t speakerArrStereo = 1;
constexpr int32_t categorySynth = 2;
constexpr int32_t midiEventType = 1;

// The same rate and block size are reported by hostCallback and sent by startProcessing, so the
// plug-in receives matching values both ways.
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

// The forward declaration is needed because Dispatcher takes an Effect pointer while Effect itself
// holds a Dispatcher.
struct Effect;
using Dispatcher = intptr_t (*) (Effect*, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
using ProcessFunction = void (*) (Effect*, float** inputs, float** outputs, int32_t frames);

// The published layout, read only up to the fields used here.
struct Effect
{
    // SetUp checks this against effectMagic before it sends any opcode.
    int32_t magic;
    Dispatcher dispatcher;
    ProcessFunction process;
    void (*setParameter) (Effect*, int32_t, float);
    float (*getParameter) (Effect*, int32_t);
    // These are counts the plug-in fills in; the tests expect 0 inputs, 2 outputs and 137
    // parameters.
    int32_t numPrograms, numParams, numInputs, numOutputs;
    int32_t flags;
    // These fields are never read here, but they must stay so that object, uniqueID and
    // processReplacing land at their published offsets.
    intptr_t hostReserved1, hostReserved2;
    int32_t initialDelay, realQualities, offQualities;
    float ioRatio;
    void* object;
    void* user;
    int32_t uniqueID, version;
    // processReplacing is the only render entry called; process is never used.
    ProcessFunction processReplacing;
};

// Each instance is value-initialised before effGetOutputProperties fills it, so fields the plug-in
// leaves alone read as zero.
struct PinProperties
{
    char label[64];
    int32_t flags;
    int32_t arrangementType;
    char shortLabel[8];
    char reserved[48];
};

// A single note event; playNote sets byteSize to sizeof (MidiEvent) and leaves the remaining
// fields zero.
struct MidiEvent
{
    int32_t type, byteSize, deltaFrames, flags, noteLength, noteOffset;
    unsigned char midiData[4];
    char detune, noteOffVelocity, reserved1, reserved2;
};

// The list has two pointer slots, of which playNote fills only the first, setting numEvents to 1.
struct Events
{
    int32_t numEvents;
    intptr_t reserved;
    void* events[2];
};

// The host callback answers only version, sample rate and block size, and returns 0 for every
// other request.
intptr_t hostCallback (Effect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    switch (opcode)
    {
        case audioMasterVersion:       return 2400;
        // The cast drops the fraction, and 44100.0 has none.
        case audioMasterGetSampleRate: return (intptr_t) sampleRate;
        case audioMasterGetBlockSize:  return blockSize;
        default:                       return 0;
    }
}

class PlainVst2Host : public ::testing::Test
{
protected:
    // This runs once for the suite, and the variable is set before dlopen so that it is in place
    // before any plug-in code runs.
    static void SetUpTestSuite()
    {
        // The build's own content folder, so a note finds its samples.
        setenv ("RUMLO_CONTENT_DIR", RUMLO_BUILD_CONTENT_DIR, 1);
        // RTLD_NOW resolves every symbol at load time, so an unresolved symbol fails here rather
        // than partway through a test.
        library = dlopen (RUMLO_VST2_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (library, nullptr) << dlerror();
    }

    // The library stays loaded: JUCE's message thread lives until the process ends.

    void SetUp() override
    {
        // If the suite set-up failed, each test stops here rather than looking up the entry point
        // with a null handle.
        ASSERT_NE (library, nullptr);
        using Entry = Effect* (*) (Dispatcher);
        auto entry = reinterpret_cast<Entry> (dlsym (library, "VSTPluginMain"));
        ASSERT_NE (entry, nullptr);
        // Each test gets a fresh effect from the entry point, and effOpen is sent only after the
        // magic number has matched.
        effect = entry (hostCallback);
        ASSERT_NE (effect, nullptr);
        ASSERT_EQ (effect->magic, effectMagic);
        dispatch (effOpen);
    }

    void TearDown() override
    {
        // effect stays null when the entry point was missing or returned nothing, so effClose is
        // sent only to an effect that exists.
        if (effect != nullptr)
            dispatch (effClose);
    }

    // Unused arguments default to zero, so each call names only what its opcode needs.
    intptr_t dispatch (int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        return effect->dispatcher (effect, opcode, index, value, ptr, opt);
    }

    void startProcessing()
    {
        // The sample rate travels in the float argument and the block size in value. Mains-on
        // (value 1) comes last, after both are set.
        dispatch (effSetSampleRate, 0, 0, nullptr, (float) sampleRate);
        dispatch (effSetBlockSize, 0, blockSize);
        dispatch (effMainsChanged, 0, 1);
    }

    // Sends a note-on at the start of the next block, then renders the blocks
    // and returns the largest absolute sample of either channel.
    float playNote (int note, int blocks)
    {
        // Value-initialisation leaves deltaFrames, flags and the reserved bytes at 0; the status
        // byte 0x90 is a MIDI note-on on the first channel, and the third byte sets velocity 110.
        MidiEvent noteOn {};
        noteOn.type = midiEventType;
        noteOn.byteSize = (int32_t) sizeof (MidiEvent);
        noteOn.midiData[0] = 0x90;
        noteOn.midiData[1] = (unsigned char) note;
        noteOn.midiData[2] = 110;
        Events events {};
        events.numEvents = 1;
        events.events[0] = &noteOn;
        dispatch (effProcessEvents, 0, 0, &events);

        std::vector<float> left (blockSize), right (blockSize);
        float* outputs[] = { left.data(), right.data() };
        // The effect reports no inputs, so the input array holds only a null pointer.
        float* inputs[] = { nullptr };
        float peak = 0.0f;
        for (int b = 0; b < blocks; ++b)
        {
            effect->processReplacing (effect, inputs, outputs, blockSize);
            for (int i = 0; i < blockSize; ++i)
                peak = std::max ({ peak, std::abs (left[(size_t) i]), std::abs (right[(size_t) i]) });
        }
        return peak;
    }

    std::vector<char> chunk()
    {
        // effGetChunk stores a pointer to the plug-in's own buffer in data and returns its size,
        // so the bytes are copied out at once.
        void* data = nullptr;
        const auto size = dispatch (effGetChunk, 0, 0, &data);
        // A non-positive size or a null pointer gives an empty vector, which ChunkRestoresTheState
        // treats as failure.
        if (size <= 0 || data == nullptr)
            return {};
        return { static_cast<const char*> (data), static_cast<const char*> (data) + size };
    }

    // The handle is static inline, so one handle serves every test in the suite.
    static inline void* library = nullptr;
    Effect* effect = nullptr;
};
} // namespace

TEST_F (PlainVst2Host, DescribesAStereoInstrumentWithMidiInput)
{
    EXPECT_EQ (effect->numInputs, 0);
    EXPECT_EQ (effect->numOutputs, 2);
    EXPECT_EQ (effect->numParams, 137);
    // The flags are masked first, so any other bits the plug-in sets do not affect the check.
    EXPECT_EQ (effect->flags & (flagCanReplacing | flagProgramChunks | flagIsSynth),
               flagCanReplacing | flagProgramChunks | flagIsSynth);

    PinProperties pin {};
    ASSERT_EQ (dispatch (effGetOutputProperties, 0, 0, &pin), 1);
    EXPECT_EQ (pin.flags & (pinIsActive | pinIsStereo), pinIsActive | pinIsStereo);
    // The speaker arrangement must be stereo only when the pin claims to use one.
    EXPECT_TRUE ((pin.flags & pinUseSpeaker) == 0 || pin.arrangementType == speakerArrStereo);

    PinProperties second {};
    ASSERT_EQ (dispatch (effGetOutputProperties, 1, 0, &second), 1);
    // Pin 1 must be active but not flagged stereo, because the pair is declared on pin 0.
    EXPECT_EQ (second.flags & (pinIsActive | pinIsStereo), pinIsActive) << "the stereo pair starts at pin 0";

    PinProperties none {};
    // Pin 2 lies past the two outputs and there are no inputs at all, so both queries must answer
    // 0.
    EXPECT_EQ (dispatch (effGetOutputProperties, 2, 0, &none), 0);
    EXPECT_EQ (dispatch (effGetInputProperties, 0, 0, &none), 0);

    // Writable arrays are used because effCanDo receives its string through a non-const void
    // pointer.
    char receiveMidi[] = "receiveVstMidiEvent";
    char bypass[] = "bypass";
    const struct
    {
        const char* what;
        int32_t opcode;
        void* ptr;
        intptr_t expected;
    } answers[] = {
        { "plug-in category", effGetPlugCategory, nullptr, categorySynth },
        { "interface version", effGetVstVersion, nullptr, 2400 },
        { "MIDI input channels", effGetNumMidiInputChannels, nullptr, 16 },
        { "MIDI output channels", effGetNumMidiOutputChannels, nullptr, 0 },
        { "tail in samples (the processor reports none)", effGetTailSize, nullptr, 0 },
        { "can receive MIDI events", effCanDo, receiveMidi, 1 },
        { "can bypass", effCanDo, bypass, 1 },
    };
    for (const auto& answer : answers)
        EXPECT_EQ (dispatch (answer.opcode, 0, 0, answer.ptr), answer.expected) << answer.what;
}

TEST_F (PlainVst2Host, ChunkRestoresTheState)
{
    const auto saved = chunk();
    ASSERT_FALSE (saved.empty());

    // Parameter 4 moves to the far side of 0.5 from where it starts (for example, 0.7 becomes
    // 0.1), so the change is certain to show.
    const float volume = effect->getParameter (effect, 4);
    effect->setParameter (effect, 4, volume > 0.5f ? 0.1f : 0.9f);
    ASSERT_NE (effect->getParameter (effect, 4), volume);
    // The chunk must now differ; otherwise restoring the saved one would prove nothing.
    ASSERT_NE (chunk(), saved);

    auto copy = saved; // the plug-in's own buffer may go away with the next call
    dispatch (effSetChunk, 0, (intptr_t) copy.size(), copy.data());
    // The parameter may differ by float rounding, but the chunk comparison that follows is exact.
    EXPECT_FLOAT_EQ (effect->getParameter (effect, 4), volume);
    EXPECT_EQ (chunk(), saved);
}

TEST_F (PlainVst2Host, NoteSoundsAndBypassSilencesIt)
{
    startProcessing();
    // 44100 / 512 truncates to 86 blocks, which is 44032 frames, just under one second.
    const int blocks = (int) (sampleRate / blockSize); // about a second

    EXPECT_GT (playNote (60, blocks), 0.01f);

    // A value of 1 means the bypass was accepted, and a bypassed plug-in must output exact zeros,
    // not merely quiet samples.
    ASSERT_EQ (dispatch (effSetBypass, 0, 1), 1);
    EXPECT_EQ (playNote (62, blocks), 0.0f);

    // Leaving bypass must let a new note sound again.
    dispatch (effSetBypass, 0, 0);
    EXPECT_GT (playNote (64, blocks), 0.01f);
}
