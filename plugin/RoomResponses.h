#pragma once

#include "engine/dsp/ConvolutionKernel.h"

#include <memory>

// The impulse responses of the room types, ready to convolve at a sample rate.
// Each is read, resampled and transformed once per process and rate, and shared by
// every instance playing at that rate for as long as one of them holds it.
class RoomResponses
{
public:
    static constexpr int numRoomTypes = 4;

    // Safe from any thread but the audio thread (it may build the response).
    static std::shared_ptr<const ConvolutionKernel> get (int roomType, double sampleRate);

    // The room's response at the rate: its resource's channels resampled from the file's
    // rate, scaled to an energy of 1/64 in its louder channel. A single pass-through
    // sample when the resource is missing or unreadable.
    static juce::AudioBuffer<float> readImpulseResponse (int roomType, double sampleRate);
};
