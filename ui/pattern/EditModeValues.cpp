/*
 * Holds the per-mode tables behind the pattern editor's values and maps between a value and its
 * normalised height. Each mode or grid lookup first passes a bounds check, so values read from a
 * stored pattern never index past a table. fieldOf and setField share validMode's fallback, so an
 * unknown mode reads and writes velocity.
 */
#include "ui/pattern/EditModeValues.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace EditModeValues
{
namespace
{
// Duration is squared and inverted, so the bottom of the canvas is the longest duration.
constexpr EditModeRange ranges[numEditModes] = {
    { 1.0f, 127.0f, 1.0f, false },   // velocity
    { 0.2f, 8.0f, 2.0f, true },      // duration
    { 0.1f, 1.9999f, 1.0f, false },  // pitch
    { 0.0f, 1.0f, 1.0f, false },     // gain
};

constexpr float defaults[numEditModes] = { 103.0f, 0.2f, 1.0f, 0.75f };

// Indexed by grid choice: grid 0 is off, grid 1 splits each step in 2.
constexpr int subdivisions[numGridIndices] = { 0, 2, 3, 4, 5, 6, 7, 8 };
} // namespace

int validMode (int mode) noexcept
{
    return juce::isPositiveAndBelow (mode, (int) numEditModes) ? mode : (int) editVelocity;
}

const EditModeRange& rangeOf (int mode) noexcept
{
    return ranges[validMode (mode)];
}

float defaultValue (int mode) noexcept
{
    return defaults[validMode (mode)];
}

int gridSubdivisions (int grid) noexcept
{
    return juce::isPositiveAndBelow (grid, (int) numGridIndices) ? subdivisions[grid] : 0;
}

bool hasAccentLayer (int instrument) noexcept
{
    return instrument == instrumentCaxixi || instrument == instrumentTambourine || instrument == instrumentGhungroos;
}

float valueFromNormalized (float t, int mode) noexcept
{
    const auto& r = rangeOf (mode);
    // A non-finite height counts as 0 before the flip, so for duration it maps to the maximum.
    t = std::isfinite (t) ? juce::jlimit (0.0f, 1.0f, t) : 0.0f;
    if (r.inverted)
        t = 1.0f - t;

    // Duration at t = 0.5: flipped to 0.5, squared to 0.25, giving 0.25 x 7.8 + 0.2 = 2.15;
    // normalizedFromValue turns this back into 0.5.
    const float value = std::pow (t, r.exponent) * (r.maximum - r.minimum) + r.minimum;
    return juce::jlimit (r.minimum, r.maximum, value);
}

float normalizedFromValue (float value, int mode) noexcept
{
    const auto& r = rangeOf (mode);
    value = std::isfinite (value) ? juce::jlimit (r.minimum, r.maximum, value) : r.minimum;
    const float n = std::pow ((value - r.minimum) / (r.maximum - r.minimum), 1.0f / r.exponent);
    return r.inverted ? 1.0f - n : n;
}

float quantizeVelocity (float velocity, bool accentLayer) noexcept
{
    const int levels = accentLayer ? numVelocityLevels : numVelocityLevels - 1;

    for (int i = 0; i < levels; ++i)
    {
        // With accents, anything above 119 goes straight to the accent level 127.
        if (accentLayer && velocity > 119.0f)
            return velocityLevels[numVelocityLevels - 1];
        // Each level takes raw values below it plus 7: 30 is not below 23 + 7, so it moves on and
        // lands on 39.
        if (velocity < velocityLevels[i] + 7.0f)
            return velocityLevels[i];
    }

    // Values past every boundary land on the top level counted: 127 without accents becomes 119.
    return velocityLevels[levels - 1];
}

float fieldOf (const SEQEventValues& values, int mode) noexcept
{
    switch (validMode (mode))
    {
        case editDuration: return values.duration;
        case editPitch:    return values.pitch;
        case editGain:     return values.gain;
        default:           return values.velocity;
    }
}

void setField (SEQEventValues& values, int mode, float value) noexcept
{
    switch (validMode (mode))
    {
        case editDuration: values.duration = value; break;
        case editPitch:    values.pitch = value; break;
        case editGain:     values.gain = value; break;
        default:           values.velocity = value; break;
    }
}
} // namespace EditModeValues
