/*
 * Implements the base control's value, gesture and mouse handling. The setters all lead to
 * setValue, which stores without clamping or reporting. Input paths report to the callback: a
 * press calls beginGesture then controlDragStarted, and the release calls them back in reverse
 * order. A subclass's mouseDrag reads lastMouseX/lastMouseY, moves `value` and ends each step with
 * reportDraggedValue. The double-click and the wheel each report on their own.
 */
#include "ui/kit/EComponent.h"

void EComponent::setCallback (MVUICallback* newCallback) { callback = newCallback; }

void EComponent::setValue (float v, bool repaintNow)
{
    // No clamping and no callback here; only paths driven by input report values.
    value = v;

    if (repaintNow)
        repaint();
}

void EComponent::setValueAndRepaint (float v) { setValue (v, true); }
// In the base class the spare queries answer false and the spare hooks do nothing.
bool EComponent::spareQuery1() { return false; }
bool EComponent::spareQuery2() { return false; }
float EComponent::getValue() { return value; }
void EComponent::setParameterIndex (int index) { parameterIndex = index; }
int EComponent::getParameterIndex() { return parameterIndex; }
float EComponent::getCurrentValue() { return getValue(); }
void EComponent::setValueDirect (float v) { setValueAndRepaint (v); }
void EComponent::spareHook1() {}
void EComponent::spareHook2() {}

bool EComponent::syncFromCallback (bool notify)
{
    if (callback == nullptr)
        return false;

    const float v = callback->getParameterValue (parameterIndex);

    if (v == value)   // a NaN on either side compares unequal
        return false;

    // Virtual, so a subclass's setValue decides how the value is stored and repainted.
    setValueAndRepaint (v);

    if (notify)
        callback->controlValueChanged (this, parameterIndex, value);

    return true;
}

void EComponent::mouseEnter (const juce::MouseEvent&)
{
    if (callback != nullptr)
        callback->controlMouseEnter (this, parameterIndex);

    repaint();
}

void EComponent::mouseExit (const juce::MouseEvent&)
{
    if (callback != nullptr)
        callback->controlMouseExit (this, parameterIndex);

    repaint();
}

void EComponent::mouseDown (const juce::MouseEvent& e)
{
    // A second press while a gesture is open is ignored, so each beginGesture has exactly one
    // matching endGesture.
    if (! isEnabled() || gestureOpen)
        return;

    // The press position becomes the starting point for the subclass's first drag delta.
    lastMouseX = juce::roundToInt (e.position.x);
    lastMouseY = juce::roundToInt (e.position.y);
    gestureOpen = true;

    if (callback != nullptr)
    {
        callback->beginGesture (this, parameterIndex);
        callback->controlDragStarted (this, parameterIndex);
    }
}

void EComponent::mouseUp (const juce::MouseEvent&)
{
    // Closes the gesture the press opened, whatever the enablement is now.
    if (! gestureOpen)
        return;

    gestureOpen = false;

    if (callback != nullptr)
    {
        callback->controlDragEnded (this, parameterIndex);
        callback->endGesture (this, parameterIndex);
    }
}

void EComponent::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! isEnabled() || callback == nullptr)
        return;

    // The default is used as the callback gives it and is reported inside its own begin/end pair.
    value = callback->getDefaultValue (parameterIndex);
    callback->beginGesture (this, parameterIndex);
    callback->controlDragStarted (this, parameterIndex);
    callback->controlValueChanged (this, parameterIndex, value);
    callback->controlDragEnded (this, parameterIndex);
    callback->endGesture (this, parameterIndex);
    repaint();
}

void EComponent::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! isEnabled())
        return;

    // Example: deltaY 0.5 without Alt adds 0.1. From 0.95 that gives 1.05, which is clamped to
    // 1.0.
    const double step = e.mods.isAltDown() ? 0.02 : 0.2;
    double v = (double) value + (double) wheel.deltaY * step;
    v = juce::jmin (1.0, juce::jmax (0.0, v));
    value = (float) v;

    // The wheel reports its value without opening a gesture.
    if (callback != nullptr)
        callback->controlValueChanged (this, parameterIndex, value);

    repaint();
}

void EComponent::reportDraggedValue()
{
    // Clamping the stored value means a drag past an end doesn't bank travel. After overshooting
    // to 1.12 the value is 1.0, so reversing moves it at once.
    if (value < 0.0f)
        value = 0.0f;
    else if (value > 1.0f)
        value = 1.0f;

    if (callback != nullptr)
        callback->controlValueChanged (this, parameterIndex, value);

    repaint();
}
