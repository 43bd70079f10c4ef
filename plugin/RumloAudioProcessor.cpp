/*
 * Builds the plug-in's engine and runs it for each host block. The constructor registers the host
 * parameters, fills the synthesiser with one shared sound and 24 voices, and loads a start-up
 * state. Each processBlock keeps only note messages and sets the master smoothers. It then serves
 * pending reverb-preset and slot-stop requests and copies the slot parameters and host transport
 * into the synthesiser. Finally it renders the block in stretches of at most maxStretch samples,
 * each followed by the master effects. State is saved and restored as one StateChunk, and
 * restoring ends with a change message to listeners.
 */
#include "plugin/RumloAudioProcessor.h"
#include "ui/main/RumloAudioProcessorEditor.h"

#include "engine/state/FactoryPatternLibrary.h"
#include "engine/patterns/PatternBlob.h"
#include "resources/ResourceTable.h"
#include "engine/voices/ShakerSound.h"
#include "engine/voices/ShakerVoice.h"
#include "engine/state/StateChunk.h"

namespace
{
// Host rates below this are raised to it in prepareToPlay, so a host at 32000 Hz still has the
// engine run at 44100 Hz.
constexpr double minimumEngineRate = 44100.0;
constexpr int numSynthVoices = 24;
// Bytes reserved in each MIDI buffer up front, so adding a block's events need not grow it.
constexpr size_t midiCapacityBytes = 64 * 1024;

constexpr const char* defaultStateResource = "default_rumlo";
constexpr const char* startUpCategory = "Factory Presets";
constexpr const char* startUpPreset = "Default";

} // namespace

RumloAudioProcessor::RumloAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // Every parameter is a float over 0..1 that starts at its spec's normalised default; its ID
    // carries version hint 1.
    for (const auto& spec : hostParamSpecs())
        addParameter (new juce::AudioParameterFloat (juce::ParameterID { hostParamID (spec), 1 },
                                                     spec.name,
                                                     juce::NormalisableRange<float> (0.0f, 1.0f),
                                                     spec.normalisedDefault()));

    // getParameters() lists parameters in the order they were added, so hostParameters[i] is the
    // i-th spec's parameter.
    for (int i = 0; i < numHostParams; ++i)
        hostParameters[(size_t) i] = getParameters()[i];

    synth.setUpInstruments();

    synth.clearSounds();
    synth.addSound (new ShakerSound());
    synth.clearVoices();
    // Each voice gets its index, 0 to 23, and a reference to the synth it plays in.
    for (int index = 0; index < numSynthVoices; ++index)
    {
        auto* voice = new ShakerVoice (synth);
        voice->setVoiceIndex (index);
        synth.addVoice (voice);
    }

    for (size_t slot = 0; slot < (size_t) numSlots; ++slot)
    {
        // Every slot starts at factory pattern row 0, column 0; a restored state replaces these,
        // or sets -1 for a selection the catalogue lacks.
        factoryPatternRow[slot] = 0;
        factoryPatternColumn[slot] = 0;
    }

    noteMessages.ensureSize (midiCapacityBytes);
    stretchMessages.ensureSize (midiCapacityBytes);
    reverbSendLeft.malloc ((size_t) maxStretch); // every stretch clears what it sums into
    reverbSendRight.malloc ((size_t) maxStretch);

    initialiseMasterEffects();
    applyStartUpState();
    // applyStartUpState may have queued another reverb preset through readStateChunk, and it is
    // applied here on the constructing thread.
    serveReverbPresetRequest(); // no audio runs yet
}

// The factory preset "Default" when it is there and reads as a state, else the embedded default state.
void RumloAudioProcessor::applyStartUpState()
{
    // Read with fromPresetManager true, so the library keeps the selection it just made instead of
    // matching name hashes.
    if (presetLibrary.selectByName (startUpCategory, startUpPreset))
    {
        const auto current = presetLibrary.getCurrentPreset();
        if (const auto data = presetLibrary.loadPresetData (current.categoryIndex, current.presetIndex))
            if (readStateChunk (data->getData(), (int) data->getSize(), true))
                return;
    }

    // The library stops naming a current preset, since the preset was not the one loaded.
    presetLibrary.invalidateCurrent();
    int size = 0;
    const auto* data = findResource (defaultStateResource, size);
    // Read with fromPresetManager false, so the name hashes stored in the embedded state decide
    // the library's selection.
    readStateChunk (data, size, false);
}

RumloAudioProcessor::~RumloAudioProcessor() = default;

