#pragma once

#include "presets/PresetInfo.h"
#include "ui/presets/PMSimpleButton.h"
#include "ui/presets/PMStyle.h"

// The preset-name bar: the current preset's name between a previous and a
// next arrow. A click on the name opens the preset panel.
class PMRevealButton : public juce::Component,
                       public PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void revealButtonClicked() = 0;
        virtual void nextPresetRequested() = 0;
        virtual void previousPresetRequested() = 0;
        virtual bool hasNextPreset() = 0;
        virtual bool hasPreviousPreset() = 0;
    };

    PMRevealButton (Delegate* delegateToUse, PMStyle styleToUse);

    // Shows a preset and asks the delegate which arrows are available.
    void setPreset (PresetInfo info);
    void setArrowsEnabled (bool left, bool right);

    const PresetInfo& getShownPreset() const noexcept { return shownPreset; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void simpleButtonClicked (PMSimpleButton* button) override;

    PMSimpleButton leftArrow, rightArrow;

private:
    PMStyle style;
    bool pressed = false;
    Delegate* delegate = nullptr;
    PresetInfo shownPreset;
};
