/*
 * Hosts one slot's pattern editor, with the header on top, the canvas below it and the playhead
 * strip under the canvas's drawing area. The Sequencer acts as the header's delegate: each control
 * change updates the canvas's copy first and then writes the pattern through changeSettings.
 * Slot-level actions go to the editor callbacks together with the slot index. Its owner must call
 * poll regularly, which follows the Ctrl and Shift keys and advances the playhead. syncFromPattern
 * pushes the pattern's stored settings into both the header and the canvas.
 */
#include "ui/pattern/Sequencer.h"

#include "ui/pattern/EditModeValues.h"

Sequencer::Sequencer (juce::Component* parent, SEQPatternData* patternToEdit, SequencerCallbacks* editorCallbacks, int slotIndex)
    : callbacks (editorCallbacks),
      slot (slotIndex),
      parentView (parent),
      pattern (patternToEdit),
      header (parent, this),
      canvas (*patternToEdit),
      playhead (*patternToEdit)
{
    addAndMakeVisible (header);
    addAndMakeVisible (canvas);
    addAndMakeVisible (playhead);
    // Runs only after the header, canvas and playhead exist, so their controls can be set from the
    // pattern.
    syncFromPattern();
}

void Sequencer::syncFromPattern()
{
    // Stored values index the controls' tables: bring them inside first.
    const int length = pattern->safeLength();
    const int grid = juce::isPositiveAndBelow ((int) pattern->grid, (int) numGridIndices) ? (int) pattern->grid : (int) gridOff;

    // Stepper indices start at 0 for one step, so a length of 4 shows index 3.
    header.lengthStepper.index = length - 1;
    header.lengthStepper.updateArrows();
    header.lengthStepper.repaint();

    header.tabs.setPrimary (EditModeValues::validMode (pattern->editMode));
    header.tabs.setSecondary (EditModeValues::validMode (pattern->secondaryEditMode));
    header.gridList.select (grid);

    header.snapSwitch.on = pattern->snap;
    header.moveSwitch.on = pattern->moveMode;
    header.valueSwitch.on = pattern->valueMode;
    header.snapSwitch.repaint();
    header.moveSwitch.repaint();
    header.valueSwitch.repaint();

    canvas.syncFromPattern();
    canvas.repaint(); // a state or slot file brought new events
}

void Sequencer::poll()
{
    // Polling reads the keys in real time, so Ctrl and Shift take effect without any mouse event.
    applyModifiers (juce::ModifierKeys::getCurrentModifiersRealtime());
    playhead.update();
}

void Sequencer::applyModifiers (juce::ModifierKeys keys)
{
    const bool ctrl = keys.isCtrlDown();
    if (ctrl != ctrlHeld)
    {
        ctrlHeld = ctrl;
        canvas.useSecondaryMode = ctrl;
        canvas.repaint();
        header.repaint();
    }

    const bool shift = keys.isShiftDown();
    // Shift suspends snapping only while the magnet switch is on; with the switch off it changes
    // nothing.
    if (shift != shiftHeld && canvas.snapSwitch)
    {
        shiftHeld = shift;
        canvas.snap = ! shift;
        header.snapSwitch.on = ! shift;
        header.snapSwitch.repaint();
    }
}

void Sequencer::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    header.setBounds (0, 0, w, headerHeight);
    // The 2-pixel strip sits 15 pixels above the bottom, just under the canvas's drawing area,
    // which ends 15 pixels above the canvas's bottom.
    playhead.setBounds (0, h - 15, w, 2);
    canvas.setBounds (0, headerHeight, w, h - headerHeight);
}

//==============================================================================

void Sequencer::instrumentChanged (int instrument)
{
    if (! juce::isPositiveAndBelow (instrument, (int) numInstruments))
        return;

    // The events' sound and the instrument change as one for a state saved meanwhile.
    const int sound = instrument + 1;
    {
        const juce::ScopedLock editing (pattern->editLock);
        pattern->setSoundOfAllEvents (sound);
        pattern->changeSettings ([instrument] (SEQPatternData& p) { p.instrument = instrument; });
    }
    canvas.sound = sound;
    canvas.repaint(); // the accent layer changes the velocity guides
}

void Sequencer::gridChanged (int grid)
{
    canvas.grid = grid;
    canvas.repaint();
    // The canvas is updated before the pattern, so the redraw already uses the new grid.
    pattern->changeSettings ([grid] (SEQPatternData& p) { p.grid = grid; });
}

void Sequencer::lengthChanged (int steps)
{
    // Steps outside 1 to numPatternSteps are clamped before both the canvas and the pattern store
    // them.
    const int length = juce::jlimit (1, numPatternSteps, steps);
    canvas.length = length;
    pattern->changeSettings ([length] (SEQPatternData& p) { p.length = length; });
    canvas.repaint();
}

void Sequencer::editModeChanged (int mode)
{
    canvas.editMode = mode;
    canvas.repaint();
    pattern->changeSettings ([mode] (SEQPatternData& p) { p.editMode = mode; });
}

void Sequencer::secondaryEditModeChanged (int mode)
{
    canvas.secondaryEditMode = mode;
    canvas.repaint();
    pattern->changeSettings ([mode] (SEQPatternData& p) { p.secondaryEditMode = mode; });
}

void Sequencer::moveModeToggled (bool on)
{
    // No repaint is needed here: the mode changes only how later drags act, not what is drawn.
    canvas.moveMode = on;
    pattern->changeSettings ([on] (SEQPatternData& p) { p.moveMode = on; });
}

void Sequencer::valueModeToggled (bool on)
{
    canvas.valueMode = on;
    pattern->changeSettings ([on] (SEQPatternData& p) { p.valueMode = on; });
}

void Sequencer::snapToggled (bool on)
{
    canvas.snap = on;
    canvas.snapSwitch = on;
    pattern->changeSettings ([on] (SEQPatternData& p) { p.snap = on; });
}

void Sequencer::closeRequested()
{
    // Without editor callbacks, slot actions such as close, load, save, reset and factory choices
    // do nothing.
    if (callbacks != nullptr)
        callbacks->closeSlotPage (slot);
}

void Sequencer::factoryPatternChosen (int category, int index)
{
    if (callbacks != nullptr)
        callbacks->factoryPatternChosen (slot, category, index);
}

void Sequencer::loadSlotRequested()
{
    if (callbacks != nullptr)
        callbacks->loadSlot (slot);
}

void Sequencer::saveSlotRequested()
{
    if (callbacks != nullptr)
        callbacks->saveSlot (slot);
}

void Sequencer::resetSlotRequested()
{
    if (callbacks != nullptr)
        callbacks->resetSlot (slot);
}