const juce::String RumloAudioProcessor::getName() const { return "Rumlo"; }

void RumloAudioProcessor::prepareToPlay (double hostSampleRate, int maximumBlockSize)
{
    // A host at 48000 Hz keeps 48000; one at 32000 gets 44100.
    const double rate = juce::jmax (hostSampleRate, minimumEngineRate);
    sampleRate = (float) rate;
    meterPeakLeft = 0.0f;
    meterPeakRight = 0.0f;
    prepareMasterEffects (rate, maximumBlockSize);

    {
        // Silence every sampler voice (not just forget them), so none is left marked active.
        const juce::ScopedLock sl (synth.getSynthLock());
        for (auto& sampler : synth.samplers)
            sampler.prepare (sampleRate);
    }
    // The voices and patterns learn the rate only after the samplers are prepared under the lock.
    synth.setCurrentPlaybackSampleRate (rate);
    synth.setPatternsSampleRate (rate);
}

void RumloAudioProcessor::releaseResources() {}

// Pan runs 0..1 with 0.5 as centre: below it the right gain falls linearly, above it the left gain
// does. Pan 0.25 gives (1, 0.5), 0.5 gives (1, 1), 0.75 gives (0.5, 1) and 1 gives (0, 1).
std::array<float, 2> RumloAudioProcessor::panGainsFor (float pan) noexcept
{
    if (pan < 0.5f)
        return { 1.0f, 2.0f * pan };
    return { 1.0f - 2.0f * (pan - 0.5f), 1.0f };
}

void RumloAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    const int numSamples = buffer.getNumSamples();

    // Only note on and note off reach the synthesiser.
    noteMessages.clear();
    for (const auto metadata : midi)
    {
        // The high nibble of the status byte is the message kind, so note off (0x80) and note on
        // (0x90) pass on any channel; an empty message counts as kind 0 and is dropped.
        const auto kind = metadata.numBytes > 0 ? (metadata.data[0] & 0xf0) : 0;
        if (kind == 0x80 || kind == 0x90)
            noteMessages.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition);
    }

    // The smoothers aim at the whole host block, not at each stretch, so their ramps end on the
    // block's last sample.
    updateMasterSmoothers (numSamples);
    // Rendering starts from silence, so any audio the host passed in is discarded.
    buffer.clear();

    // A reverb preset or a slot stopped from another thread takes effect here,
    // before anything renders.
    serveReverbPresetRequest();
    for (auto& sampler : synth.samplers)
        sampler.serveStopRequest();

    fanOutSlotParameters();
    copyTransport();

    const double blockPpq = synth.hostPpq;
    // Beats per sample from the tempo: at 120 BPM and 48000 Hz it is 1/24000, so a stretch
    // starting 24000 samples in begins one beat after the block.
    const double beatsPerSample = synth.hostBpm / 60.0 / (double) sampleRate;
    for (int start = 0; start < numSamples; start += maxStretch)
    {
        const int length = juce::jmin (maxStretch, numSamples - start);
        // While stopped, the position does not advance, so every stretch reports the block's ppq.
        const double stretchPpq = synth.hostPlaying ? blockPpq + start * beatsPerSample : blockPpq;
        renderStretch (buffer, start, length, stretchPpq);
    }
}

void RumloAudioProcessor::fanOutSlotParameters()
{
    // Runs once per block before any stretch renders, so host automation reaches the slots at
    // block rate.
    for (int k = 0; k < numSlots; ++k)
    {
        // Reads slot k's parameter through its flat index in hostParameters, as a normalised 0..1
        // value.
        auto value = [this, k] (SlotParam param) { return hostParameters[(size_t) slotParamIndex (k, param)]->getValue(); };
        auto& sampler = synth.samplers[(size_t) k];
        auto& pattern = synth.patterns[(size_t) k];

        sampler.panGains = panGainsFor (value (SlotParam::Pan));
        sampler.gain = value (SlotParam::Gain);
        sampler.filter = value (SlotParam::Filter);
        sampler.reverbSend = value (SlotParam::Reverb);
        synth.slotFadeIn[(size_t) k] = value (SlotParam::FadeIn);
        synth.slotFadeOut[(size_t) k] = value (SlotParam::FadeOut);
        synth.slotPitch[(size_t) k] = value (SlotParam::Pitch);
        synth.slotDuration[(size_t) k] = value (SlotParam::Duration);
        synth.slotDelay[(size_t) k] = value (SlotParam::Delay);
        pattern.humanize = value (SlotParam::Humanize);
        pattern.shuffle = value (SlotParam::Shuffle);
    }
}

