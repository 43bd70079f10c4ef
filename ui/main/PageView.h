#pragma once

#include "ui/kit/LayoutChoice.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A full-window page that draws its artwork centred: the desktop picture from
// a page height of 488 on, the compact one (1024 x 335) below. The pages hold
// their controls as children; they handle no mouse input themselves.
class PageView : public juce::Component
{
public:
    static constexpr int desktopMinimumHeight = LayoutChoice::desktopMinimumHeight;

    static bool isDesktop (int pageHeight) noexcept { return LayoutChoice::isDesktop (pageHeight); }

    // The layout origin of a page: (w / 2 - 512, h / 2 - 244) on the desktop,
    // (w / 2 - 512, h / 2 - 167.5) in the compact layout.
    static juce::Point<float> origin (int pageWidth, int pageHeight) noexcept;

    ~PageView() override;

    void paint (juce::Graphics& g) override;

    juce::Image desktopImage;
    juce::Image compactImage;

protected:
    // Loads both pictures; the desktop one is drawn `desktopHeight` high.
    PageView (const char* desktopImageName, int desktopHeight, const char* compactImageName);

private:
    const int desktopPictureHeight;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageView)
};
