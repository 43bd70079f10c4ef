/*
 * Tests for loading and drawing pictures in the widget kit, and for the typeface set shared
 * between editors. ScopedDisplayScale fixes the display scale while each case runs, so the choice
 * between single-size and double-size pictures can be checked. Drawn results are measured with
 * kittest::opaqueBounds. The knob test paints a face with a single mark and follows that mark as
 * the value changes.
 */
#include "ui/kit/KitImages.h"
#include "tests/ui/kit/KitTestSupport.h"
#include "ui/kit/MVImageKnob.h"
#include "ui/kit/SharedTypefaceSet.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (KitImages, DisplayScalePicksPictureSize)
{
    // Any scale above 1 picks the 2x resource, starting at 1.25. Scales of 0.75 and 1 use the
    // single size.
    const struct { double scale; const char* expected; } cases[] = {
        { 1.0, "knob_front_png" },
        { 1.25, "knob_front2x_png" },
        { 2.0, "knob_front2x_png" },
        { 0.75, "knob_front_png" },
    };

    for (const auto& c : cases)
    {
        const ScopedDisplayScale scale (c.scale);
        EXPECT_EQ (imageResourceName ("knob_front", mainDisplayScale()), juce::String (c.expected)) << c.scale;
    }
}

TEST (KitImages, MissingPictureIsNullAndDrawsNothing)
{
    for (double scale : { 1.0, 2.0 })
    {
        const ScopedDisplayScale displayScale (scale);
        // At either scale an unknown name gives a null image, and a knob set up with that name
        // paints no pixel above half alpha.
        EXPECT_TRUE (loadImage ("no_such_picture").isNull());

        MVImageKnob knob;
        knob.setup (3, "no_such_picture", nullptr);
        knob.setSize (48, 48);
        knob.setValue (0.7f, true);
        EXPECT_TRUE (kittest::opaqueBounds (kittest::paintToImage (knob)).isEmpty());
    }
}

TEST (KitImages, DrawToWidthScalesBothSizesAlike)
{
    // Exactly as wide as the target: drawn untransformed at the truncated position.
    // Twice as wide: scaled down into the same place.
    const struct { int pictureSize; juce::Rectangle<float> target; juce::Rectangle<int> expected; } cases[] = {
        { 10, { 3.7f, 4.2f, 10.0f, 99.0f }, { 3, 4, 10, 10 } },
        { 20, { 3.0f, 4.0f, 10.0f, 10.0f }, { 3, 4, 10, 10 } },
        { 10, { 3.0f, 4.0f, 20.0f, 20.0f }, { 3, 4, 20, 20 } },
    };

    for (const auto& c : cases)
    {
        juce::Image canvas (juce::Image::ARGB, 40, 40, true);
        {
            juce::Graphics g (canvas);
            // The first case shows that the target's height is ignored: a 10-pixel square drawn
            // into a 10 x 99 target stays 10 x 10, and its origin of 3.7, 4.2 lands at 3, 4. In
            // the last case, a 10-pixel picture drawn into a 20-wide target is scaled up to 20 x
            // 20.
            drawImageToWidth (g, kittest::solidImage (c.pictureSize, c.pictureSize, juce::Colours::white),
                              c.target, 1.0f, 0.0f);
        }
        EXPECT_EQ (kittest::opaqueBounds (canvas), c.expected) << c.pictureSize;
    }
}

