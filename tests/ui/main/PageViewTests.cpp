/*
 * Tests the page backgrounds, the meters and the value overlay. Page views pick a desktop or a
 * compact picture by height and load their pictures at a width chosen from the display scale.
 * Meters light LEDs from a decibel level, and vertical meters are drawn from the bottom up. The
 * overlay fades in and out by fixed steps. pixelOf paints a component into an image and samples
 * one pixel of it.
 */
#include "ui/main/EditorView.h"
#include "ui/main/GeneralView.h"
#include "ui/kit/KitImages.h"
#include "tests/ui/kit/KitTestSupport.h"
#include "ui/main/MVChangeView.h"
#include "ui/main/Meters.h"

#include <gtest/gtest.h>

namespace
{
juce::Colour pixelOf (juce::Component& c, int x, int y)
{
    return kittest::paintToImage (c).getPixelAt (x, y);
}
} // namespace

TEST (PageViews, PictureFollowsThePageHeight)
{
    const auto desktopColour = juce::Colours::red, compactColour = juce::Colours::blue;
    GeneralView general;
    EditorView editor;
    // Both page types share the PageView picture logic, so each runs the same checks.
    for (PageView* view : { static_cast<PageView*> (&general), static_cast<PageView*> (&editor) })
    {
        view->desktopImage = kittest::solidImage (8, 8, desktopColour);
        view->compactImage = kittest::solidImage (8, 8, compactColour);

        // 488 high picks the desktop picture and 487 the compact one.
        view->setSize (1024, 488);
        EXPECT_EQ (pixelOf (*view, 512, 200), desktopColour);
        view->setSize (1024, 487);
        EXPECT_EQ (pixelOf (*view, 512, 200), compactColour);
        EXPECT_EQ (pixelOf (*view, 512, 70).getAlpha(), 0); // compact picture starts at 487 / 2 - 167.5
    }
    // The slot page's desktop picture covers only the pattern editor's 320 rows.
    editor.setSize (1024, 488);
    EXPECT_EQ (pixelOf (editor, 512, 330).getAlpha(), 0);
}

TEST (PageViews, PicturesLoadAtTheDisplayScale)
{
    // Scale 1.0 loads the 1024-wide pictures, while both 1.25 and 2.0 load the 2048-wide ones.
    const struct { double scale; int width; } cases[] = { { 1.0, 1024 }, { 1.25, 2048 }, { 2.0, 2048 } };
    for (const auto& c : cases)
    {
        const ScopedDisplayScale scale (c.scale);
        GeneralView view;
        EXPECT_EQ (view.desktopImage.getWidth(), c.width) << c.scale;
        EXPECT_EQ (view.compactImage.getWidth(), c.width) << c.scale;
    }
}

TEST (MetersTest, LedsLightByThresholdWithTheirColours)
{
    Meters meter;
    meter.ledCount = 30;
    // With 30 LEDs, -98 dB and below lights none, just above it lights the first, 0 dB lights 27,
    // +3 dB lights 28 and +10 dB lights all 30.
    const struct { float level; int lit; } cases[] = {
        { -100.0f, 0 }, { -98.0f, 0 }, { -97.9f, 1 }, { 0.0f, 27 }, { 3.0f, 28 }, { 10.0f, 30 },
    };
    for (const auto& c : cases)
    {
        meter.levelDb = c.level;
        int lit = 0;
        for (int i = 0; i < 30; ++i)
            lit += meter.ledState (i) != Meters::off ? 1 : 0;
        EXPECT_EQ (lit, c.lit) << c.level;
    }

    meter.levelDb = 10.0f;
    for (int i = 0; i < 30; ++i)
    {
        // LEDs 0 to 20 are green, 21 to 25 yellow and 26 to 29 red.
        const auto expected = i <= 20 ? Meters::green : (i <= 25 ? Meters::yellow : Meters::red);
        EXPECT_EQ (meter.ledState (i), expected) << "LED " << i;
    }
}

TEST (MetersTest, VerticalMeterStartsAtTheBottomAndOneLedDoesNotDivideByZero)
{
    Meters meter;
    meter.horizontal = false;
    meter.ledSize = 2.0f;
    meter.setSize (2, 110);
    for (auto& image : meter.ledImages)
        image = kittest::solidImage (2, 2, juce::Colours::white);

    // With 30 LEDs the 110-pixel column is lit from bottom to top; with one, only the bottom LED
    // is drawn, and the spacing must still work for a single LED.
    for (int count : { 30, 1 })
    {
        meter.ledCount = count;
        const auto picture = kittest::paintToImage (meter);
        EXPECT_EQ (picture.getPixelAt (0, 109).getAlpha(), 255) << count; // LED 0 at the bottom
        EXPECT_EQ (picture.getPixelAt (0, 0).getAlpha(), count == 30 ? 255 : 0) << count;
    }

    meter.ledCount = 0;
    // With no LEDs, nothing is painted.
    EXPECT_EQ (kittest::opaqueBounds (kittest::paintToImage (meter)), juce::Rectangle<int>());
}

TEST (ChangeOverlay, FadesInAndOutByStepsThenRests)
{
    MVChangeView overlay;
    overlay.setSize (50, 18);
    EXPECT_EQ (overlay.getAlpha(), 0.0f);

    overlay.show ("1640 ms");
    EXPECT_EQ (overlay.text, "1640 ms");
    EXPECT_EQ (overlay.opacity, 0.0f); // new text alone does not show it

    overlay.showing = true;
    // Setting showing starts the fade in: each step adds 0.08, capped at 1, so step 13 gives 1.04,
    // which is capped to 1.0.
    for (int step = 1; step <= 13; ++step)
    {
        overlay.fadeStep();
        EXPECT_NEAR (overlay.opacity, juce::jmin (1.0f, 0.08f * static_cast<float> (step)), 1.0e-5f) << step;
    }
    EXPECT_EQ (overlay.opacity, 1.0f);
    EXPECT_EQ (overlay.getAlpha(), 1.0f);

    overlay.showing = false;
    // Thirteen steps bring the opacity back to 0, and any further step keeps it there.
    for (int step = 0; step < 13; ++step)
        overlay.fadeStep();
    EXPECT_EQ (overlay.opacity, 0.0f);
    overlay.fadeStep();
    EXPECT_EQ (overlay.opacity, 0.0f);
    EXPECT_EQ (overlay.text, "1640 ms"); // keeps its last text
}
