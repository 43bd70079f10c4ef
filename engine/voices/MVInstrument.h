#pragma once

#include <cstdint>

// Something that plays notes from MIDI-like calls.
class MVInstrument
{
public:
    virtual ~MVInstrument() = default;

    virtual void handleMidi (uint8_t status, uint8_t data1, uint8_t data2, int sampleOffset) = 0;
    virtual void noteOn (int note, int velocity, int delay) = 0;
};
