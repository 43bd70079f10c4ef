#pragma once

#include "engine/patterns/PatternTypes.h"
#include "engine/patterns/SEQEvent.h"

// How the pattern editor shows and changes an event's values: each edit mode's
// range and its mapping to a normalised height (0 at the bottom of the canvas,
// 1 at the top), the values of new and reset events, the velocity levels and
// the grid's subdivisions. Every lookup takes a value that may come from a
// stored pattern and stays inside its table.
struct EditModeRange
{
    float minimum;
    float maximum;
    float exponent;
    bool inverted; // drawn upside down: the minimum fills the whole height
};

namespace EditModeValues
{
constexpr int numVelocityLevels = 9;
constexpr float velocityLevels[numVelocityLevels] = { 7, 23, 39, 55, 71, 87, 103, 119, 127 };

// A stored edit mode brought into the table (velocity for anything unknown).
int validMode (int mode) noexcept;

const EditModeRange& rangeOf (int mode) noexcept;

// The value of a new event's and a reset's field in this mode.
float defaultValue (int mode) noexcept;

// Subdivisions per step of a grid (0 for "Off" and for anything outside the table).
int gridSubdivisions (int grid) noexcept;

// Caxixi, tambourine and ghungroos have a velocity layer of accents (127).
bool hasAccentLayer (int instrument) noexcept;

float valueFromNormalized (float t, int mode) noexcept;
float normalizedFromValue (float value, int mode) noexcept;

// The velocity level a raw velocity falls on: 8 levels, or 9 with accents.
float quantizeVelocity (float velocity, bool accentLayer) noexcept;

// The field of an event that a mode edits.
float fieldOf (const SEQEventValues& values, int mode) noexcept;
void setField (SEQEventValues& values, int mode, float value) noexcept;
} // namespace EditModeValues
