/*
 * Lays out the pattern editor's header bar and turns each control's events into calls on its
 * Delegate. The controls are the grid list, the length stepper, three edit-mode switches, the
 * tabs, the close button and the patterns button that opens the factory pattern browser. The
 * header owns the browser and acts as its delegate, but shows it as a child of parentView covering
 * that whole view. openBrowser first places the browser's preset button as the anchor and then
 * calls prepareToShow. The x positions switch between two layouts according to PageView::isDesktop
 * for the parent's height.
 */
#include "ui/pattern/SEQHeader.h"

#include "engine/patterns/PatternTypes.h"
#include "ui/kit/KitImages.h"
#include "ui/main/PageView.h"

// The grid list's selected index indexes this table; its default is the index grid16.
const char* const SEQHeader::gridLabels[numGridLabels] = { "Off", "1/8", "1/12", "1/16", "1/20", "1/24", "1/28", "1/32" };
// Index i shows i + 1, matching the index + 1 that stepperChanged reports as the length.
const char* const SEQHeader::lengthLabels[numLengthLabels] = { "1", "2", "3", "4", "5", "6", "7", "8",
                                                                 "9", "10", "11", "12", "13", "14", "15", "16" };

namespace
{
void setUpSwitch (SwitchButton& s, const char* on, const char* off, const char* pressed, SwitchButton::Delegate* delegate)
{
    // The switch also gets a pressed image and stays opaque while pressed.
    s.setImages (on, off, delegate);
    s.pressedImage = loadImage (pressed);
    s.keepOpaqueWhenPressed = true;
}

void setUpButton (MVButton& b, const char* image, MVButton::Delegate* delegate)
{
    b.image = loadImage (image);
    b.imageWidth = 24.0f;
    b.imageHeight = 24.0f;
    b.delegate = delegate;
}
} // namespace

SEQHeader::SEQHeader (juce::Component* parent, Delegate* newDelegate)
    : delegate (newDelegate), parentView (parent)
{
    // The grid list's popup opens in parentView; only its head is a child of the header.
    gridList.popupParent = parentView;
    gridList.listId = gridListId;
    gridList.delegate = this;
    gridList.items = gridLabels;
    gridList.itemCount = numGridLabels;
    gridList.selectedIndex = grid16;
    gridList.head.setText (gridLabels[grid16], nullptr);
    addAndMakeVisible (gridList.head);

    lengthStepper.delegate = this;
    // Index 3 shows "4"; updateArrows runs after the index, labels and count are all set.
    lengthStepper.index = 3;
    lengthStepper.labels = lengthLabels;
    lengthStepper.count = numLengthLabels;
    lengthStepper.updateArrows();
    addAndMakeVisible (lengthStepper);

    setUpSwitch (moveSwitch, "buttongroup_editmode_leftright_selected", "buttongroup_editmode_leftright_default",
                 "buttongroup_editmode_leftright_active", this);
    setUpSwitch (valueSwitch, "buttongroup_editmode_updown_selected", "buttongroup_editmode_updown_default",
                 "buttongroup_editmode_updown_active", this);
    setUpSwitch (snapSwitch, "buttongroup_editmode_magnet_selected", "buttongroup_editmode_magnet_default",
                 "buttongroup_editmode_magnet_active", this);
    addAndMakeVisible (moveSwitch);
    addAndMakeVisible (valueSwitch);
    addAndMakeVisible (snapSwitch);

    setUpButton (closeButton, "button_pattern_close_default", this);
    setUpButton (patternsButton, "button_patterns_default", this);
    patternsButton.squareFit = true;
    addAndMakeVisible (closeButton);
    addAndMakeVisible (patternsButton);

    // Filled once with the factory catalogue and the new button, with this header as the browser's
    // delegate.
    browser.fillWithFactoryPatterns (this, true);

    tabs.listener = this;
    addAndMakeVisible (tabs);
}

bool SEQHeader::isDesktopLayout() const
{
    // Without a parent the compact layout is used.
    return parentView != nullptr && PageView::isDesktop (parentView->getHeight());
}

juce::Point<float> SEQHeader::parentOffset() const
{
    // Popups keep their place relative to the page's layout origin.
    return parentView != nullptr ? PageView::origin (parentView->getWidth(), parentView->getHeight())
                                 : juce::Point<float>();
}

