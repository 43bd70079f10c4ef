#pragma once

#include <juce_core/juce_core.h>

class EComponent;

// What a value control reports to its owner and asks of it. The base
// implementation answers with neutral values, so a receiver overrides only
// what it needs.
class MVUICallback
{
public:
    virtual ~MVUICallback() = default;

    virtual void controlValueChanged (EComponent* source, int parameterIndex, float value);
    virtual void controlMouseEnter (EComponent* source, int parameterIndex);
    virtual void controlMouseExit (EComponent* source, int parameterIndex);
    virtual void controlDragStarted (EComponent* source, int parameterIndex);
    virtual void controlDragEnded (EComponent* source, int parameterIndex);
    virtual void controlSpareNotification1();
    virtual void controlSpareNotification2();
    virtual juce::String getValueText (int parameterIndex);
    virtual juce::String getParameterName (int parameterIndex);
    virtual float getDefaultValue (int parameterIndex);
    virtual float getParameterValue (int parameterIndex);
    virtual void beginGesture (EComponent* source, int parameterIndex);
    virtual void endGesture (EComponent* source, int parameterIndex);
};
