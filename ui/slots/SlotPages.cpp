/*
 * Builds, places, polls and refreshes each slot's pattern editor, panel and pad, and routes their
 * events through three adapter classes either back into these pages or on to the slot operations.
 * Every read of a pattern for display happens under that pattern's editLock, because a state
 * restore may swap it in from another thread. create() allocates the pattern editors that
 * layOut(), poll() and every page switch dereference, so it has to run before any of them. Opening
 * a slot page parents that slot's pattern editor and panel to the slot page view and hides the
 * main page; closing removes them again, and openSlot() tells which slot is open from whether its
 * panel has a parent.
 */
#include "ui/slots/SlotPages.h"

#include "plugin/RumloAudioProcessor.h"

namespace
{
// Pads sit in a grid this many wide, so slot 5 lands at column 1, row 1.
constexpr int columns = 4;

// Every slot number that arrives from a delegate passes through this before it indexes the
// fixed-size arrays.
bool isSlot (int slot) noexcept { return juce::isPositiveAndBelow (slot, numSlots); }

// A sync mode from a pattern, or none shown when it is outside the modes.
int shownSyncMode (int mode) noexcept { return juce::isPositiveAndBelow (mode, (int) numSyncModes) ? mode : -1; }

// Adds a layout offset to the float origin and truncates toward zero into pixels: an origin of
// 10.7 plus 32 gives 42.
int at (float origin, float offset) noexcept { return (int) (origin + offset); }
} // namespace

//==============================================================================
class SlotPages::PadEvents : public PadButton::Delegate
{
public:
    // Forwards page opening, instrument and sync mode changes to the pages and file requests to
    // the operations.
    explicit PadEvents (SlotPages& p) : pages (p) {}

    void openSlotPage (int slot) override { pages.openSlotPage (slot); }
    void instrumentChanged (int slot, int index) override { pages.changeInstrument (slot, index); }
    void syncModeChanged (int slot, int mode) override { pages.changeSyncMode (slot, mode); }
    void loadSlot (int slot) override { pages.operations.loadSlot (slot); }
    void saveSlot (int slot) override { pages.operations.saveSlot (slot); }

    // A choice in the pad's browser names the pattern editor's header browser as the other browser
    // to update.
    void factoryPatternChosen (int slot, int category, int index) override
    {
        if (isSlot (slot))
            pages.operations.factoryPatternChosen (slot, category, index, pages.sequencers[(size_t) slot]->header.browser);
    }

private:
    SlotPages& pages;
};

// Forwards pattern editor events; a change to the slot only refreshes that slot's pad.
class SlotPages::PatternEditorEvents : public SequencerCallbacks
{
public:
    explicit PatternEditorEvents (SlotPages& p) : pages (p) {}

    void slotChanged (int slot) override
    {
        if (isSlot (slot))
            pages.pads[(size_t) slot].refresh();
    }
    void closeSlotPage (int slot) override { pages.closeSlotPage (slot); }
    void loadSlot (int slot) override { pages.operations.loadSlot (slot); }
    void saveSlot (int slot) override { pages.operations.saveSlot (slot); }
    void resetSlot (int slot) override { pages.operations.resetSlot (slot); }

    // The reverse of the pad's case: a choice in the pattern editor's browser updates the pad's
    // browser.
    void factoryPatternChosen (int slot, int category, int index) override
    {
        if (isSlot (slot))
            pages.operations.factoryPatternChosen (slot, category, index, pages.pads[(size_t) slot].browser);
    }

private:
    SlotPages& pages;
};

class SlotPages::PanelEvents : public SlotParameterView::Delegate
{
public:
    explicit PanelEvents (SlotPages& p) : pages (p) {}

    // The panel's instrument choice is selected in the pad's list before it goes through the
    // pattern editor in changeInstrument.
    void instrumentChanged (int slot, int index) override
    {
        if (! isSlot (slot))
            return;
        pages.pads[(size_t) slot].instrumentList.select (index);
        pages.changeInstrument (slot, index);
    }
    // Host parameter values are read from the editor's value callback.
    float getParameterValue (int parameterIndex) override { return pages.callback.getParameterValue (parameterIndex); }
    void syncModeChanged (int slot, int mode) override { pages.changeSyncMode (slot, mode); }
    void closeSlotPage (int slot) override { pages.closeSlotPage (slot); }

private:
    SlotPages& pages;
};

