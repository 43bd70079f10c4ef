/*
 * Every notification and gesture hook here has an empty body, and every lookup returns a constant
 * or text built only from the index.
 */
#include "ui/kit/MVUICallback.h"

void MVUICallback::controlValueChanged (EComponent*, int, float) {}
void MVUICallback::controlMouseEnter (EComponent*, int) {}
void MVUICallback::controlMouseExit (EComponent*, int) {}
void MVUICallback::controlDragStarted (EComponent*, int) {}
void MVUICallback::controlDragEnded (EComponent*, int) {}
void MVUICallback::controlSpareNotification1() {}
void MVUICallback::controlSpareNotification2() {}

juce::String MVUICallback::getValueText (int)
{
    return "strVal";
}

juce::String MVUICallback::getParameterName (int parameterIndex)
{
    // Index 3 gives "PAR3", and a negative index keeps its sign, as in "PAR-1".
    return "PAR" + juce::String (parameterIndex);
}

float MVUICallback::getDefaultValue (int)
{
    return 0.0f;
}

float MVUICallback::getParameterValue (int)
{
    return 0.0f;
}

void MVUICallback::beginGesture (EComponent*, int) {}
void MVUICallback::endGesture (EComponent*, int) {}
