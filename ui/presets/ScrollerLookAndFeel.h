#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The preset lists' scrollbar: a grey track with a light thumb, always drawn
// upright at the bar's own origin, without hover or press looks.
class ScrollerLookAndFeel : public juce::LookAndFeel_V4
{
public:
    static constexpr juce::uint32 trackColour = 0xff4e4e4e;
    static constexpr juce::uint32 thumbColour = 0xffcccccc;

    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                        bool isMouseDown) override;
};
