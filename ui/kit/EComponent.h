#pragma once

#include "ui/kit/MVUICallback.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Base of the value controls: a normalised value, the index of the parameter it
// shows and the callback that hears about hover, drags, gestures and values.
// A press opens a change gesture that the matching release always closes, even
// when the control was disabled in between.
class EComponent : public juce::Component
{
public:
    EComponent() = default;

    virtual void setCallback (MVUICallback* newCallback);
    virtual void setValue (float v, bool repaintNow);
    virtual void setValueAndRepaint (float v);
    virtual bool spareQuery1();
    virtual bool spareQuery2();
    virtual float getValue();
    virtual void setParameterIndex (int index);
    virtual int getParameterIndex();
    virtual float getCurrentValue();
    virtual void setValueDirect (float v);
    virtual void spareHook1();

    // Takes the callback's current value; returns false (and reports nothing)
    // when it equals ours. With notify, a changed value is reported once.
    virtual bool syncFromCallback (bool notify);

    virtual void spareHook2();

    bool isInGesture() const noexcept { return gestureOpen; }

    MVUICallback* callback = nullptr;
    float value = 0.0f;
    int parameterIndex = -1;

    // The mouse handling both controls share; each control adds its own drag.
    // Press opens the gesture, release closes it, double-click sets the
    // default, the wheel steps by 0.2 per unit (0.02 with Alt).
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

protected:
    // However short a control, its full range takes at least this much travel.
    static constexpr float minimumDragTravel = 60.0f;


    // Clamps `value` into 0..1, reports it and repaints: the end of every drag step.
    void reportDraggedValue();

    int lastMouseX = 0;
    int lastMouseY = 0;

private:
    bool gestureOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EComponent)
};
