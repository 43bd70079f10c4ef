/*
 * Keeps one font set for the process behind a plain count of editors. acquire counts up and builds
 * the set on first use; release counts down and destroys it at zero.
 */
#include "ui/kit/SharedTypefaceSet.h"

#include <memory>

namespace
{
std::unique_ptr<SharedTypefaceSet> sharedSet;
int userCount = 0;
}

SharedTypefaceSet::SharedTypefaceSet (juce::Font firstFont, juce::Font secondFont, juce::Font thirdFont)
    : first (std::move (firstFont)), second (std::move (secondFont)), third (std::move (thirdFont))
{
}

SharedTypefaceSet* SharedTypefaceSet::acquire (juce::Font first, juce::Font second, juce::Font third)
{
    ++userCount;

    if (sharedSet == nullptr)
        sharedSet.reset (new SharedTypefaceSet (std::move (first), std::move (second), std::move (third)));

    return sharedSet.get();
}

void SharedTypefaceSet::release()
{
    // The count never goes below zero, so an unmatched release leaves it at zero.
    if (userCount > 0)
        --userCount;

    if (userCount == 0)
        sharedSet.reset();
}

SharedTypefaceSet* SharedTypefaceSet::get()
{
    return sharedSet.get();
}

int SharedTypefaceSet::getUserCount()
{
    return userCount;
}

juce::Font firstFaceAtHeight (float height)
{
    if (auto* set = SharedTypefaceSet::get())
    {
        // The height stays on the shared Font until the next caller changes it; the caller gets
        // its own copy.
        set->first.setHeight (height);
        return set->first;
    }

    return juce::Font (height);
}