void RumloAudioProcessor::copyTransport()
{
    // JUCE 7 reports optional fields: each is taken only when present and sane.
    bool positionKnown = false;
    bool playing = false;
    if (auto* host = getPlayHead())
    {
        if (const auto position = host->getPosition())
        {
            // A missing or non-finite ppq leaves positionKnown false.
            if (const auto ppq = position->getPpqPosition(); ppq.hasValue() && std::isfinite (*ppq))
            {
                synth.hostPpq = *ppq;
                positionKnown = true;
            }
            // A missing, non-finite or non-positive tempo keeps the previous hostBpm.
            if (const auto bpm = position->getBpm(); bpm.hasValue() && std::isfinite (*bpm) && *bpm > 0.0)
                synth.hostBpm = *bpm;
            playing = position->getIsPlaying();
        }
    }

    // Without a position the patterns run free at the last tempo seen.
    if (! positionKnown)
        synth.hostPpq = 0.0;
    // Playing counts only with a known position, so a host that reports play without a ppq leaves
    // the patterns running free.
    synth.hostPlaying = positionKnown && playing;
}

void RumloAudioProcessor::renderStretch (juce::AudioBuffer<float>& buffer, int start, int length, double stretchPpq)
{
    stretchMessages.clear();
    for (const auto metadata : noteMessages)
    {
        // MidiBuffer events are in time order, so events before the stretch are skipped and the
        // first one past its end stops the scan.
        if (metadata.samplePosition < start)
            continue;
        if (metadata.samplePosition >= start + length)
            break;
        // Positions are rebased to the stretch: an event at 700 in a stretch starting at 512 lands
        // at 188.
        stretchMessages.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition - start);
    }

    // A view of this stretch of the host's buffer; it owns nothing.
    juce::AudioBuffer<float> stretch (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);

    // The stretch's own ppq replaces the block value that copyTransport set.
    synth.hostPpq = stretchPpq;
    synth.beginBlock (length);
    // Renders from sample 0 of the view, with the stretch-relative events.
    synth.renderNextBlock (stretch, stretchMessages, 0, length);

    std::fill_n (reverbSendLeft.get(), length, 0.0f);
    std::fill_n (reverbSendRight.get(), length, 0.0f);
    synth.sumSends (reverbSendLeft.get(), reverbSendRight.get(), length);

    // The master effects run on the same view, with the summed sends as the reverb input.
    processMasterEffects (stretch, 0, length, reverbSendLeft.get(), reverbSendRight.get());
}

double RumloAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool RumloAudioProcessor::acceptsMidi() const { return true; }
bool RumloAudioProcessor::producesMidi() const { return false; }
bool RumloAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* RumloAudioProcessor::createEditor()
{
    return new RumloAudioProcessorEditor (*this);
}

bool RumloAudioProcessor::hasEditor() const { return true; }

// A single program with no name; presets go through presetLibrary and the state chunk, not through
// the host's program list.
int RumloAudioProcessor::getNumPrograms() { return 1; }
int RumloAudioProcessor::getCurrentProgram() { return 0; }
void RumloAudioProcessor::setCurrentProgram (int) {}
const juce::String RumloAudioProcessor::getProgramName (int) { return {}; }
void RumloAudioProcessor::changeProgramName (int, const juce::String&) {}

void RumloAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // Host saves carry the current preset's name hashes, so a restore can reselect that preset in
    // the library.
    writeStateChunk (destData, false);
}

void RumloAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Malformed data is refused by readStateChunk and leaves the current state as it was; hashes
    // in the data pick the library preset.
    readStateChunk (data, sizeInBytes, false);
}

bool RumloAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Only a stereo main output is accepted; the processor declares no input bus.
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

//==============================================================================
SlotFile RumloAudioProcessor::captureSlot (int slot)
{
    // A slot outside 0..numSlots-1 gives SlotFile::empty().
    if (! juce::isPositiveAndBelow (slot, numSlots))
        return SlotFile::empty();

    // Values are gathered in SlotParam order, the same order applySlot reads them back in.
    std::array<float, numSlotParams> values {};
    for (int p = 0; p < numSlotParams; ++p)
        values[(size_t) p] = hostParameters[(size_t) slotParamIndex (slot, static_cast<SlotParam> (p))]->getValue();
    return SlotFile::fromPattern (values, synth.patterns[(size_t) slot]);
}

