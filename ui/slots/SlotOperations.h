#pragma once

#include "engine/state/SlotFile.h"
#include "ui/kit/OwnedFileChooser.h"

#include <memory>

class MVPopupFactoryList;
class RumloAudioProcessor;
class SlotPages;

// What the editor does with whole slots: save one to a slot file, load one
// from a file, reset one to the embedded empty slot, and give one a factory
// pattern chosen in a browser. Every road ends in applying checked slot data:
// the processor takes the parameters and the pattern and silences the slot,
// then the slot's views show the result.
//
// The file dialogs do not block; the chooser belongs to this object, so
// closing the editor closes an open dialog and nothing is written or applied
// after that.
class SlotOperations
{
public:
    SlotOperations (RumloAudioProcessor& processorToUse, SlotPages& pagesToShow);
    ~SlotOperations();

    // Applies slot data from outside: nothing at all unless it reads as a
    // whole slot file. A reset also forgets the slot's factory choice.
    bool applySlotData (int slot, const void* data, size_t size, bool reset);
    bool applySlot (int slot, const SlotFile& slotFile, bool reset);

    void saveSlot (int slot);
    void loadSlot (int slot);
    void resetSlot (int slot);

    // A factory pattern chosen in one of the slot's browsers: remembered for
    // the slot, shown in `otherBrowser` and applied. The chosen browser is
    // left alone: it is still handling the click.
    void factoryPatternChosen (int slot, int category, int entry, MVPopupFactoryList& otherBrowser);

    // Replaces the dialogs the user sees (tests answer them).
    void useDialog (std::unique_ptr<OwnedFileChooser::Dialog> dialog);
    bool isChoosing() const noexcept { return chooser->isOpen(); }

private:
    RumloAudioProcessor& processor;
    SlotPages& pages;
    std::unique_ptr<OwnedFileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE (SlotOperations)
};
