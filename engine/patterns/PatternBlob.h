#pragma once

#include "engine/patterns/SEQPatternData.h"

#include <juce_core/juce_core.h>

// The serialised pattern: a 60-byte header of settings, then one 32-byte record
// per event (step, offset, the six value fields), all little-endian. Only steps
// below the length are written, each in insertion order; ids are not stored.
constexpr size_t patternBlobHeaderSize = 60;
constexpr size_t patternBlobRecordSize = 32;

// Writes the pattern's settings and the events of its steps below `length`,
// one snapshot taken under the pattern's editLock. Safe while playback runs;
// the event lists are copied under the pattern's lock.
juce::MemoryBlock serializePattern (const SEQPatternData& pattern);

// Replaces the pattern's settings and all its events with the blob's, in one
// step under the pattern's lock. A blob shorter than its header is refused
// (false) and leaves the pattern unchanged. Out-of-range settings fall back to
// the defaults, the length is kept in 1..16 and humanise amounts in 0..1;
// records in steps outside the length or with values that are not finite are
// dropped, sounds outside 1..8 follow the instrument, offsets stay in [0, 1)
// and the other values in their ranges (SEQEventLimits).
bool deserializePattern (SEQPatternData& pattern, const juce::MemoryBlock& blob);
bool deserializePattern (SEQPatternData& pattern, const void* data, size_t size);

// True when the data begins with a whole blob header whose settings all lie in
// the ranges this system writes: the three switches 0 or 1, the edit modes,
// instrument, grid, shuffle and sync modes in their tables, the length 1..16
// and the humanise amounts in 0..1. deserializePattern does not ask for it; a
// slot file read from outside must meet it.
bool isPatternHeaderInRange (const void* data, size_t size);
