/*
 * Keeps per-velocity sample lists for one note and round-robin picks among them. A note reads
 * shared lists until addSample first runs, which copies them into the note's own and appends
 * there. Both paths also create lastIndex, so pick can dereference it whenever count is nonzero.
 */
#include "engine/voices/MVSamplerNote.h"

#include <cstdlib>

bool MVSampleLists::add (int velocity, MVSample* sample)
{
    if (velocity < 0 || velocity >= numVelocities || sample == nullptr)
        return false;

    auto& used = counts[(size_t) velocity];
    if (used >= maxSamplesPerVelocity)
        return false;

    samples[(size_t) velocity][(size_t) used++] = sample;
    return true;
}

void MVSamplerNote::useSharedLists (const MVSampleLists* shared)
{
    // Dropping any copy of its own means a later addSample copies these shared lists afresh.
    ownLists.reset();
    lists = shared;
    if (lists != nullptr && lastIndex == nullptr)
        lastIndex = std::make_unique<std::array<int32_t, numVelocities>>();
}

bool MVSamplerNote::addSample (int velocity, MVSample* sample)
{
    if (velocity < 0 || velocity >= numVelocities || sample == nullptr)
        return false;

    if (ownLists == nullptr)
    {
        // Copies the shared lists' pointer tables, so earlier samples stay and the shared lists
        // are never written.
        ownLists = lists != nullptr ? std::make_unique<MVSampleLists> (*lists) : std::make_unique<MVSampleLists>();
        lists = ownLists.get();
        if (lastIndex == nullptr)
            lastIndex = std::make_unique<std::array<int32_t, numVelocities>>();
    }
    return ownLists->add (velocity, sample);
}

MVSample* MVSamplerNote::pick (int velocity)
{
    const int n = count (velocity);
    if (n == 0)
        return nullptr;

    auto& last = (*lastIndex)[(size_t) velocity];
    int index = 0;
    if (mode == static_cast<int32_t> (RoundRobinMode::Cycle))
    {
        // One counter serves all velocities, so it can exceed a shorter list: with 2 samples and
        // rrCounter 5 it restarts at 0.
        if (rrCounter >= n || rrCounter < 0)
            rrCounter = 0;
        index = rrCounter++;
    }
    else if (mode == static_cast<int32_t> (RoundRobinMode::Next))
    {
        // lastIndex starts zeroed, so the first Next pick among 3 samples returns index 1.
        index = (last + 1) % n;
    }
    else
    {
        index = std::rand() % n;
        // With one sample this wraps back to 0, the only choice.
        if (index == last)
            index = (index + 1) % n;
    }

    last = index;
    return lists->samples[(size_t) velocity][(size_t) index];
}

int MVSamplerNote::count (int velocity) const noexcept
{
    if (lists == nullptr || velocity < 0 || velocity >= numVelocities)
        return 0;
    return lists->counts[(size_t) velocity];
}

MVSample* MVSamplerNote::sampleAt (int velocity, int index) const noexcept
{
    if (index < 0 || index >= count (velocity))
        return nullptr;
    return lists->samples[(size_t) velocity][(size_t) index];
}
