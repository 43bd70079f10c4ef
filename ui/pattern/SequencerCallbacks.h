#pragma once

// How a slot's pattern editor reaches the editor that owns it.
class SequencerCallbacks
{
public:
    virtual ~SequencerCallbacks() = default;
    virtual void slotChanged (int slot) = 0;
    virtual void closeSlotPage (int slot) = 0;
    virtual void factoryPatternChosen (int slot, int category, int index) = 0;
    virtual void loadSlot (int slot) = 0;
    virtual void saveSlot (int slot) = 0;
    virtual void resetSlot (int slot) = 0;
};
