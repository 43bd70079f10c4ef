#pragma once

#include <juce_core/juce_core.h>

// The texts the value overlay shows for the host parameters, made from the
// value in units. All number formatting is our own: rounding is half up on the
// magnitude, so the texts do not depend on how juce::String rounds doubles.

// Display text of host parameter `parameterIndex` at value `units`; empty for a
// negative index. Indices from 5 on are slot parameters, 11 per slot.
juce::String formatParameterValue (int parameterIndex, float units);

// -100 at or below 0.00001, else 20 log10 g.
float gainToDecibels (float gain) noexcept;

// A level in dB limited to `cap`: "-inf dB" below -99.99, one decimal down to
// -10, two above.
juce::String decibelText (float levelDb, float cap);

// `value` with exactly `decimals` digits after the point: the magnitude times
// 10^decimals plus 0.5, truncated; a minus sign for any value below zero.
juce::String fixedDecimals (double value, int decimals);
