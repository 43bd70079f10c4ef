/*
 * Paints the scrollbar as a rounded track and then a rounded thumb over it, both as wide as the
 * bar, ignoring orientation, hover and press state.
 */
#include "ui/presets/ScrollerLookAndFeel.h"

void ScrollerLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int, int, int width, int height, bool,
                                         int thumbStartPosition, int thumbSize, bool, bool)
{
    g.setColour (juce::Colour (trackColour));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) (height - 2), 2.0f);
    g.setColour (juce::Colour (thumbColour));
    g.fillRoundedRectangle (0.0f, (float) thumbStartPosition, (float) width, (float) (thumbSize - 2), 2.0f);
}
