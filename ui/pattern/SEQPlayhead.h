#pragma once

#include "engine/patterns/SEQPatternData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The thin strip under a pattern canvas: while the slot plays, a bar grows
// from the left edge of the drawing area to the position being heard.
class SEQPlayhead : public juce::Component
{
public:
    explicit SEQPlayhead (SEQPatternData& patternToShow);

    // Reads the pattern's playing state and position; repaints only when the
    // bar changes by a pixel. Returns whether it asked for a repaint.
    bool update();

    // The heard part of a pattern of `length` steps whose read position `position`
    // (beats) runs `lookAheadBeats` ahead of what is heard: 0 <= fraction < 1.
    static double heardFraction (int length, double position, double lookAheadBeats) noexcept;

    void paint (juce::Graphics& g) override;

    float fraction = 0.0f;
    bool playing = false;
    SEQPatternData* pattern = nullptr;

private:
    int barWidth() const noexcept;

    int shownBarWidth = 0; // width of the bar last asked to be drawn, 0 when none
};
