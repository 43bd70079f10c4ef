#pragma once

#include "engine/patterns/PatternTypes.h"

#include <cstdint>
#include <vector>

// Our own physically informed percussion models (particles colliding inside a
// shell, excited resonances, bells, membranes). Every sample is a pure function
// of its request, so the library comes out the same on every build.
namespace PercussionSynthesis
{
constexpr double sampleRate = 44100.0;

struct Request
{
    InstrumentType instrument;
    int band;     // 1..8 (soft to hard), 0 = accent
    int instance; // 1-based round-robin instance
};

// One mono sample at 44.1 kHz, normalised to the band's level, tail trimmed.
std::vector<float> render (const Request& request);
} // namespace PercussionSynthesis
