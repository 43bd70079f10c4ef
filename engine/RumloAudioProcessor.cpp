/*
 * Holds the plugin's state: host parameters, the reverb preset and room type, a factory pattern
 * selection per slot, and a serialized pattern per slot. writeStateChunk packs this state into a
 * StateChunk and readStateChunk unpacks one, applying it only if it parses. Host save and restore,
 * and the start-up state, all go through these two methods. After a successful read, change
 * listeners are notified so views can refresh. The preset library's current selection travels with
 * host state as name hashes, and is found again or invalidated on restore.
 */
#include "RumloAudioProcessor.h"
#include "RumloAudioProcessorEditor.h"

#include "FactoryPatternLibrary.h"
#include "PatternBlob.h"
#include "ResourceTable.h"
#include "StateChunk.h"

namespace
{
// prepareToPlay never lets the engine run slower than this, so a 22050 Hz host still gives a
// sampleRate of 44100.
constexpr double minimumEngineRate = 44100.0;

constexpr const char* defaultStateResource = "default_rumlo";
constexpr const char* startUpCategory = "Factory Presets";
constexpr const char* startUpPreset = "Default";

} // namespace

RumloAudioProcessor::RumloAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // Each spec becomes one float parameter on a 0..1 normalised range with parameter version 1,
    // in hostParamSpecs order; the state chunk indexes parameters by that order.
    for (const auto& spec : hostParamSpecs())
        addParameter (new juce::AudioParameterFloat (juce::ParameterID { hostParamID (spec), 1 },
                                                     spec.name,
                                                     juce::NormalisableRange<float> (0.0f, 1.0f),
                                                     spec.normalisedDefault()));

    // Slots start zeroed and holding empty patterns, which is what remains if applyStartUpState
    // fails to read any state.
    factoryPatternRow.fill (0);
    factoryPatternColumn.fill (0);
    slotPatternBlobs.fill (serializePattern (SEQPatternData()));

    applyStartUpState();
}

// The factory preset "Default" when it is there and reads as a state, else the embedded default state.
void RumloAudioProcessor::applyStartUpState()
{
    if (presetLibrary.selectByName (startUpCategory, startUpPreset))
    {
        const auto current = presetLibrary.getCurrentPreset();
        if (const auto data = presetLibrary.loadPresetData (current.categoryIndex, current.presetIndex))
            if (readStateChunk (data->getData(), (int) data->getSize(), true))
                return;
    }

    // The selection from selectByName may still stand even though its data failed, so it is
    // cleared before falling back.
    presetLibrary.invalidateCurrent();
    int size = 0;
    const auto* data = findResource (defaultStateResource, size);
    // The result is ignored; if the embedded state does not parse, the constructor's values stay
    // in place.
    readStateChunk (data, size, false);
}

RumloAudioProcessor::~RumloAudioProcessor() = default;

const juce::String RumloAudioProcessor::getName() const { return "Rumlo"; }

void RumloAudioProcessor::prepareToPlay (double hostSampleRate, int /*maximumBlockSize*/)
{
    const double rate = juce::jmax (hostSampleRate, minimumEngineRate);
    sampleRate = (float) rate;
    // Meter peaks restart from silence on each prepare.
    meterPeakLeft = 0.0f;
    meterPeakRight = 0.0f;
}

void RumloAudioProcessor::releaseResources() {}

void RumloAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& /*midi*/)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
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

// The host sees one unnamed program; presets are handled by presetLibrary instead.
int RumloAudioProcessor::getNumPrograms() { return 1; }
int RumloAudioProcessor::getCurrentProgram() { return 0; }
void RumloAudioProcessor::setCurrentProgram (int) {}
const juce::String RumloAudioProcessor::getProgramName (int) { return {}; }
void RumloAudioProcessor::changeProgramName (int, const juce::String&) {}

void RumloAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    writeStateChunk (destData, false);
}

void RumloAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    readStateChunk (data, sizeInBytes, false);
}

bool RumloAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

//==============================================================================
void RumloAudioProcessor::writeStateChunk (juce::MemoryBlock& block, bool forPresetFile)
{
    StateChunk chunk;
    chunk.reverbPreset = reverbPreset.load();
    chunk.roomType = roomType.load();
    chunk.factoryPatternRow = factoryPatternRow;
    chunk.factoryPatternColumn = factoryPatternColumn;

    // Only host state records the current preset, as hashes of its category and preset names, so a
    // preset file never points at itself.
    if (! forPresetFile)
    {
        const auto current = presetLibrary.getCurrentPreset();
        const auto categories = presetLibrary.getCategories();
        // A stale or invalid selection writes no hashes rather than indexing past the category
        // list.
        if (current.valid && juce::isPositiveAndBelow (current.categoryIndex, categories.size()))
        {
            chunk.categoryNameHash = StateChunk::nameHash (categories.getReference (current.categoryIndex).displayName);
            chunk.presetNameHash = StateChunk::nameHash (current.name);
        }
    }

    const auto& parameters = getParameters();
    // Values are stored normalised, as getValue returns them.
    for (int i = 0; i < numHostParams; ++i)
        chunk.parameters[(size_t) i] = parameters[i]->getValue();

    chunk.patterns = slotPatternBlobs;
    chunk.appendTo (block);
}

bool RumloAudioProcessor::readStateChunk (const void* data, int size, bool fromPresetManager)
{
    // Empty or negative sizes, and chunks that fail to parse, return false with every piece of
    // state left as it was.
    if (size <= 0)
        return false;
    const auto parsed = StateChunk::parse (data, (size_t) size);
    if (! parsed)
        return false;
    const auto chunk = parsed->sanitised();

    reverbPreset = chunk.reverbPreset;
    roomType = chunk.roomType;

    // A selection the catalogue does not hold is forgotten, as after a slot reset.
    for (size_t slot = 0; slot < (size_t) numSlots; ++slot)
    {
        const auto row = chunk.factoryPatternRow[slot];
        const auto column = chunk.factoryPatternColumn[slot];
        const bool known = FactoryPatternLibrary::contains (row, column);
        // -1 in both row and column marks a slot with no factory pattern.
        factoryPatternRow[slot] = known ? row : -1;
        factoryPatternColumn[slot] = known ? column : -1;
    }

    // A preset manager load keeps its own selection; host state looks the preset up by hashes and,
    // finding no match, clears the selection.
    if (! fromPresetManager && ! presetLibrary.selectByHash (chunk.categoryNameHash, chunk.presetNameHash))
        presetLibrary.invalidateCurrent();

    const auto& parameters = getParameters();
    for (int i = 0; i < numHostParams; ++i)
    {
        const auto value = chunk.parameters[(size_t) i];
        parameters[i]->setValue (value);
        // setValue alone notifies no listeners, so each value is also announced to the host and
        // UI.
        parameters[i]->sendValueChangedMessageToListeners (value);
    }

    for (size_t slot = 0; slot < (size_t) numSlots; ++slot)
    {
        SEQPatternData pattern;
        // Each blob is deserialized and serialized again, so the stored form is always what
        // serializePattern writes.
        deserializePattern (pattern, chunk.patterns[slot]);
        slotPatternBlobs[slot] = serializePattern (pattern);
    }

    sendChangeMessage();
    return true;
}
