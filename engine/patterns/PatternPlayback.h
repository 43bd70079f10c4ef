#pragma once

#include "engine/patterns/SEQPatternData.h"

// Playback of a pattern in windows of beats, one per audio block. Window
// positions are not wrapped: step i of a window stands for step i mod length.

// The slack allowed before a window's start when the tempo-rise rule moved it:
// the single-precision 0.0001 beat widened to double.
constexpr double windowStartTolerance = (double) 0.0001f;

// Fills the pattern's `triggers` with the events whose time lies in
// [emitFrom, to) (emitFrom defaults to `from`) and returns their count, at
// most maxTriggersPerWindow. Every event of steps floor(from) to floor(to) is
// visited and draws one random number, emitted or not. Trigger sample offsets
// count from `from`. Holds the pattern's lock for the whole walk.
int collectWindow (SEQPatternData& pattern, double from, double to);
int collectWindow (SEQPatternData& pattern, double from, double to, double emitFrom);

// Takes the window from the current position to `to` (in the position's
// frame): when the tempo rose since the last window (and not on restart) the
// window starts just after the last window's end instead. Stores the rate and
// the window end, wraps `position` to `to` modulo length and collects. Returns
// the trigger count.
int advanceWindowTo (SEQPatternData& pattern, double to, bool restart);

// The window of `numSamples` samples from the current position.
const SEQTrigger* advanceWindow (SEQPatternData& pattern, int numSamples, int& count, bool restart);

// The index, in playback order over steps 0..length-1, of the first event at or
// after `position`; 0 when none lies there.
int currentEventIndex (SEQPatternData& pattern);
