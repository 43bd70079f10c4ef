#pragma once

#include "ui/presets/PMList.h"
#include "ui/presets/ScrollerLookAndFeel.h"

// The viewport of a preset list: vertical scrolling only, a 4-pixel
// scrollbar drawn by ScrollerLookAndFeel. It shows the list without owning it.
class PMScrollableList : public juce::Viewport
{
public:
    PMScrollableList();
    ~PMScrollableList() override;

    void setList (PMList* listToShow);

    // Sizes the list to its rows (at least the visible height less 5) and
    // scrolls to the top, or keeps the scroll position.
    void updateListSize (bool keepPosition);

    // Every resize scrolls the list to its top.
    void resized() override;

private:
    ScrollerLookAndFeel feel;
    PMList* list = nullptr;
};
