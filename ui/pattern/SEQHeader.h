#pragma once

#include "engine/patterns/PatternTypes.h"
#include "ui/kit/MVButton.h"
#include "ui/kit/MVList.h"
#include "ui/kit/SwitchButton.h"
#include "ui/pattern/MVPopupFactoryList.h"
#include "ui/pattern/Stepper.h"
#include "ui/pattern/Tabs.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The row on top of a slot's pattern editor: edit-mode tabs, the pattern
// browser's button, the grid list, the move, snap and value switches, the
// length stepper and the close button. It keeps no pattern state: every
// action goes to its delegate, and its owner sets the controls from the pattern.
class SEQHeader : public juce::Component,
                  public MVList::Delegate,
                  public Stepper::Delegate,
                  public SwitchButton::Delegate,
                  public MVButton::Delegate,
                  public MVPopupFactoryList::Delegate,
                  public TabDelegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void instrumentChanged (int instrument) = 0;
        virtual void gridChanged (int grid) = 0;
        virtual void lengthChanged (int steps) = 0;
        virtual void editModeChanged (int mode) = 0;
        virtual void secondaryEditModeChanged (int mode) = 0;
        virtual void moveModeToggled (bool on) = 0;
        virtual void valueModeToggled (bool on) = 0;
        virtual void snapToggled (bool on) = 0;
        virtual void closeRequested() = 0;
        virtual void factoryPatternChosen (int category, int index) = 0;
        virtual void loadSlotRequested() = 0;
        virtual void saveSlotRequested() = 0;
        virtual void resetSlotRequested() = 0;
    };

    static constexpr int gridListId = 1;
    static constexpr int numGridLabels = 8;
    static constexpr int numLengthLabels = numPatternSteps; // every length a pattern holds
    static const char* const gridLabels[numGridLabels];
    static const char* const lengthLabels[numLengthLabels];

    // `parent` is the slot page the header's popups open over; its height picks
    // the desktop (488 and more) or the compact layout.
    SEQHeader (juce::Component* parent, Delegate* newDelegate);

    bool isDesktopLayout() const;

    void resized() override;

    void listItemSelected (int listId, int index) override;
    juce::Rectangle<float> getListPopupBounds (int listId) override;
    void stepperChanged (Stepper* stepper, int index) override;
    void switchToggled (SwitchButton* source, bool on) override;
    void buttonClicked (MVButton* button, int x, int y) override;
    void factoryPatternChosen (int category, int index) override;
    void browserOpened() override {}
    void loadSlotRequested() override;
    void saveSlotRequested() override;
    void resetSlotRequested() override;
    void tabSelected (int index) override;
    void tabSecondarySelected (int index) override;

    Delegate* delegate = nullptr;
    MVList gridList;
    Stepper lengthStepper;
    SwitchButton moveSwitch, valueSwitch, snapSwitch;
    MVButton closeButton;
    MVButton patternsButton;
    MVPopupFactoryList browser;
    Tabs tabs;
    juce::Component* parentView = nullptr;

private:
    void openBrowser();
    juce::Point<float> parentOffset() const;
};
