/*
 * Helpers for pattern tests that read a step's linked event list and its owning container, check
 * that the two agree, and build event values with a given gain and sound.
 */
#pragma once

#include "engine/patterns/SEQPatternData.h"

#include <gtest/gtest.h>

#include <vector>

namespace patterntest
{
inline std::vector<int64_t> listIds (const SEQStep& step)
{
    std::vector<int64_t> ids;
    for (auto* e = step.first; e != nullptr; e = e->next)
        ids.push_back (e->id);
    return ids;
}

inline std::vector<int64_t> ownedIds (const SEQStep& step)
{
    // Ids in the owning container's order, which need not match the list order.
    std::vector<int64_t> ids;
    for (auto* e : step.events)
        ids.push_back (e->id);
    return ids;
}

// The list holds exactly the owned events, in offset order, with consistent back links.
inline void expectConsistent (const SEQStep& step)
{
    // Comparing the number of linked events with the owned count catches events that are owned but
    // not linked.
    int linked = 0;
    const SEQEvent* previous = nullptr;
    for (auto* e = step.first; e != nullptr; e = e->next)
    {
        EXPECT_EQ (e->previous, previous);
        EXPECT_TRUE (step.events.contains (e));
        if (previous != nullptr)
        {
            // Equal offsets are allowed; only a decrease fails.
            EXPECT_LE (previous->offset, e->offset);
        }
        previous = e;
        ++linked;
    }
    EXPECT_EQ (linked, step.events.size());
}

inline SEQEventValues valuesWithGain (float gain, int sound = 1)
{
    // Only sound and gain are set; every other field keeps the SEQEventValues defaults.
    SEQEventValues values;
    values.sound = sound;
    values.gain = gain;
    return values;
}
} // namespace patterntest
