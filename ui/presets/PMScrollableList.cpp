/*
 * Shows a PMList in a viewport that scrolls only vertically and sizes the list to its row count.
 * The list stays owned elsewhere, and the thin scrollbar is drawn with the viewport's own
 * ScrollerLookAndFeel.
 */
#include "ui/presets/PMScrollableList.h"

PMScrollableList::PMScrollableList() : juce::Viewport (juce::String()) {}

PMScrollableList::~PMScrollableList()
{
    // The scrollbar belongs to the base Viewport, which outlives the feel member, so it must stop
    // using feel before feel is destroyed.
    getVerticalScrollBar().setLookAndFeel (nullptr);
}

void PMScrollableList::setList (PMList* listToShow)
{
    setScrollBarsShown (true, false, false, false);
    setScrollBarThickness (4);
    list = listToShow;
    setViewedComponent (list, false);
    getVerticalScrollBar().setLookAndFeel (&feel);

    // On the lists' own look, not on juce's default one that every other
    // component of the process shares.
    feel.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0x00000000));
    feel.setColour (juce::ScrollBar::trackColourId, juce::Colour (ScrollerLookAndFeel::trackColour));
    feel.setColour (juce::ScrollBar::thumbColourId, juce::Colour (ScrollerLookAndFeel::thumbColour));
}

void PMScrollableList::updateListSize (bool keepPosition)
{
    if (list == nullptr)
        return;

    // Read before setBounds, which can clamp the view position.
    const int position = getViewPositionY();
    const auto height = juce::jmax ((float) getMaximumVisibleHeight() - 5.0f,
                                    (float) PMList::rowHeight * (float) list->getNumItems());
    list->setBounds (0, 0, getWidth() - 8, (int) height);
    setViewPosition (0, keepPosition ? position : 0);
}

void PMScrollableList::resized()
{
    juce::Viewport::resized();
    updateListSize (false);
}
