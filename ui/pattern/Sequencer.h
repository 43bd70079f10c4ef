#pragma once

#include "engine/patterns/SEQPatternData.h"
#include "ui/pattern/SEQHeader.h"
#include "ui/pattern/SEQPattern.h"
#include "ui/pattern/SEQPlayhead.h"
#include "ui/pattern/SequencerCallbacks.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The pattern editor of one note slot: the header over the canvas, with the
// playhead strip on the canvas's bottom line. Header actions become stores
// into the canvas and settings changes of the pattern, or calls to the editor.
class Sequencer : public juce::Component,
                  public SEQHeader::Delegate
{
public:
    static constexpr int headerHeight = 48;

    // `parent` is the slot page the header's popups open over.
    Sequencer (juce::Component* parent, SEQPatternData* patternToEdit, SequencerCallbacks* editorCallbacks, int slotIndex);

    // Sets the header's controls and the canvas's settings from the pattern.
    void syncFromPattern();

    // The editor's 16 ms tick: Ctrl and Shift, then the playhead.
    void poll();

    // Ctrl switches the canvas to the secondary edit mode; Shift suspends
    // snapping while the magnet is on.
    void applyModifiers (juce::ModifierKeys keys);

    void resized() override;

    void instrumentChanged (int instrument) override;
    void gridChanged (int grid) override;
    void lengthChanged (int steps) override;
    void editModeChanged (int mode) override;
    void secondaryEditModeChanged (int mode) override;
    void moveModeToggled (bool on) override;
    void valueModeToggled (bool on) override;
    void snapToggled (bool on) override;
    void closeRequested() override;
    void factoryPatternChosen (int category, int index) override;
    void loadSlotRequested() override;
    void saveSlotRequested() override;
    void resetSlotRequested() override;

    SequencerCallbacks* callbacks = nullptr;
    int slot = 0;
    juce::Component* parentView = nullptr;
    bool ctrlHeld = false;
    bool shiftHeld = false;
    SEQPatternData* pattern = nullptr;
    SEQHeader header;
    SEQPattern canvas;
    SEQPlayhead playhead;
};
