/*
 * Builds the header's four edit-mode tabs from a table of picture names and keeps one primary and
 * one secondary mark among them. A click goes from a Tab to Tabs, which marks it and then passes
 * it to its listener: a plain click sets the primary mode, a Ctrl-click the secondary. setPrimary
 * and setSecondary mark tabs without calling the listener.
 */
#include "ui/pattern/Tabs.h"

#include "ui/kit/KitImages.h"
#include "ui/kit/MVButton.h"

namespace
{
// The four pictures of one tab; the table below has one row per tab, in tab order.
struct TabImageNames
{
    const char* defaultName;
    const char* activeName;
    const char* hoverName;
    const char* secondaryName;
};

const TabImageNames tabImages[Tabs::numTabs] = {
    { "button_editmode_velocity_default", "button_editmode_velocity_active", "button_editmode_velocity_hover", "button_editmode_velocity_secondary" },
    { "button_editmode_duration_default", "button_editmode_duration_active", "button_editmode_duration_hover", "button_editmode_duration_secondary" },
    { "button_editmode_pitch_default", "button_editmode_pitch_active", "button_editmode_pitch_hover", "button_editmode_pitch_secondary" },
    { "button_editmode_gain_default", "button_editmode_gain_active", "button_editmode_gain_hover", "button_editmode_gain_secondary" },
};
} // namespace

void Tabs::Tab::setup (int tabIndex, const char* defaultName, const char* activeName, const char* hoverName,
                       const char* secondaryName, TabDelegate* newDelegate)
{
    index = tabIndex;
    delegate = newDelegate;
    pressed = primary = secondary = false;
    defaultImage = loadImage (defaultName);
    activeImage = loadImage (activeName);
    hoverImage = loadImage (hoverName);
    secondaryImage = loadImage (secondaryName);
}

void Tabs::Tab::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void Tabs::Tab::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;

    if (releasedInside (*this, e.getPosition()) && delegate != nullptr)
    {
        // Ctrl is read at release, not at press, to choose between the primary and the secondary
        // mode.
        if (e.mods.isCtrlDown())
            delegate->tabSecondarySelected (index);
        else
            delegate->tabSelected (index);
    }

    repaint();
}

void Tabs::Tab::paint (juce::Graphics& g)
{
    // The hover picture shows while the button is held: the tab has no mouse-over state.
    const auto& picture = primary ? activeImage : (pressed ? hoverImage : defaultImage);
    if (picture.isValid())
        g.drawImage (picture, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    // The secondary marker is a 10 by 10 picture inset 5 pixels from the bottom-right corner,
    // drawn over the tab's own picture, so a tab that is both primary and secondary shows both.
    if (secondary && secondaryImage.isValid())
        g.drawImage (secondaryImage, { (float) getWidth() - 15.0f, (float) getHeight() - 15.0f, 10.0f, 10.0f },
                     juce::RectanglePlacement::stretchToFit);
}

Tabs::Tabs()
{
    for (int i = 0; i < numTabs; ++i)
    {
        const auto& names = tabImages[i];
        tabs[i].setup (i, names.defaultName, names.activeName, names.hoverName, names.secondaryName, this);
        addAndMakeVisible (tabs[i]);
    }

    // Velocity starts as the primary mode and duration as the secondary one, and the listener is
    // not told.
    setPrimary (0);
    setSecondary (1);
}

void Tabs::setPrimary (int index)
{
    for (auto& tab : tabs)
    {
        // Exactly one tab is marked for an index of 0 to 3; any other index unmarks them all.
        tab.primary = tab.index == index;
        tab.repaint();
    }
}

void Tabs::setSecondary (int index)
{
    for (auto& tab : tabs)
    {
        tab.secondary = tab.index == index;
        tab.repaint();
    }
}

void Tabs::tabSelected (int index)
{
    setPrimary (index);
    if (listener != nullptr)
        listener->tabSelected (index);
}

void Tabs::tabSecondarySelected (int index)
{
    setSecondary (index);
    if (listener != nullptr)
        listener->tabSecondarySelected (index);
}

void Tabs::resized()
{
    // Tabs sit left to right at their fixed widths and a height of 48, whatever this component's
    // size: x is 0, 80, 160 and 224, for 288 pixels in all.
    int x = 0;
    for (int i = 0; i < numTabs; ++i)
    {
        tabs[i].setBounds (x, 0, tabWidths[i], 48);
        x += tabWidths[i];
    }
}
