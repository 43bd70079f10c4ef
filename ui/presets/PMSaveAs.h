#pragma once

#include "presets/PresetInfo.h"
#include "ui/presets/PMSimpleButton.h"
#include "ui/presets/PMTextInput.h"

#include <memory>

// The name-entry box that Save As opens over the panel: a name field, Cancel,
// and Save or Overwrite. It holds the state to be saved until it closes, and
// frees it on every way out.
class PMSaveAs : public juce::Component,
                 public PMSimpleButton::Delegate,
                 public juce::TextEditor::Listener
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        // A preset of the category has exactly this display name.
        virtual bool presetNameExists (int categoryIndex, const juce::String& name) = 0;
        virtual void saveAsClosed() = 0;
        // The box keeps the state and frees it afterwards.
        virtual void saveAsConfirmed (int categoryIndex, const juce::String& name, juce::MemoryBlock* state) = 0;
        // A file for this name is on disk now (the lists may be older, and on
        // some systems names differing only in case are one file).
        virtual bool presetFileExists (int categoryIndex, const juce::String& name) = 0;
    };

    explicit PMSaveAs (Delegate* delegateToUse);
    ~PMSaveAs() override;

    // Offers the preset's name for saving `state` into the category.
    void open (int categoryIndex, PresetInfo preset, std::unique_ptr<juce::MemoryBlock> state);

    // Drops the state held for saving, if any.
    void dropPendingState();
    bool holdsPendingState() const noexcept { return pendingState != nullptr; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void simpleButtonClicked (PMSimpleButton* button) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    juce::Image titleImage;
    PMTextInput input;
    PMSimpleButton cancelButton, saveButton, overwriteButton;

private:
    void updateButtons();
    void showOverwrite();
    void confirm (bool overwriting);

    Delegate* delegate;
    PresetInfo preset;
    std::unique_ptr<juce::MemoryBlock> pendingState;
    int categoryIndex = -1;
};
