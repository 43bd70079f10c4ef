#pragma once

#include "engine/state/ParameterTables.h"
#include "engine/state/ReverbPresets.h"
#include "engine/state/SlotFile.h"
#include "presets/PresetLibrary.h"
#include "engine/voices/ShakerSynth.h"
#include "engine/dsp/SnappingBiquad4.h"
#include "engine/dsp/MVRamp.h"
#include "engine/dsp/MVReverb.h"
#include "engine/dsp/PartitionedConvolver.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <limits>

// The plug-in as the host sees it: one object per instance, with a stereo
// output, MIDI input and the 137 host parameters of hostParamSpecs().
class RumloAudioProcessor : public juce::AudioProcessor,
                            public juce::ChangeBroadcaster
{
public:
    RumloAudioProcessor();
    ~RumloAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double hostSampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // The saved state (header, settings, parameter values, slot patterns).
    // Writing appends one chunk to the block; the current preset's identity is
    // written for the host only. Reading applies nothing unless the whole chunk
    // is well formed, and returns whether it was applied.
    void writeStateChunk (juce::MemoryBlock& block, bool forPresetFile);
    bool readStateChunk (const void* data, int size, bool fromPresetManager);
    // Whether readStateChunk would apply the data.
    static bool canReadStateChunk (const void* data, int size);

    // One note slot as a slot file: its eleven host parameters and its pattern.
    SlotFile captureSlot (int slot);

    // Gives a slot the file's parameters (the host is told of each), replaces
    // its pattern and stops its sounding sampler voices, so nothing of the old
    // pattern plays on. False, changing nothing, for a slot outside 0..11 or a
    // file without a whole pattern header.
    bool applySlot (int slot, const SlotFile& slotFile);

    // Stores the preset index (0 outside 0..8) and asks the audio thread to load
    // it into the reverb at the start of its next block; from any thread, the
    // last request wins. Only the audio thread touches the reverb's settings.
    void selectReverbPreset (int index);

    // The reverb, for reading its settings (tests).
    const MVReverb& getReverb() const noexcept { return reverb; }

    // The master effects of one host block, in two calls. Once per block, before
    // rendering: the master smoothers head for the block's parameter values over
    // the block. Then, for the dry signal in the buffer (any run of it, in order):
    // reverb of the summed slot sends (null sends are silence), high shelf, room,
    // the final mix under the output gain, and the meter peaks.
    void updateMasterSmoothers (int numSamples);
    void processMasterEffects (juce::AudioBuffer<float>& buffer, int startSample, int numSamples,
                               const float* reverbSendLeft, const float* reverbSendRight);

    // Effect buffers hold this many samples; longer runs are processed in pieces.
    static constexpr int effectBufferSize = 16000;
    static constexpr int numRoomTypes = 4;

    // Whether the room stage of this type convolves with its impulse response (not
    // yet with the pass-through it starts with).
    bool isRoomLoaded (int room) const;

    // The rate the engine runs at: the host's, but at least 44100 Hz.
    float getEngineSampleRate() const noexcept { return sampleRate; }

    //==============================================================================
    // Shared with the editor. The audio thread raises the peaks with a max update;
    // the editor's timer takes them with an exchange, so no peak is lost.
    std::atomic<float> meterPeakLeft { 0.0f };
    std::atomic<float> meterPeakRight { 0.0f };

    // Per slot, the factory pattern last chosen in the pattern browser.
    // A host may restore a state on its own thread while the editor reads them.
    std::array<std::atomic<int32_t>, numSlots> factoryPatternRow;
    std::array<std::atomic<int32_t>, numSlots> factoryPatternColumn;

    std::atomic<int32_t> roomType { 0 };
    std::atomic<int32_t> reverbPreset { 0 };

    // The twelve slots: samplers, patterns and voices.
    ShakerSynth synth;

    PresetLibrary presetLibrary;

    // The linear pan law of a slot's Pan value: (left, right) gains.
    static std::array<float, 2> panGainsFor (float pan) noexcept;

    // Longest stretch the engine renders at once; longer host blocks are cut.
    static constexpr int maxStretch = ShakerSynth::maxBlockLength;

private:
    void applyStartUpState();
    void copyTransport();
    void fanOutSlotParameters();
    void renderStretch (juce::AudioBuffer<float>& buffer, int start, int length, double stretchPpq);
    void initialiseMasterEffects();
    void serveReverbPresetRequest() noexcept;
    void prepareMasterEffects (double rate, int maximumBlockSize);
    void processEffectPiece (float* left, float* right, int numSamples,
                             const float* reverbSendLeft, const float* reverbSendRight);
    void designShelf (float shelf) noexcept;
    void raiseMeterPeaks (float peakLeft, float peakRight) noexcept;
    std::array<std::pair<MVRamp*, float>, 4> masterRampTargets();

    //==============================================================================
    // Master effects. The high shelf, lanes: dry left, dry right, reverb left, reverb right.
    SnappingBiquad4 hiShelfFilters;
    float designedShelf = std::numeric_limits<float>::quiet_NaN(); // the shelf value its coefficients are for
    std::array<juce::HeapBlock<float>, 2> roomBuffers;   // room input and, after the convolution, its return
    std::array<juce::HeapBlock<float>, 2> reverbBuffers; // reverb send bus and, after the reverb, its return
    MVRamp outputVolumeRamp, reverbLevelRamp, roomLevelRamp, hiShelfRamp;
    // Each room type's convolution: its own input history, the impulse response's
    // spectra shared with every instance at the same rate.
    std::array<PartitionedConvolver, numRoomTypes> roomConvolvers;
    MVReverb reverb { 0.01f, 1.3f, 0.8f, 0.7f, 0.2f };
    std::array<ReverbPresetData, numReverbPresets> reverbPresetTable {}; // the nine resources, read once
    std::atomic<bool> reverbPresetRequested { false };
    int convolutionBlockSize = 0; // the largest block the host announced; 0 before the first preparation

    float sampleRate = 44100.0f;

    std::array<juce::AudioProcessorParameter*, numHostParams> hostParameters {};
    juce::MidiBuffer noteMessages; // the block's note on/off, capacity kept between blocks
    juce::MidiBuffer stretchMessages;
    juce::HeapBlock<float> reverbSendLeft, reverbSendRight;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RumloAudioProcessor)
};
