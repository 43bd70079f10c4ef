#pragma once

#include "engine/samples/MVArchive.h"

#include <juce_core/juce_core.h>

#include <vector>

// Measures of one archived sample, for the describe command and the library tests.
struct SampleStats
{
    uint32_t frames = 0;
    uint32_t peakFrame = 0;   // from the metadata entry
    uint32_t loudestFrame = 0; // where the decoded peak really is
    double peak = 0;          // linear
    double rms = 0;           // over the whole sample, linear
    double centroidHz = 0;    // power-weighted spectral centroid
};

namespace SampleAnalysis
{
// Finds, checks and decodes the pair; false when it is missing or unusable.
bool analyse (const MVArchive& archive, const juce::String& packedName, const juce::String& metadataName, SampleStats& stats);

double toDecibels (double linear);
} // namespace SampleAnalysis
