// The processor's master effects: reverb of the slot sends, high shelf, room
// convolution and the final mix under the output gain.
#include "plugin/RumloAudioProcessor.h"

#include "plugin/RoomResponses.h"
#include "resources/ResourceTable.h"
#include "engine/state/ReverbPresets.h"

#include <cmath>

namespace
{
constexpr double hiShelfFrequency = 9500.0;
constexpr float hiShelfQ = 0.7f;
constexpr float startUpDecaySeconds = 2.0f;
constexpr int rampLengthAtRest = 256;

float squaredGain (float value) noexcept { return 2.0f * std::pow (value, 2.0f); }
float linearGain (float value) noexcept { return 2.0f * value; }
} // namespace

void RumloAudioProcessor::initialiseMasterEffects()
{
    for (auto* buffers : { &roomBuffers, &reverbBuffers })
        for (auto& buffer : *buffers)
            buffer.malloc (effectBufferSize); // every piece fills what it reads

    for (int preset = 0; preset < numReverbPresets; ++preset)
    {
        int size = 0;
        const char* data = findResource (reverbPresetResourceName (preset), size);
        reverbPresetTable[(size_t) preset] = readReverbPresetData (data, size);
    }

    roomType = 0;
    selectReverbPreset (StandardSmall);
    serveReverbPresetRequest();
    // Until the first block sets it from "Reverb Decay".
    reverb.decay.setTarget (startUpDecaySeconds);
}

bool RumloAudioProcessor::isRoomLoaded (int room) const
{
    return juce::isPositiveAndBelow (room, numRoomTypes) && roomConvolvers[(size_t) room].isPrepared();
}

void RumloAudioProcessor::selectReverbPreset (int index)
{
    reverbPreset = validReverbPreset (index);
    reverbPresetRequested.store (true, std::memory_order_release);
}

// Audio thread (or while none runs): the reverb takes the preset stored last.
void RumloAudioProcessor::serveReverbPresetRequest() noexcept
{
    if (reverbPresetRequested.exchange (false, std::memory_order_acq_rel))
        applyReverbPreset (reverb, reverbPresetTable[(size_t) validReverbPreset (reverbPreset.load())]);
}

void RumloAudioProcessor::prepareMasterEffects (double rate, int maximumBlockSize)
{
    // No block runs now: a state restored before playback reaches the reverb before it is prepared.
    serveReverbPresetRequest();
    if (reverb.getSampleRate() != (float) rate)
        reverb.prepare ((float) rate);

    convolutionBlockSize = juce::jmax (1, maximumBlockSize);
    // Every room's response is ready from the first block; each room keeps its own input history.
    for (int room = 0; room < numRoomTypes; ++room)
        roomConvolvers[(size_t) room].prepare (RoomResponses::get (room, rate));

    hiShelfFilters.reset();
    designedShelf = std::numeric_limits<float>::quiet_NaN(); // the rate may have changed

    // Playback starts at the parameters' values, without a ramp.
    for (const auto& [ramp, value] : masterRampTargets())
    {
        ramp->setLength (rampLengthAtRest);
        ramp->reset (value);
    }
}

// Each master smoother with the value its parameter asks for, in the order they are set.
std::array<std::pair<MVRamp*, float>, 4> RumloAudioProcessor::masterRampTargets()
{
    const auto& parameters = getParameters();
    return { { { &outputVolumeRamp, squaredGain (parameters[OutputVolume]->getValue()) },
               { &reverbLevelRamp, linearGain (parameters[ReverbLevel]->getValue()) },
               { &roomLevelRamp, linearGain (parameters[RoomLevel]->getValue()) },
               { &hiShelfRamp, squaredGain (parameters[HiShelf]->getValue()) } } };
}

void RumloAudioProcessor::updateMasterSmoothers (int numSamples)
{
    // A changed target is reached on the block's last sample; an empty block jumps to it.
    for (const auto& [ramp, value] : masterRampTargets())
    {
        ramp->setLength (numSamples);
        ramp->setTarget (value);
    }

    reverb.decay.setTarget (0.2f + 4.8f * getParameters()[ReverbDecay]->getValue());
}

