#pragma once

#include "engine/state/ParameterTables.h"
#include "ui/pattern/Sequencer.h"
#include "ui/slots/PadButton.h"
#include "ui/slots/SlotOperations.h"
#include "ui/slots/SlotParameterView.h"

#include <array>
#include <memory>

class RumloAudioProcessor;

// The editor's twelve note slots: each has a pad on the main page and a slot
// page with its pattern editor over its panel, shown while the slot is open.
// This object creates, places, polls and refreshes those 36 components,
// switches between the main page and a slot page, and owns the slot
// operations.
//
// The pads, pattern editors and panels report through three separate
// adapters, because two of their interfaces share operation names with
// different meanings: a factory pattern chosen in a pad's browser must update
// the pattern editor's browser and the other way round, and an instrument
// chosen in a panel must also show in the pad.
class SlotPages
{
public:
    SlotPages (RumloAudioProcessor& processorToUse, juce::Component& editorWindow, juce::Component& mainPage,
               juce::Component& slotPage, MVUICallback& valueCallback);
    ~SlotPages();

    // Builds the twelve pattern editors and sets up the panels and pads.
    void create();

    // Places everything from the editor's layout origin.
    void layOut (juce::Point<float> origin, bool desktop);

    // The timer's tick, slot by slot: pattern editor, pad, panel.
    void poll();

    // After a state was applied: every slot's components show its pattern,
    // settings and remembered factory choice.
    void refreshAfterStateChange();

    void openSlotPage (int slot);
    void closeSlotPage (int slot);

    // The slot whose page is open, or -1 on the main page.
    int openSlot() const;

    // Where the value overlay of a slot control is measured from: the open
    // slot panel, else the pad of the control's slot.
    juce::Point<int> overlayBase (int parameterIndex) const;

    // Slot data was applied: the slot's components show it; a reset also
    // clears both browsers' selection.
    void showAppliedSlot (int slot, bool reset);

    // The instrument chosen for a slot goes through its pattern editor, which
    // changes the sound of every event.
    void changeInstrument (int slot, int instrument);
    void changeSyncMode (int slot, int mode);

    std::array<SlotParameterView, numSlots> slotViews;
    std::array<std::unique_ptr<Sequencer>, numSlots> sequencers;
    std::array<PadButton, numSlots> pads;
    SlotOperations operations;

private:
    // The slot's pattern in its pattern editor and pad: settings, instrument,
    // sync mode and thumbnail, read as a state restore may change them.
    void showPattern (int slot);

    class PadEvents;
    class PatternEditorEvents;
    class PanelEvents;

    SEQPatternData& patternOf (int slot) const;

    RumloAudioProcessor& processor;
    juce::Component& editor;
    juce::Component& generalView;
    juce::Component& editorView;
    MVUICallback& callback;
    std::unique_ptr<PadEvents> padEvents;
    std::unique_ptr<PatternEditorEvents> patternEditorEvents;
    std::unique_ptr<PanelEvents> panelEvents;

    JUCE_DECLARE_NON_COPYABLE (SlotPages)
};
