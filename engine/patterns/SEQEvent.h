#pragma once

#include <cstdint>

// The six value fields of an event. The same fields, in this order and width,
// form the tail of a pattern blob record and (with the sample offset in place of
// `reserved`) a trigger.
struct SEQEventValues
{
    int32_t sound = 1;      // InstrumentType + 1: the sampler note that plays the event
    float velocity = 103.0f; // 1..127
    float reserved = 0.0f;   // carried unchanged, never interpreted
    float pitch = 1.0f;      // 0.1..1.9999
    float duration = 0.2f;   // 0.2..8
    float gain = 0.75f;      // 0..1
};
static_assert (sizeof (SEQEventValues) == 24, "SEQEventValues is copied as one 24-byte block");

// The ranges of the value fields that the model documents and readers keep.
struct SEQEventLimits
{
    static constexpr float minVelocity = 1.0f, maxVelocity = 127.0f;
    static constexpr float minPitch = 0.1f, maxPitch = 1.9999f;
    static constexpr float minDuration = 0.2f, maxDuration = 8.0f;
    static constexpr float minGain = 0.0f, maxGain = 1.0f;
};

// One event of a step: owned by the step's `events`, linked into the step's
// offset-ordered list. The value fields are inherited so they copy as one block.
struct SEQEvent : SEQEventValues
{
    float offset = 0.0f; // position inside its step in beats, 0 <= offset < 1
    int64_t id = 0;      // unique within its step
    SEQEvent* next = nullptr;
    SEQEvent* previous = nullptr;

    const SEQEventValues& values() const noexcept { return *this; }
    void setValues (const SEQEventValues& v) noexcept { static_cast<SEQEventValues&> (*this) = v; }
};

// One event due in a playback window, as the slot voice consumes it.
struct SEQTrigger
{
    int32_t sound = 0;
    float velocity = 0.0f;
    int32_t sampleOffset = 0; // samples from the window start; may be negative or beyond the window
    float pitch = 0.0f;
    float duration = 0.0f;
    float gain = 0.0f;
};
static_assert (sizeof (SEQTrigger) == 24, "SEQTrigger mirrors SEQEventValues");
