#pragma once

#include "resources/ResourceTable.h"
#include "engine/state/StateChunk.h"

// The parameter values a new instance starts with when no factory "Default"
// preset is installed: those of the embedded default state.
inline std::array<float, numHostParams> startUpParameterValues()
{
    int size = 0;
    const auto* data = findResource ("default_rumlo", size);
    const auto chunk = StateChunk::parse (data, (size_t) juce::jmax (0, size));
    if (chunk)
        return chunk->sanitised().parameters;

    std::array<float, numHostParams> defaults {};
    for (size_t i = 0; i < defaults.size(); ++i)
        defaults[i] = hostParamSpecs()[i].normalisedDefault();
    return defaults;
}
