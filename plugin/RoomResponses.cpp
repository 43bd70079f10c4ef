/*
 * Loads each room type's impulse response from the embedded resources, resamples it to the
 * requested rate and normalises it. Built kernels are cached per room type and rate. get holds a
 * process-wide mutex and keeps only weak references, so a kernel lives while some caller holds it
 * and is rebuilt on the next get after all let go. If the resource can't be found or decoded, the
 * response is a one-sample pass-through.
 */
#include "plugin/RoomResponses.h"

#include "resources/ResourceTable.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <map>
#include <mutex>
#include <numeric>

namespace
{
// In room-type order.
constexpr const char* roomImpulseResources[RoomResponses::numRoomTypes] = {
    "bright_room_wav", "large_room_wav", "studio_wav", "small_booth_wav"
};

// A single unit sample, so convolving with it leaves the signal unchanged.
juce::AudioBuffer<float> passThrough()
{
    juce::AudioBuffer<float> result (1, 1);
    result.setSample (0, 0, 1.0f);
    return result;
}

juce::AudioBuffer<float> resampled (const juce::AudioBuffer<float>& buffer, double sourceRate, double targetRate)
{
    // Only exactly equal rates skip resampling and return a copy.
    if (sourceRate == targetRate)
        return buffer;

    // The ratio is source over target: a 44100 Hz file played at 48000 Hz gives 0.91875, and 44100
    // samples become 48000.
    const auto factorReading = sourceRate / targetRate;
    // MemoryAudioSource takes a non-const buffer, hence the local copy.
    juce::AudioBuffer<float> original = buffer;
    juce::MemoryAudioSource memorySource (original, false);
    juce::ResamplingAudioSource resamplingSource (&memorySource, false, buffer.getNumChannels());

    // At least one output sample, even for a very short file.
    const auto finalSize = juce::roundToInt (juce::jmax (1.0, buffer.getNumSamples() / factorReading));
    resamplingSource.setResamplingRatio (factorReading);
    resamplingSource.prepareToPlay (finalSize, sourceRate);

    juce::AudioBuffer<float> result (buffer.getNumChannels(), finalSize);
    resamplingSource.getNextAudioBlock ({ &result, 0, result.getNumSamples() });
    return result;
}

void normalise (juce::AudioBuffer<float>& buffer)
{
    const int numSamples = buffer.getNumSamples();
    float loudest = 0.0f;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        const float* samples = buffer.getReadPointer (channel);
        loudest = juce::jmax (loudest, std::accumulate (samples, samples + numSamples, 0.0f,
                                                        [] (float sum, float sample) { return sum + sample * sample; }));
    }
    // Near-silent responses are left unscaled rather than blown up.
    if (loudest < 1e-8f)
        return;
    // Every channel gets one shared factor, chosen so the channel with the most energy (sum of
    // squares) ends at 1/64. An energy of 4 gives a factor of 0.125 / 2 = 0.0625, and 4 * 0.0625 *
    // 0.0625 = 1/64.
    const float factor = 0.125f / std::sqrt (loudest);
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        juce::FloatVectorOperations::multiply (buffer.getWritePointer (channel), factor, numSamples);
}
} // namespace

juce::AudioBuffer<float> RoomResponses::readImpulseResponse (int roomType, double sampleRate)
{
    int size = 0;
    // An out-of-range room type is clamped to the nearest valid one.
    const char* data = findResource (roomImpulseResources[juce::jlimit (0, numRoomTypes - 1, roomType)], size);
    if (data == nullptr || size <= 0)
        return passThrough();

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (
        formats.createReaderFor (std::make_unique<juce::MemoryInputStream> (data, (size_t) size, false)));
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->sampleRate <= 0.0)
        return passThrough();

    // Only the file's first two channels are read, and a file with no channel count still gets
    // one.
    juce::AudioBuffer<float> file (juce::jlimit (1, 2, (int) reader->numChannels), (int) reader->lengthInSamples);
    reader->read (file.getArrayOfWritePointers(), file.getNumChannels(), 0, file.getNumSamples());

    auto response = resampled (file, reader->sampleRate, sampleRate);
    normalise (response);
    return response;
}

std::shared_ptr<const ConvolutionKernel> RoomResponses::get (int roomType, double sampleRate)
{
    static std::mutex lock;
    static std::map<std::pair<int, double>, std::weak_ptr<const ConvolutionKernel>> built;

    const std::lock_guard<std::mutex> guard (lock);
    // The map's operator[] adds an empty entry on first use; its lock returns null, which triggers
    // the build.
    auto& entry = built[{ roomType, sampleRate }];
    auto response = entry.lock();
    if (response == nullptr)
    {
        // Built while the mutex is held, so a second caller asking for the same room and rate
        // waits instead of building it again.
        response = std::make_shared<const ConvolutionKernel> (readImpulseResponse (roomType, sampleRate));
        entry = response;
    }
    return response;
}
