/*
 * Draws a page's artwork at its fixed size, centred in the page, picking the desktop or compact
 * picture from the page height.
 */
#include "ui/main/PageView.h"

#include "ui/kit/KitImages.h"

PageView::PageView (const char* desktopImageName, int desktopHeight, const char* compactImageName)
    : desktopImage (loadImage (desktopImageName)),
      compactImage (loadImage (compactImageName)),
      desktopPictureHeight (desktopHeight)
{
}

PageView::~PageView() = default;

juce::Point<float> PageView::origin (int pageWidth, int pageHeight) noexcept
{
    // Half the 1024-wide artwork: a 1200-wide page gives x = 600 - 512 = 88.
    const auto x = pageWidth * 0.5 - 512.0;
    const auto y = isDesktop (pageHeight) ? pageHeight * 0.5 - 244.0 : pageHeight * 0.5 - 167.5;
    return { static_cast<float> (x), static_cast<float> (y) };
}

void PageView::paint (juce::Graphics& g)
{
    const bool desktop = isDesktop (getHeight());
    const auto& image = desktop ? desktopImage : compactImage;
    // A picture that failed to load leaves the page unpainted.
    if (! image.isValid())
        return;

    const auto topLeft = origin (getWidth(), getHeight());
    // The compact picture is drawn 335 high, which the 167.5 offset in origin centres.
    const juce::Rectangle<float> area (topLeft.x, topLeft.y, 1024.0f,
                                       static_cast<float> (desktop ? desktopPictureHeight : 335));
    g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);
}
