#include "ui/pattern/SEQPlayhead.h"

#include "engine/voices/ShakerVoice.h"

#include <cmath>

SEQPlayhead::SEQPlayhead (SEQPatternData& patternToShow)
    : pattern (&patternToShow)
{
    setInterceptsMouseClicks (false, false);
}

double SEQPlayhead::heardFraction (int length, double position, double lookAheadBeats) noexcept
{
    const double steps = (double) juce::jlimit (1, numPatternSteps, length);
    double heard = std::fmod (steps + position - lookAheadBeats, steps);

    // At high tempo a short pattern's look-ahead exceeds its length: wrap back in.
    if (heard < 0.0)
        heard += steps;
    if (! (heard >= 0.0 && heard < steps))
        heard = 0.0;

    return heard / steps;
}

bool SEQPlayhead::update()
{
    playing = pattern->playing;
    const double lookAheadBeats = (double) pattern->tempo / 60.0 * (double) lookAheadSeconds;
    fraction = (float) heardFraction (pattern->length, pattern->position, lookAheadBeats);

    // Twelve strips are polled every 16 ms whether shown or not: repaint only
    // when the bar moved by a pixel, appeared or vanished (a hidden strip's
    // repaint goes no further than its hidden parent).
    const int width = playing ? barWidth() : 0;
    if (width == shownBarWidth)
        return false;

    shownBarWidth = width;
    repaint();
    return true;
}

int SEQPlayhead::barWidth() const noexcept
{
    // One more than the truncated width, so a bar of width 0 still counts as shown.
    return 1 + (int) ((float) (getWidth() - 30) * fraction);
}

void SEQPlayhead::paint (juce::Graphics& g)
{
    if (! playing)
        return;

    const float width = (float) (getWidth() - 30) * fraction;
    if (width <= 0.0f)
        return;

    g.setColour (juce::Colour ((juce::uint8) 253, (juce::uint8) 241, (juce::uint8) 103));
    g.fillRect (15.0f, 0.0f, width, (float) getHeight());
}
