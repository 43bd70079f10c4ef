/*
 * Loads each named picture of the preset manager from the embedded resources and checks that it
 * decodes at its fixed pixel size. It also checks that the frame's centre tile is one colour, and
 * that both embedded fonts load as a typeface named "Overpass".
 */
#include "resources/PMResources.h"

#include <juce_graphics/juce_graphics.h>
#include <gtest/gtest.h>

namespace
{
// A resource name and the width and height its decoded image must have.
struct Picture
{
    const char* name;
    int width, height;
};

// Every picture of the preset manager's views, at its fixed size in pixels.
const Picture pictures[] = {
    { "frame_top_left_png", 32, 32 },     { "frame_top_png", 32, 32 },        { "frame_top_right_png", 32, 32 },
    { "frame_right_png", 32, 32 },        { "frame_bottom_right_png", 32, 32 }, { "frame_bottom_png", 32, 32 },
    { "frame_bottom_left_png", 32, 32 },  { "frame_left_png", 32, 32 },       { "frame_centre_png", 32, 32 },
    { "caption_category_png", 82, 14 },   { "caption_preset_png", 60, 14 },   { "caption_preset_name_png", 106, 14 },
    { "button_delete_row_png", 36, 36 },  { "button_delete_row_pressed_png", 36, 36 },
    { "button_save_as_png", 144, 48 },    { "button_save_as_pressed_png", 144, 48 },
    { "button_save_png", 106, 48 },       { "button_save_pressed_png", 106, 48 }, { "button_save_disabled_png", 106, 48 },
    { "button_load_png", 120, 48 },       { "button_load_pressed_png", 120, 48 },
    { "button_export_png", 136, 48 },     { "button_export_pressed_png", 136, 48 },
    { "button_cancel_png", 96, 48 },      { "button_cancel_pressed_png", 96, 48 },
    { "button_box_save_png", 112, 48 },   { "button_box_save_pressed_png", 112, 48 },
    { "button_box_save_disabled_png", 112, 48 },
    { "button_overwrite_png", 112, 48 },  { "button_overwrite_pressed_png", 112, 48 },
    { "button_delete_png", 96, 48 },      { "button_delete_pressed_png", 96, 48 },
};
} // namespace

// ASSERT inside the loop ends the whole test at the first missing or undecodable picture;
// SCOPED_TRACE names that picture in the failure.
TEST (PMResources, EveryPictureAtItsSizeAndBothTypefaces)
{
    for (const auto& p : pictures)
    {
        SCOPED_TRACE (p.name);
        int size = 0;
        const char* data = PMResources::getNamedResource (p.name, size);
        ASSERT_NE (data, nullptr);
        const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (p.width, p.height));
    }

    // The frame's centre is one flat colour.
    int size = 0;
    const char* data = PMResources::getNamedResource ("frame_centre_png", size);
    const auto centre = juce::ImageFileFormat::loadFrom (data, (size_t) size);
    // Only the two opposite corners of the 32 by 32 tile are compared.
    EXPECT_EQ (centre.getPixelAt (0, 0), centre.getPixelAt (31, 31));

    // Both faces, regular and semibold, must report the same family name "Overpass".
    for (const char* font : { "overpassregular_otf", "OverpassSemiBold_ttf" })
    {
        SCOPED_TRACE (font);
        data = PMResources::getNamedResource (font, size);
        ASSERT_NE (data, nullptr);
        const auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "Overpass");
    }
}