//==============================================================================
SlotPages::SlotPages (RumloAudioProcessor& processorToUse, juce::Component& editorWindow, juce::Component& mainPage,
                      juce::Component& slotPage, MVUICallback& valueCallback)
    : operations (processorToUse, *this),
      processor (processorToUse),
      editor (editorWindow),
      generalView (mainPage),
      editorView (slotPage),
      callback (valueCallback),
      padEvents (std::make_unique<PadEvents> (*this)),
      patternEditorEvents (std::make_unique<PatternEditorEvents> (*this)),
      panelEvents (std::make_unique<PanelEvents> (*this))
{
}

SlotPages::~SlotPages()
{
    // The pattern editors go first, while the pads and panels they sit beside still exist.
    for (auto& sequencer : sequencers)
        sequencer.reset();
}

// Indexes the processor's patterns by slot modulo numSlots, so with twelve slots 13 reads pattern
// 1; callers pass non-negative slots.
SEQPatternData& SlotPages::patternOf (int slot) const
{
    return processor.synth.patterns[(size_t) (slot % numSlots)];
}

void SlotPages::create()
{
    for (int i = 0; i < numSlots; ++i)
    {
        auto& pattern = patternOf (i);
        {
            // Only the construction sits under the lock; the panel and pad setups that follow take
            // it themselves where they read settings.
            const juce::ScopedLock reading (pattern.editLock); // the pattern editor reads its settings
            sequencers[(size_t) i] = std::make_unique<Sequencer> (&editorView, &pattern, patternEditorEvents.get(), i);
        }
        slotViews[(size_t) i].setup (i, &pattern, panelEvents.get(), &callback, &editorView, slotParamIndex (i, SlotParam::Pan));
        auto& pad = pads[(size_t) i];
        pad.setup (&editor, i, padEvents.get(), &pattern, &callback);
        // showPattern comes after the pad's setup because it selects in the pad's lists and
        // refreshes it.
        showPattern (i);
        generalView.addAndMakeVisible (pad);
    }
}

// On desktop the pattern editor (1024×320) sits above the panel (1024×168); in compact form the
// editor is 743 wide and the panel sits beside it at x 743. Every slot's editor and panel get the
// same bounds, because only one slot page is shown at a time. The desktop pad of slot 5 is at
// origin + (32 + 176, 32 + 144) = (208, 176), and the compact one at (185, 121).
void SlotPages::layOut (juce::Point<float> origin, bool desktop)
{
    const float X = origin.x, Y = origin.y;
    for (int i = 0; i < numSlots; ++i)
    {
        const float column = (float) (i % columns), row = (float) (i / columns);
        if (desktop)
        {
            sequencers[(size_t) i]->setBounds (at (X, 0), at (Y, 0), 1024, 320);
            slotViews[(size_t) i].setBounds (at (X, 0), at (Y, 320), 1024, 168);
            pads[(size_t) i].setBounds (at (X, 32 + 176 * column), at (Y, 32 + 144 * row), 168, 136);
        }
        else
        {
            sequencers[(size_t) i]->setBounds (at (X, 0), at (Y, 0), 743, 319);
            slotViews[(size_t) i].setBounds (at (X, 743), at (Y, 0), 281, 335);
            pads[(size_t) i].setBounds (at (X, 17 + 168 * column), at (Y, 17 + 104 * row), 158, 95);
        }
    }
}

void SlotPages::poll()
{
    // One look at the keyboard serves all twelve pattern editors: on X11 each
    // look is a round trip to the display server.
    const auto modifiers = juce::ModifierKeys::getCurrentModifiersRealtime();

    for (int i = 0; i < numSlots; ++i)
    {
        auto& sequencer = *sequencers[(size_t) i];
        sequencer.applyModifiers (modifiers);
        {
            // The playhead reads the pattern, which a restore may swap, so it updates under the
            // lock.
            const juce::ScopedLock reading (patternOf (i).editLock);
            sequencer.playhead.update();
        }
        pads[(size_t) i].poll();
        slotViews[(size_t) i].poll();
    }
}

