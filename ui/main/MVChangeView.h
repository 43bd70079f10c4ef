#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The small overlay that shows a parameter's value while a control is dragged.
// It stays visible and fades in and out by its alpha; the owner sets `showing`
// and calls fadeStep on every 16 ms tick. Clicks pass through.
class MVChangeView : public juce::Component
{
public:
    static constexpr float fadePerStep = 0.08f;

    MVChangeView();
    ~MVChangeView() override;

    // New text; the showing flag is left as it is.
    void show (const juce::String& newText);

    void fadeStep();

    void paint (juce::Graphics& g) override;

    bool showing = false;
    float opacity = 0.0f;
    juce::String text;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MVChangeView)
};
