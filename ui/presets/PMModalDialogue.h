#pragma once

#include "ui/presets/PMSimpleButton.h"

// The box that asks before a user preset is deleted: a title, a text, Delete
// and Cancel. It adds itself on top of its parent when shown and takes itself
// off when either button is clicked.
class PMModalDialogue : public juce::Component,
                        public PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        // result 1: Delete was clicked.
        virtual void modalDialogueClosed (int result, int categoryIndex, int presetIndex) = 0;
    };

    PMModalDialogue (juce::Component* parent, Delegate* delegateToUse);

    void show (const juce::String& title, const juce::String& text, int category, int preset);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void simpleButtonClicked (PMSimpleButton* button) override;

    juce::Label titleLabel, textLabel;
    PMSimpleButton confirmButton, cancelButton;

private:
    int categoryIndex = -1, presetIndex = -1;
    juce::Font font;
    juce::Component* overlayParent;
    Delegate* delegate;
};
