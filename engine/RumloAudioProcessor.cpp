#include "RumloAudioProcessor.h"

namespace
{
constexpr double minimumEngineRate = 44100.0;

// Layout of the saved state.
namespace Chunk
{
constexpr int headerSize = 32;
constexpr int32_t writtenVersion = 0x00010004;
constexpr int reverbPresetOffset = 36;
constexpr int roomTypeOffset = 40;
constexpr int selectionsOffset = 44;
constexpr int categoryHashOffset = 152;
constexpr int presetHashOffset = 156;
constexpr int settingsEnd = 292;
constexpr int parametersOffset = 292;
constexpr int slotsOffset = parametersOffset + 4 * numHostParams; // 840
constexpr int numReverbPresets = 9;
constexpr int numRoomTypes = 4;
} // namespace Chunk

int32_t readInt32 (const uint8_t* data, int offset) noexcept
{
    return (int32_t) juce::ByteOrder::littleEndianInt (data + offset);
}

float readFloat32 (const uint8_t* data, int offset) noexcept
{
    const auto bits = juce::ByteOrder::littleEndianInt (data + offset);
    float value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}
} // namespace

RumloAudioProcessor::RumloAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    for (const auto& spec : hostParamSpecs())
        addParameter (new juce::AudioParameterFloat (juce::ParameterID { hostParamID (spec), 1 },
                                                     spec.name,
                                                     juce::NormalisableRange<float> (0.0f, 1.0f),
                                                     spec.normalisedDefault()));

    factoryPatternRow.fill (0);
    factoryPatternColumn.fill (0);
}

RumloAudioProcessor::~RumloAudioProcessor() = default;

const juce::String RumloAudioProcessor::getName() const { return "Rumlo"; }

void RumloAudioProcessor::prepareToPlay (double hostSampleRate, int /*maximumBlockSize*/)
{
    const double rate = juce::jmax (hostSampleRate, minimumEngineRate);
    sampleRate = (float) rate;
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
    return new juce::GenericAudioProcessorEditor (*this);
}

bool RumloAudioProcessor::hasEditor() const { return true; }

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
void RumloAudioProcessor::writeStateChunk (juce::MemoryBlock& block, bool /*forPresetFile*/)
{
    juce::MemoryOutputStream out (block, true);

    char header[Chunk::headerSize];
    std::memset (header, ' ', sizeof (header));
    std::memcpy (header, "RUMLO", 5);
    header[5] = 0;
    header[Chunk::headerSize - 1] = 0;
    out.write (header, sizeof (header));
    out.writeInt (Chunk::writtenVersion);

    out.writeInt (reverbPreset.load());
    out.writeInt (roomType.load());
    for (int slot = 0; slot < numSlots; ++slot)
    {
        out.writeInt (factoryPatternRow[(size_t) slot]);
        out.writeInt (factoryPatternColumn[(size_t) slot]);
    }
    // Preset identity for the host and reserved space: zero until a preset library exists.
    const auto settingsWritten = Chunk::selectionsOffset + 8 * numSlots;
    for (int offset = settingsWritten; offset < Chunk::settingsEnd; offset += 4)
        out.writeInt (0);

    for (auto* parameter : getParameters())
        out.writeFloat (parameter->getValue());

    for (int slot = 0; slot < numSlots; ++slot)
        out.writeInt (0);
}

void RumloAudioProcessor::readStateChunk (const void* data, int size, bool /*fromPresetManager*/)
{
    if (data == nullptr || size < Chunk::slotsOffset)
        return;

    const auto* bytes = static_cast<const uint8_t*> (data);

    const auto storedPreset = readInt32 (bytes, Chunk::reverbPresetOffset);
    reverbPreset = juce::isPositiveAndBelow (storedPreset, Chunk::numReverbPresets) ? storedPreset : 0;

    const auto storedRoom = readInt32 (bytes, Chunk::roomTypeOffset);
    roomType = juce::isPositiveAndBelow (storedRoom, Chunk::numRoomTypes) ? storedRoom : 0;

    for (int slot = 0; slot < numSlots; ++slot)
    {
        factoryPatternRow[(size_t) slot] = readInt32 (bytes, Chunk::selectionsOffset + 8 * slot);
        factoryPatternColumn[(size_t) slot] = readInt32 (bytes, Chunk::selectionsOffset + 8 * slot + 4);
    }

    const auto& specs = hostParamSpecs();
    const auto& parameters = getParameters();
    for (int i = 0; i < numHostParams; ++i)
    {
        auto value = readFloat32 (bytes, Chunk::parametersOffset + 4 * i);
        value = std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : specs[(size_t) i].normalisedDefault();
        parameters[i]->setValue (value);
        parameters[i]->sendValueChangedMessageToListeners (value);
    }

    sendChangeMessage();
}
