#pragma once

#include "engine/samples/MVSample.h"

#include <array>
#include <cstdint>
#include <memory>

// How a note chooses among the samples of one velocity.
enum class RoundRobinMode : int32_t
{
    Next = 0,   // the one after the last chosen
    Random = 1, // random, never the last chosen again
    Cycle = 2   // one counter per note, shared by all velocities
};

// The samples of one sampler note, listed per velocity.
struct MVSampleLists
{
    static constexpr int numVelocities = 128;
    static constexpr int maxSamplesPerVelocity = 40;

    // Appends a sample to a velocity's list; false when the velocity is outside
    // 0..127 or its list is full.
    bool add (int velocity, MVSample* sample);

    std::array<std::array<MVSample*, maxSamplesPerVelocity>, numVelocities> samples {};
    std::array<int32_t, numVelocities> counts {};
};

// One sampler note: its sample lists and the round-robin choice among them. The
// lists are the note's own, or read-only ones that the samplers of every instance
// share; adding a sample to shared lists first gives the note its own copy.
class MVSamplerNote
{
public:
    static constexpr int numVelocities = MVSampleLists::numVelocities;
    static constexpr int maxSamplesPerVelocity = MVSampleLists::maxSamplesPerVelocity;

    // Plays from lists owned elsewhere, which outlive this note (nullptr: none).
    void useSharedLists (const MVSampleLists* shared);

    // Appends a sample to a velocity's list; false when the velocity is outside
    // 0..127 or its list is full.
    bool addSample (int velocity, MVSample* sample);

    // The next sample for a velocity by the note's mode, or nullptr when it has none.
    MVSample* pick (int velocity);

    int count (int velocity) const noexcept;
    MVSample* sampleAt (int velocity, int index) const noexcept;

    int32_t rrCounter = 0;
    int32_t mode = static_cast<int32_t> (RoundRobinMode::Random);

private:
    // Only the few notes that hold samples pay for the lists and the last choices.
    const MVSampleLists* lists = nullptr;
    std::unique_ptr<MVSampleLists> ownLists;
    std::unique_ptr<std::array<int32_t, numVelocities>> lastIndex;
};
