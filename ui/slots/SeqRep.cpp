/*
 * Draws a pattern thumbnail from data pushed in by its owner. setData turns step positions into
 * 0..1 fractions and velocities into opacities. setPosition, called every tick, moves a play line
 * and repaints only the one-pixel columns it leaves and enters. Mouse handlers track hover and
 * report a click released inside to the delegate.
 */
#include "ui/slots/SeqRep.h"

#include "ui/kit/MVButton.h"

#include <cmath>

float SeqRep::alphaForVelocity (float velocity) noexcept
{
    // Velocity 0 gives 0.2, 64 about 0.49, and 127 gives 1.
    return std::pow (velocity / 127.0f, 1.5f) * 0.8f + 0.2f;
}

void SeqRep::setData (const float* positionsInSteps, const float* velocities, int count, int length)
{
    // The count is clamped to 0..capacity.
    eventCount = juce::jlimit (0, capacity, count);
    // A length below 1 counts as 1 to avoid dividing by zero. Position 8 in 16 steps becomes 0.5.
    const float steps = (float) juce::jmax (1, length);

    for (int i = 0; i < eventCount; ++i)
    {
        positions[(size_t) i] = positionsInSteps[i] / steps;
        alphas[(size_t) i] = alphaForVelocity (velocities[i]);
    }

    repaint();
}

void SeqRep::setPosition (bool isPlaying, float x)
{
    const bool wasPlaying = playing;
    const float previous = playPosition;
    playing = isPlaying;

    if (playing)
    {
        // A changed position records how far it advanced, and a jump backwards records 0. Ticks at
        // 0.25 and then 0.30 set the step to 0.05, so a repeat of 0.30 is shown at 0.35.
        if (x != playPosition)
            positionStep = juce::jmax (0.0f, x - playPosition);
        else
            x += positionStep;
    }

    playPosition = x;

    // Only the line moves: repaint the column it leaves and the one it takes.
    if (wasPlaying)
        repaintPlayLine (previous);
    if (playing)
        repaintPlayLine (playPosition);
}

int SeqRep::playLineX (float position) const noexcept
{
    // Fractions truncate to whole pixels: 0.5 of 101 pixels is x = 50.
    return (int) ((float) getWidth() * position);
}

void SeqRep::repaintPlayLine (float position)
{
    repaint (playLineX (position), 0, 1, getHeight());
}

void SeqRep::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void SeqRep::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void SeqRep::mouseDown (const juce::MouseEvent&)
{
    repaint();
}

void SeqRep::mouseUp (const juce::MouseEvent& e)
{
    repaint();

    // A press that is dragged off and released outside does not count as a click.
    if (releasedInside (*this, e.getPosition()) && delegate != nullptr)
        delegate->seqRepClicked();
}

void SeqRep::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();

    if (hover)
    {
        g.setColour (juce::Colour (0x3cfdf167));
        g.drawRoundedRectangle (getLocalBounds().toFloat(), 6.0f, 2.0f);
    }

    if (playing && h - 4 > 3)
    {
        g.setColour (juce::Colour (0xfffdf167));
        g.fillRect (playLineX (playPosition), 3, 1, h - 7);
    }

    const float top = (float) h * 0.35f;
    const float bottom = (float) h * 0.65f;
    if (! (bottom > top))
        return;

    const auto grey = juce::Colour::fromFloatRGBA (0.8f, 0.8f, 0.8f, 1.0f);
    for (int i = 0; i < eventCount; ++i)
    {
        // Marks use the width less 6 pixels, starting 3 in, and each one gets a second column at
        // half its opacity.
        const int x = (int) ((float) (w - 6) * positions[(size_t) i]);
        const float alpha = alphas[(size_t) i];
        g.setColour (grey.withAlpha (alpha));
        g.drawVerticalLine (x + 3, top, bottom);
        g.setColour (grey.withAlpha (alpha * 0.5f));
        g.drawVerticalLine (x + 4, top, bottom);
    }
}
