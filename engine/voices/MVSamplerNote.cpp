#include "engine/voices/MVSamplerNote.h"

#include <cstdlib>

bool MVSamplerNote::addSample (int velocity, MVSample* sample)
{
    if (velocity < 0 || velocity >= numVelocities || sample == nullptr)
        return false;

    if (lists == nullptr)
        lists = std::make_unique<VelocityLists>();

    auto& used = lists->counts[(size_t) velocity];
    if (used >= maxSamplesPerVelocity)
        return false;

    lists->samples[(size_t) velocity][(size_t) used++] = sample;
    return true;
}

MVSample* MVSamplerNote::pick (int velocity)
{
    const int n = count (velocity);
    if (n == 0)
        return nullptr;

    int index = 0;
    if (mode == static_cast<int32_t> (RoundRobinMode::Cycle))
    {
        if (rrCounter >= n || rrCounter < 0)
            rrCounter = 0;
        index = rrCounter++;
    }
    else if (mode == static_cast<int32_t> (RoundRobinMode::Next))
    {
        index = (lists->lastIndex[(size_t) velocity] + 1) % n;
    }
    else
    {
        index = std::rand() % n;
        if (index == lists->lastIndex[(size_t) velocity])
            index = (index + 1) % n;
    }

    lists->lastIndex[(size_t) velocity] = index;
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
