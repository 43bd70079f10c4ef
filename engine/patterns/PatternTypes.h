#pragma once

#include <cstdint>

// Small enumerations shared by the pattern model, the slot voice, the state
// chunk, slot files and the pattern editor. They are stored as int32 fields in
// the pattern and in its blob, so they stay plain (unscoped) enums.

// The eight instruments. A pattern's events carry sound number instrument + 1.
enum InstrumentType : int32_t
{
    instrumentEgg = 0,
    instrumentShaker,
    instrumentCaxixi,
    instrumentTambourine,
    instrumentOneShot,
    instrumentGhungroos,
    instrumentCalabash,
    instrumentSeeds,
    numInstruments
};

// How a slot's pattern starts.
enum SyncMode : int32_t
{
    syncNone = 0,     // from the note itself
    syncBeat = 1,     // step 0 on the host's beat nearest the note
    syncTimeline = 2, // the host's position modulo the pattern length
    numSyncModes
};

// Which shuffle windows apply.
enum ShuffleMode : int32_t
{
    shuffleEighths = 0,
    shuffleSixteenths = 1,
    numShuffleModes
};

// The pattern editor's grid: off, or 2 to 8 subdivisions per step ("1/8" ... "1/32").
enum GridIndex : int32_t
{
    gridOff = 0,
    grid8,
    grid12,
    grid16,
    grid20,
    grid24,
    grid28,
    grid32,
    numGridIndices
};

// The event value that a vertical drag in the pattern editor changes.
enum EditMode : int32_t
{
    editVelocity = 0,
    editDuration,
    editPitch,
    editGain,
    numEditModes
};

// Fixed sizes of a pattern.
constexpr int numPatternSteps = 16;
constexpr int maxTriggersPerWindow = 256;
constexpr int thumbnailCapacity = 2048;
