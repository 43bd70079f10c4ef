#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Told which tab was clicked (primary edit mode) or Ctrl-clicked (secondary).
class TabDelegate
{
public:
    virtual ~TabDelegate() = default;
    virtual void tabSelected (int index) = 0;
    virtual void tabSecondarySelected (int index) = 0;
};

// The four edit-mode tabs of the pattern editor's header (velocity, duration,
// pitch, gain). One tab is the primary mode; a small marker shows the
// secondary one, which the canvas uses while Ctrl is held.
class Tabs : public juce::Component,
             public TabDelegate
{
public:
    class Tab : public juce::Component
    {
    public:
        void setup (int tabIndex, const char* defaultName, const char* activeName, const char* hoverName,
                    const char* secondaryName, TabDelegate* newDelegate);

        void mouseDown (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;

        bool pressed = false;
        int index = 0;
        bool primary = false;
        bool secondary = false;
        juce::Image defaultImage, activeImage, hoverImage, secondaryImage;
        TabDelegate* delegate = nullptr;
    };

    static constexpr int numTabs = 4;
    static constexpr int tabWidths[numTabs] = { 80, 80, 64, 64 };

    Tabs();

    void setPrimary (int index);
    void setSecondary (int index);

    void tabSelected (int index) override;
    void tabSecondarySelected (int index) override;

    void resized() override;

    Tab tabs[numTabs];
    TabDelegate* listener = nullptr;
};
