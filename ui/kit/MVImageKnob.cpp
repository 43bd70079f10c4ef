/*
 * Turns vertical mouse movement into value changes, clamped and reported through
 * reportDraggedValue. paint rotates the face picture by the angle for the value. setValue skips
 * equal values, so repeated syncs don't repaint.
 */
#include "ui/kit/MVImageKnob.h"

#include "ui/kit/KitImages.h"

namespace
{
// Knobs turn slower than faders move: the full range takes about 133 pixels.
constexpr float dragSensitivity = 0.45f;
}

void MVImageKnob::setup (int index, const char* imageName, MVUICallback* newCallback)
{
    parameterIndex = index;
    callback = newCallback;
    frontImage = loadImage (imageName);
}

float MVImageKnob::angleForValue (float v)
{
    // Example: 0.5 gives 0.75π − 0.75π = 0, which leaves the face upright.
    return (float) ((double) v * juce::MathConstants<double>::pi * 1.5 - 2.356194490192345);
}

void MVImageKnob::setValue (float v, bool repaintNow)
{
    if (v == value)
        return;

    value = v;

    if (repaintNow)
        repaint();
}

void MVImageKnob::setValueAndRepaint (float v) { setValue (v, true); }
void MVImageKnob::setValueDirect (float v) { setValue (v, true); }

void MVImageKnob::mouseDrag (const juce::MouseEvent& e)
{
    // Drags only count inside a gesture opened by this control's press.
    if (! isEnabled() || ! isInGesture())
        return;

    const auto position = e.getPosition();
    // Moving down gives a positive d, which lowers the value. On a 100-pixel knob, 10 pixels up
    // adds 4.5/100 = 0.045, or 0.0045 with Alt.
    float d = (float) (position.y - lastMouseY) * dragSensitivity;

    if (e.mods.isAltDown())
        d *= 0.1f;

    // The last position is updated every step, so each delta is measured from the previous event
    // and not from the press.
    lastMouseX = position.x;
    lastMouseY = position.y;
    value -= d / juce::jmax (minimumDragTravel, (float) getHeight());
    reportDraggedValue();
}

void MVImageKnob::paint (juce::Graphics& g)
{
    drawImageToWidth (g, frontImage, getLocalBounds().toFloat(), 1.0f, angleForValue (value));
}