void SlotPages::refreshAfterStateChange()
{
    for (int i = 0; i < numSlots; ++i)
    {
        // The processor's remembered factory row and column per slot are reselected in both
        // browsers.
        const int row = processor.factoryPatternRow[(size_t) i];
        const int column = processor.factoryPatternColumn[(size_t) i];

        showPattern (i);
        sequencers[(size_t) i]->header.browser.select (row, column, true);
        pads[(size_t) i].browser.select (row, column, true);
        slotViews[(size_t) i].refresh();
    }
}

void SlotPages::openSlotPage (int slot)
{
    if (! isSlot (slot))
        return;

    editorView.addAndMakeVisible (*sequencers[(size_t) slot]);
    // The panel is refreshed before it becomes visible, so it does not show values from the
    // previous time it was open.
    slotViews[(size_t) slot].refresh();
    editorView.addAndMakeVisible (slotViews[(size_t) slot]);
    generalView.setVisible (false);
    editorView.setVisible (true);
}

void SlotPages::closeSlotPage (int slot)
{
    if (! isSlot (slot))
        return;

    {
        auto& pattern = patternOf (slot);
        auto& pad = pads[(size_t) slot];
        // The slot page may have changed the instrument and the pattern, so the pad is brought up
        // to date under the lock before the main page returns.
        const juce::ScopedLock reading (pattern.editLock);
        pad.refresh();
        pad.instrumentList.select (pattern.instrument);
    }
    for (auto* c : { static_cast<juce::Component*> (sequencers[(size_t) slot].get()),
                     static_cast<juce::Component*> (&slotViews[(size_t) slot]) })
        if (c->getParentComponent() == &editorView)
            editorView.removeChildComponent (c);
    editorView.setVisible (false);
    generalView.setVisible (true);
}

int SlotPages::openSlot() const
{
    // The first slot whose panel has a parent; -1 when none does.
    for (int i = 0; i < numSlots; ++i)
        if (slotViews[(size_t) i].getParentComponent() != nullptr)
            return i;
    return -1;
}

juce::Point<int> SlotPages::overlayBase (int parameterIndex) const
{
    // All panels share one set of bounds (see layOut), so slot 0's panel stands for whichever
    // panel is open.
    if (openSlot() >= 0)
        return slotViews[0].getPosition();

    // Slot parameters follow the master ones in blocks of numSlotParams: numMasterParams + 2 *
    // numSlotParams + 1 gives slot 2. A result outside the slots gives (0, 0).
    const int slot = (parameterIndex - numMasterParams) / numSlotParams;
    return isSlot (slot) ? pads[(size_t) slot].getPosition() : juce::Point<int>();
}

void SlotPages::showAppliedSlot (int slot, bool reset)
{
    if (! isSlot (slot))
        return;

    showPattern (slot);
    if (reset)
    {
        // After a reset no factory pattern is shown as chosen in either browser.
        pads[(size_t) slot].browser.clearSelection();
        sequencers[(size_t) slot]->header.browser.clearSelection();
    }

    slotViews[(size_t) slot].refresh();
    editor.repaint();
}

void SlotPages::showPattern (int slot)
{
    auto& pattern = patternOf (slot);
    auto& pad = pads[(size_t) slot];

    // A host may restore a state on its own thread: it swaps the pattern in under editLock.
    const juce::ScopedLock reading (pattern.editLock);
    sequencers[(size_t) slot]->syncFromPattern();
    pad.instrumentList.select (pattern.instrument);
    // A sync mode outside the modes selects -1 in both groups.
    const int syncMode = shownSyncMode (pattern.syncMode);
    pad.syncModeButtons.select (syncMode);
    slotViews[(size_t) slot].syncModeButtons.select (syncMode);
    pad.refresh();
}

void SlotPages::changeInstrument (int slot, int instrument)
{
    // An out-of-range instrument is dropped here, before it reaches the pattern editor.
    if (! isSlot (slot) || ! juce::isPositiveAndBelow (instrument, (int) numInstruments))
        return;

    const juce::ScopedLock editing (patternOf (slot).editLock);
    sequencers[(size_t) slot]->instrumentChanged (instrument);
}

void SlotPages::changeSyncMode (int slot, int mode)
{
    // An out-of-range mode is ignored; a valid one is written through the pattern's
    // changeSettings.
    if (isSlot (slot) && juce::isPositiveAndBelow (mode, (int) numSyncModes))
        patternOf (slot).changeSettings ([mode] (SEQPatternData& p) { p.syncMode = mode; });
}
