#pragma once

#include "ui/kit/BackgroundPlate.h"
#include "ui/kit/MVSlider.h"
#include "ui/kit/MVUICallback.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The humanise popup of one slot: six horizontal sliders, one per humanise
// amount, each with its name and its value in percent, in a framed box over a
// translucent plate. It reads and writes the amounts only through its
// delegate (the slot panel); a click on the plate closes it.
class HumanizeEditor : public juce::Component,
                       public BackgroundPlate::Listener,
                       public MVUICallback
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void humanizeValueChanged (int popupId, int type, float value) = 0;
        // The popup's bounds in the parent's coordinates.
        virtual juce::Rectangle<float> getHumanizePopupBounds (int popupId) = 0;
        virtual float getHumanizeValue (int type) = 0;
    };

    // Rows in amount order: timing, velocity, gain, pitch, duration, velocity follow.
    static constexpr int numAmounts = 6;
    static const char* const humanizeLabels[numAmounts];

    HumanizeEditor();

    // Builds the six rows; `parent` receives the plate and the popup when shown.
    void setup (juce::Component* parentComponent, Delegate* newDelegate);
    void show();
    void hide();
    bool isShowing() const { return getParentComponent() != nullptr; }

    // Moves the handles to these amounts and refreshes the texts.
    void setValues (const float amounts[numAmounts]);
    void updateValueText (int index);

    void backgroundPlateClicked (const juce::MouseEvent& e) override;
    void controlValueChanged (EComponent* source, int parameterIndex, float value) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    BackgroundPlate plate;
    int popupId = 0;
    Delegate* delegate = nullptr;
    juce::Component* parent = nullptr;
    float margin = 10.0f;
    juce::Image shadowImages[8]; // N, W, E, S, NW, NE, SW, SE
    std::array<MVSlider, numAmounts> sliders;
    std::array<juce::Label, numAmounts> valueLabels;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HumanizeEditor)
};