TEST (KitImages, KnobFaceTurnsWithValue)
{
    // A face with a mark at twelve o'clock; the knob turns it -135, 0, +135 degrees.
    juce::Image face (juce::Image::ARGB, 48, 48, true);
    {
        juce::Graphics g (face);
        g.setColour (juce::Colours::white);
        g.fillRect (21, 2, 6, 6);
    }
    // The mark is centred at (24, 5), 19 pixels above the face centre at (24, 24), so after
    // turning it should stay 19 pixels from the centre.
    const float markRadius = 24.0f - 5.0f;

    MVImageKnob knob;
    knob.frontImage = face;
    knob.setSize (48, 48);

    for (float v : { 0.0f, 0.5f, 1.0f })
    {
        knob.setValue (v, true);
        const double degrees = v * 270.0 - 135.0;
        EXPECT_NEAR (MVImageKnob::angleForValue (v), juce::degreesToRadians (degrees), 1e-6);

        // The centre of the mark's box gives its position. x grows with sin and y shrinks with
        // cos, because screen y points down; at +135 degrees the mark is near (37.4, 37.4).
        const auto mark = kittest::opaqueBounds (kittest::paintToImage (knob)).toFloat().getCentre();
        const auto angle = juce::degreesToRadians ((float) degrees);
        EXPECT_NEAR (mark.x, 24.0f + markRadius * std::sin (angle), 1.0f) << v;
        EXPECT_NEAR (mark.y, 24.0f - markRadius * std::cos (angle), 1.0f) << v;
    }
}

// Only the first acquire builds the set; later acquires just add a user and keep the first fonts,
// so the second call's fonts (21, 22, 23) go unused. The set is freed on the last release, and the
// next acquire builds a fresh one from its own fonts.
TEST (SharedTypefaceSetTest, SharedByEditorsAndFreedWithTheLast)
{
    ASSERT_EQ (SharedTypefaceSet::get(), nullptr);

    auto* first = SharedTypefaceSet::acquire (juce::Font (11.0f), juce::Font (12.0f), juce::Font (13.0f));
    auto* second = SharedTypefaceSet::acquire (juce::Font (21.0f), juce::Font (22.0f), juce::Font (23.0f));
    EXPECT_EQ (first, second);
    EXPECT_EQ (SharedTypefaceSet::getUserCount(), 2);
    EXPECT_FLOAT_EQ (SharedTypefaceSet::get()->third.getHeight(), 13.0f);

    SharedTypefaceSet::release();
    EXPECT_EQ (SharedTypefaceSet::get(), first);
    SharedTypefaceSet::release();
    EXPECT_EQ (SharedTypefaceSet::get(), nullptr);

    SharedTypefaceSet::acquire (juce::Font (31.0f), juce::Font (32.0f), juce::Font (33.0f));
    EXPECT_FLOAT_EQ (SharedTypefaceSet::get()->third.getHeight(), 33.0f);
    // firstFaceAtHeight returns a font of the requested height, whatever the height of the set's
    // first font, which is 31 here.
    EXPECT_FLOAT_EQ (firstFaceAtHeight (24.0f).getHeight(), 24.0f);
    EXPECT_FLOAT_EQ (firstFaceAtHeight (14.0f).getHeight(), 14.0f);
    SharedTypefaceSet::release();
    EXPECT_EQ (SharedTypefaceSet::get(), nullptr);
}

TEST (KitImages, EmbeddedPictureSizeFollowsScaleAndDrawsAlike)
{
    // The arrow is 24 x 24 at single size; drawn to a 24-pixel width both
    // pictures cover the same area.
    const struct { double scale; int pictureSize; } cases[] = { { 1.0, 24 }, { 1.25, 48 }, { 2.0, 48 } };

    for (const auto& c : cases)
    {
        const ScopedDisplayScale scale (c.scale);
        const auto picture = loadImage ("button_dropdown_arrow");
        ASSERT_TRUE (picture.isValid()) << c.scale;
        EXPECT_EQ (picture.getWidth(), c.pictureSize);
        EXPECT_EQ (loadImage ("button_dropdown_arrow").getPixelData(), picture.getPixelData()); // decoded once

        juce::Image canvas (juce::Image::ARGB, 40, 40, true);
        {
            juce::Graphics g (canvas);
            // A white square the size of the loaded picture, 24 or 48 pixels, drawn to a 24-wide
            // target covers exactly (8, 8, 24, 24) in both cases.
            drawImageToWidth (g, kittest::solidImage (picture.getWidth(), picture.getHeight(), juce::Colours::white),
                              { 8.0f, 8.0f, 24.0f, 24.0f }, 1.0f, 0.0f);
        }
        EXPECT_EQ (kittest::opaqueBounds (canvas), juce::Rectangle<int> (8, 8, 24, 24)) << c.scale;
    }
}