void SEQHeader::resized()
{
    const int W = getWidth();
    const int H = getHeight();
    // Vertically centres the 24-pixel controls: H = 48 gives 12.
    const int h2 = (int) ((float) H * 0.5f - 12.0f);
    const bool desktop = isDesktopLayout();

    tabs.setBounds (0, 0, 288, H);
    patternsButton.setBounds (320, h2, 74, 24);
    // Each control has a desktop x and a compact x; the close button is shown only on desktop.
    gridList.head.setBounds (desktop ? 591 : 455, 14, 64, H);
    moveSwitch.setBounds (desktop ? 666 : 531, h2, 24, 24);
    snapSwitch.setBounds (desktop ? 690 : 555, h2, 24, 24);
    valueSwitch.setBounds (desktop ? 714 : 579, h2, 24, 24);
    lengthStepper.setBounds (desktop ? 811 : 675, 8, 70, H - 16);
    closeButton.setVisible (desktop);
    if (desktop)
        closeButton.setBounds (W - 34, h2, 24, 24);

    // A default anchor 90 pixels right of the header and 28 above it; openBrowser replaces it with
    // one that includes the parent's layout origin.
    browser.presetButton.setBounds (getX() + 90, getY() - 28, W, H);
    if (parentView != nullptr)
        browser.setBounds (0, 0, parentView->getWidth(), parentView->getHeight());
}

void SEQHeader::openBrowser()
{
    if (parentView == nullptr)
        return;

    const auto offset = parentOffset();
    // On desktop the anchor sits 90 pixels right of the header plus the page origin; in the
    // compact layout it sits 140 pixels right.
    const float ox = isDesktopLayout() ? 90.0f : 140.0f;
    browser.presetButton.setBounds ((int) ((float) getX() + offset.x + ox), (int) ((float) getY() + offset.y - 28.0f),
                                    getWidth(), getHeight());
    browser.prepareToShow();
    browser.setBounds (0, 0, parentView->getWidth(), parentView->getHeight());
    parentView->addAndMakeVisible (browser);
    // Brought above the page's other children without taking keyboard focus.
    browser.toFront (false);
}

//==============================================================================

void SEQHeader::listItemSelected (int listId, int index)
{
    // Only the grid list is handled; its popup closes after the delegate has been told.
    if (listId != gridListId)
        return;

    if (delegate != nullptr)
        delegate->gridChanged (index);
    gridList.closePopup();
}

juce::Rectangle<float> SEQHeader::getListPopupBounds (int)
{
    const auto offset = parentOffset();
    // Starts 5 pixels left of the grid head on desktop and 1 pixel left in the compact layout, 35
    // pixels below the page origin.
    const float x = offset.x + (isDesktopLayout() ? 586.0f : 454.0f);
    return { x, offset.y + 35.0f, 76.0f, 160.0f };
}

void SEQHeader::stepperChanged (Stepper*, int index)
{
    // Index 0 is a length of 1.
    if (delegate != nullptr)
        delegate->lengthChanged (index + 1);
}

void SEQHeader::switchToggled (SwitchButton* source, bool on)
{
    if (delegate == nullptr)
        return;

    if (source == &moveSwitch)
        delegate->moveModeToggled (on);
    else if (source == &valueSwitch)
        delegate->valueModeToggled (on);
    else if (source == &snapSwitch)
        delegate->snapToggled (on);
}

void SEQHeader::buttonClicked (MVButton* button, int, int)
{
    if (button == &closeButton)
    {
        if (delegate != nullptr)
            delegate->closeRequested();
    }
    else if (button == &patternsButton)
    {
        openBrowser();
    }
}

void SEQHeader::factoryPatternChosen (int category, int index)
{
    // The browser's delegate calls here and below are passed on unchanged.
    if (delegate != nullptr)
        delegate->factoryPatternChosen (category, index);
}

void SEQHeader::loadSlotRequested()
{
    if (delegate != nullptr)
        delegate->loadSlotRequested();
}

void SEQHeader::saveSlotRequested()
{
    if (delegate != nullptr)
        delegate->saveSlotRequested();
}

void SEQHeader::resetSlotRequested()
{
    if (delegate != nullptr)
        delegate->resetSlotRequested();
}

void SEQHeader::tabSelected (int index)
{
    // The tab index becomes the edit mode, and a secondary selection becomes the secondary edit
    // mode.
    if (delegate != nullptr)
        delegate->editModeChanged (index);
}

void SEQHeader::tabSecondarySelected (int index)
{
    if (delegate != nullptr)
        delegate->secondaryEditModeChanged (index);
}