bool RumloAudioProcessor::applySlot (int slot, const SlotFile& slotFile)
{
    // A blob shorter than the pattern header is refused before any parameter changes.
    if (! juce::isPositiveAndBelow (slot, numSlots) || slotFile.patternBlob.getSize() < patternBlobHeaderSize)
        return false;

    // Each value goes through setValueNotifyingHost, so host automation sees the change.
    for (int p = 0; p < numSlotParams; ++p)
        hostParameters[(size_t) slotParamIndex (slot, static_cast<SlotParam> (p))]->setValueNotifyingHost (
            slotFile.parameters[(size_t) p]);

    slotFile.applyPatternTo (synth.patterns[(size_t) slot]);

    // A request the audio thread serves before it renders the sampler again.
    synth.samplers[(size_t) slot].stopAllVoices();
    return true;
}

//==============================================================================
void RumloAudioProcessor::writeStateChunk (juce::MemoryBlock& block, bool forPresetFile)
{
    StateChunk chunk;
    // Settings are read from the atomics, which another thread may write at the same time.
    chunk.reverbPreset = reverbPreset.load();
    chunk.roomType = roomType.load();
    for (size_t slot = 0; slot < (size_t) numSlots; ++slot)
    {
        chunk.factoryPatternRow[slot] = factoryPatternRow[slot];
        chunk.factoryPatternColumn[slot] = factoryPatternColumn[slot];
    }

    // Preset files leave the name hashes at the chunk's defaults; only host saves record which
    // library preset is current.
    if (! forPresetFile)
    {
        const auto current = presetLibrary.getCurrentPreset();
        const auto categories = presetLibrary.getCategories();
        // The category index is checked against the list, so a stale current preset writes no
        // hashes.
        if (current.valid && juce::isPositiveAndBelow (current.categoryIndex, categories.size()))
        {
            chunk.categoryNameHash = StateChunk::nameHash (categories.getReference (current.categoryIndex).displayName);
            chunk.presetNameHash = StateChunk::nameHash (current.name);
        }
    }

    const auto& parameters = getParameters();
    // Parameters are stored normalised in host order, index for index with readStateChunk.
    for (int i = 0; i < numHostParams; ++i)
        chunk.parameters[(size_t) i] = parameters[i]->getValue();

    for (size_t slot = 0; slot < (size_t) numSlots; ++slot)
        chunk.patterns[slot] = serializePattern (synth.patterns[slot]);
    // The chunk is appended after whatever the block already holds.
    chunk.appendTo (block);
}

bool RumloAudioProcessor::canReadStateChunk (const void* data, int size)
{
    // Runs the same parse as readStateChunk, so true means that call would apply the data.
    return size > 0 && StateChunk::parse (data, (size_t) size).has_value();
}

bool RumloAudioProcessor::readStateChunk (const void* data, int size, bool fromPresetManager)
{
    if (size <= 0)
        return false;
    const auto parsed = StateChunk::parse (data, (size_t) size);
    if (! parsed)
        return false;
    const auto chunk = parsed->sanitised();

    // Goes through selectReverbPreset, so the reverb itself changes only when the request is next
    // served.
    selectReverbPreset (chunk.reverbPreset);
    roomType = chunk.roomType;

    // A selection the catalogue does not hold is forgotten, as after a slot reset.
    for (size_t slot = 0; slot < (size_t) numSlots; ++slot)
    {
        const auto row = chunk.factoryPatternRow[slot];
        const auto column = chunk.factoryPatternColumn[slot];
        const bool known = FactoryPatternLibrary::contains (row, column);
        factoryPatternRow[slot] = known ? row : -1;
        factoryPatternColumn[slot] = known ? column : -1;
    }

    // The preset manager keeps its own selection; any other source selects the preset whose name
    // hashes match, or leaves none current.
    if (! fromPresetManager && ! presetLibrary.selectByHash (chunk.categoryNameHash, chunk.presetNameHash))
        presetLibrary.invalidateCurrent();

    const auto& parameters = getParameters();
    for (int i = 0; i < numHostParams; ++i)
    {
        const auto value = chunk.parameters[(size_t) i];
        // setValue alone notifies no listener, so each change is then announced to the parameter's
        // listeners with the same value.
        parameters[i]->setValue (value);
        parameters[i]->sendValueChangedMessageToListeners (value);
    }

    for (size_t slot = 0; slot < (size_t) numSlots; ++slot)
        deserializePattern (synth.patterns[slot], chunk.patterns[slot]);

    // Listeners of this ChangeBroadcaster are told, asynchronously, that a state was applied.
    sendChangeMessage();
    return true;
}
