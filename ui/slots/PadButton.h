#pragma once

#include "engine/patterns/SEQPatternData.h"
#include "ui/kit/MVButton.h"
#include "ui/kit/MVImageKnob.h"
#include "ui/kit/MVList.h"
#include "ui/kit/MVRadioButtons.h"
#include "ui/kit/RBToolTip.h"
#include "ui/pattern/MVPopupFactoryList.h"
#include "ui/slots/SeqRep.h"

#include <vector>

// A note slot's compact front on the main page: the pattern's thumbnail with
// its play line (a click opens the slot page), the instrument list, the sync
// mode, pan and gain knobs and the slot's pattern browser. The pad changes
// nothing by itself: choices go to its delegate (the editor), the knobs
// through their callback.
class PadButton : public juce::Component,
                  public MVButton::Delegate,
                  public MVList::Delegate,
                  public MVRadioButtons::Delegate,
                  public MVPopupFactoryList::Delegate,
                  public SeqRep::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void openSlotPage (int slot) = 0;
        virtual void instrumentChanged (int slot, int index) = 0;
        virtual void syncModeChanged (int slot, int mode) = 0;
        virtual void factoryPatternChosen (int slot, int category, int index) = 0;
        virtual void loadSlot (int slot) = 0;
        virtual void saveSlot (int slot) = 0;
    };

    PadButton();

    // Called once by the editor; `ownerComponent` holds the popups and picks the layout.
    void setup (juce::Component* ownerComponent, int slotNumber, Delegate* newDelegate, SEQPatternData* slotPattern,
                MVUICallback* newCallback);

    // Rereads the pattern's events into the thumbnail and the knobs' values.
    void refresh();

    // The timer's tick: the play line and the knobs follow the engine.
    void poll();

    // The heard position of a pattern as a fraction of its length.
    static float playFraction (const SEQPatternData& pattern) noexcept;

    void resized() override;

    // MVButton::Delegate
    void buttonClicked (MVButton* button, int x, int y) override;
    // MVList::Delegate
    void listItemSelected (int listId, int index) override;
    juce::Rectangle<float> getListPopupBounds (int listId) override;
    // MVRadioButtons::Delegate
    void radioButtonSelected (MVRadioButtons* group, int index) override;
    void radioButtonEntered (MVRadioButtons* group, int index, float centreX) override;
    void radioButtonExited (MVRadioButtons* group, int index) override;
    // MVPopupFactoryList::Delegate
    void factoryPatternChosen (int category, int index) override;
    void browserOpened() override {}
    void loadSlotRequested() override;
    void saveSlotRequested() override;
    // SeqRep::Delegate
    void seqRepClicked() override;

    MVPopupFactoryList browser;
    MVUICallback* callback = nullptr;
    juce::Component* owner = nullptr;
    MVButton patternsButton;
    RBToolTip syncTooltip;
    MVList instrumentList;
    MVRadioButtons syncModeButtons;
    SEQPatternData* pattern = nullptr;
    SeqRep thumbnail;
    MVImageKnob panKnob, gainKnob;
    int slot = 0;
    int panIndex = 0, gainIndex = 0;
    Delegate* delegate = nullptr;

private:
    bool isDesktop() const;

    std::vector<SEQEventCopy> events; // the pattern's events as last copied under its lock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PadButton)
};