void RumloAudioProcessor::processMasterEffects (juce::AudioBuffer<float>& buffer, int startSample, int numSamples,
                                                const float* reverbSendLeft, const float* reverbSendRight)
{
    if (buffer.getNumChannels() < 2 || startSample < 0 || numSamples <= 0
        || startSample + numSamples > buffer.getNumSamples())
        return;

    float* left = buffer.getWritePointer (0, startSample);
    float* right = buffer.getWritePointer (1, startSample);

    // Pieces fit the effect buffers and the block size the convolutions were prepared
    // with, so a longer run gives what its pieces would give as blocks of their own.
    const int pieceLength = convolutionBlockSize > 0 ? juce::jmin (effectBufferSize, convolutionBlockSize) : effectBufferSize;
    for (int offset = 0; offset < numSamples; offset += pieceLength)
    {
        const int length = juce::jmin (pieceLength, numSamples - offset);
        processEffectPiece (left + offset, right + offset, length,
                            reverbSendLeft != nullptr ? reverbSendLeft + offset : nullptr,
                            reverbSendRight != nullptr ? reverbSendRight + offset : nullptr);
    }
}

void RumloAudioProcessor::processEffectPiece (float* left, float* right, int numSamples,
                                              const float* reverbSendLeft, const float* reverbSendRight)
{
    float* reverbLeft = reverbBuffers[0].get();
    float* reverbRight = reverbBuffers[1].get();
    float* roomLeft = roomBuffers[0].get();
    float* roomRight = roomBuffers[1].get();

    // Reverb of the summed slot sends, in place: afterwards the buffers hold the wet return.
    for (auto [bus, send] : { std::pair (reverbLeft, reverbSendLeft), std::pair (reverbRight, reverbSendRight) })
    {
        if (send != nullptr)
            juce::FloatVectorOperations::copy (bus, send, numSamples);
        else
            juce::FloatVectorOperations::clear (bus, numSamples);
    }
    float* reverbChannels[2] = { reverbLeft, reverbRight };
    reverb.process (reverbChannels, numSamples);

    // High shelf on the dry signal and the reverb return, designed anew whenever its
    // smoother moves, so a moving "Hi Shelf" glides; the shelved dry signal also feeds the room.
    for (int i = 0; i < numSamples; ++i)
    {
        const float shelf = hiShelfRamp.nextValue();
        if (! (shelf == designedShelf))
            designShelf (shelf);

        float shelved[4];
        storeVec4 (shelved, hiShelfFilters.process (makeVec4 (left[i], right[i], reverbLeft[i], reverbRight[i])));
        left[i] = roomLeft[i] = shelved[0];
        right[i] = roomRight[i] = shelved[1];
        reverbLeft[i] = shelved[2];
        reverbRight[i] = shelved[3];
    }

    // Room of the selected type, once the convolutions are prepared; otherwise the
    // room buffers keep the dry copy.
    if (convolutionBlockSize > 0)
    {
        const auto room = juce::jlimit (0, numRoomTypes - 1, roomType.load());
        roomConvolvers[(size_t) room].process (roomLeft, roomRight, numSamples);
    }

    float peakLeft = 0.0f, peakRight = 0.0f;
    for (int i = 0; i < numSamples; ++i)
    {
        const float output = outputVolumeRamp.nextValue();
        const float reverbLevel = 2.0f * reverbLevelRamp.nextValue();
        const float roomLevel = 2.0f * roomLevelRamp.nextValue();
        left[i] = (reverbLevel * reverbLeft[i] + left[i] + roomLevel * roomLeft[i]) * output;
        right[i] = (reverbLevel * reverbRight[i] + right[i] + roomLevel * roomRight[i]) * output;
        peakLeft = juce::jmax (peakLeft, std::abs (left[i]));
        peakRight = juce::jmax (peakRight, std::abs (right[i]));
    }
    raiseMeterPeaks (peakLeft, peakRight);
}

void RumloAudioProcessor::designShelf (float shelf) noexcept
{
    designedShelf = shelf;
    const auto design = juce::IIRCoefficients::makeHighShelf ((double) sampleRate, hiShelfFrequency, (double) hiShelfQ,
                                                              (float) (2.0f * shelf + 0.01));
    hiShelfFilters.setCoefficients (SnappingBiquad4::coefficientsFrom (design.coefficients));
}

// Raises the shared peaks without losing a reset by the editor in between.
void RumloAudioProcessor::raiseMeterPeaks (float peakLeft, float peakRight) noexcept
{
    for (auto [meter, peak] : { std::pair (&meterPeakLeft, peakLeft), std::pair (&meterPeakRight, peakRight) })
        for (auto current = meter->load(); current < peak && ! meter->compare_exchange_weak (current, peak);)
        {
        }
}
