/*
 * Checks that every embedded picture the editor loads decodes from the resource table at its
 * listed single size and at exactly twice that size, and that the main desktop background is fully
 * opaque. The pictures table drives the first test, and the anonymous decode helper sits between
 * the table lookup and the image decoder. A missing resource and undecodable bytes both come back
 * from decode as an invalid image.
 */
#include "resources/ResourceTable.h"

#include <juce_graphics/juce_graphics.h>
#include <gtest/gtest.h>

namespace
{
// One expected picture: the base of its resource names and its width and height in pixels at
// single size.
struct Picture
{
    // The resource names are built from this base: "led_green" is looked up as "led_green_png" and
    // "led_green2x_png".
    const char* baseName;
    // Expected single-size dimensions; the 2x resource must measure exactly double, so "led_green"
    // (2 by 2) must be 4 by 4 at double size.
    int width, height;
};

// Every picture the editor and its widgets load, at single size.
const Picture pictures[] = {
    { "slots_main_desktop", 1024, 488 },
    { "slots_main_ipad", 1024, 335 },
    { "bg_pattern_canvas_desktop", 1024, 320 },
    { "bg_pattern_ipad", 1024, 335 },
    { "led_green", 2, 2 }, { "led_yellow", 2, 2 }, { "led_red", 2, 2 }, { "led_off", 2, 2 },
    { "knob_master_room_level_front", 48, 48 },
    { "knob_master_reverb_level_front", 48, 48 },
    { "knob_master_rever_decay_front", 48, 48 },
    { "knob_hishelf_front", 48, 48 },
    { "fader_handle_vertical_light", 38, 18 },
    { "fader_handle_horizontal_dark", 18, 38 },
    { "button_dropdown_arrow", 24, 24 },
    { "popupshadow_N", 10, 10 }, { "popupshadow_W", 10, 10 }, { "popupshadow_E", 10, 10 }, { "popupshadow_S", 10, 10 },
    { "popupshadow_NW", 10, 10 }, { "popupshadow_NE", 10, 10 }, { "popupshadow_SW", 10, 10 }, { "popupshadow_SE", 10, 10 },
    { "icon_egg", 32, 32 }, { "icon_shaker", 32, 32 }, { "icon_caxixi", 32, 32 }, { "icon_tambourine", 32, 32 },
    { "icon_oneshot", 32, 32 }, { "icon_ghungroos", 32, 32 }, { "icon_calabash", 32, 32 }, { "icon_seeds", 32, 32 },
    { "icon_egg_dark", 32, 32 }, { "icon_shaker_dark", 32, 32 }, { "icon_caxixi_dark", 32, 32 },
    { "icon_tambourine_dark", 32, 32 }, { "icon_oneshot_dark", 32, 32 }, { "icon_ghungroos_dark", 32, 32 },
    { "icon_calabash_dark", 32, 32 }, { "icon_seeds_dark", 32, 32 },
    { "button_preset_arrow_left_disabled", 32, 32 }, { "button_preset_arrow_right_disabled", 32, 32 },
    { "tooltip_slots_none", 58, 28 }, { "tooltip_slots_beat", 68, 28 }, { "tooltip_slots_timeline", 87, 28 },
    // The pattern editor and the pattern browser.
    { "button_editmode_velocity_default", 80, 48 }, { "button_editmode_velocity_active", 80, 48 },
    { "button_editmode_velocity_hover", 80, 48 }, { "button_editmode_velocity_secondary", 10, 10 },
    { "button_editmode_duration_default", 80, 48 }, { "button_editmode_duration_active", 80, 48 },
    { "button_editmode_duration_hover", 80, 48 }, { "button_editmode_duration_secondary", 10, 10 },
    { "button_editmode_pitch_default", 64, 48 }, { "button_editmode_pitch_active", 64, 48 },
    { "button_editmode_pitch_hover", 64, 48 }, { "button_editmode_pitch_secondary", 10, 10 },
    { "button_editmode_gain_default", 64, 48 }, { "button_editmode_gain_active", 64, 48 },
    { "button_editmode_gain_hover", 64, 48 }, { "button_editmode_gain_secondary", 10, 10 },
    { "button_pattern_length_left_default", 24, 24 }, { "button_pattern_length_right_default", 24, 24 },
    { "buttongroup_editmode_leftright_selected", 24, 24 }, { "buttongroup_editmode_leftright_default", 24, 24 },
    { "buttongroup_editmode_leftright_active", 24, 24 }, { "buttongroup_editmode_updown_selected", 24, 24 },
    { "buttongroup_editmode_updown_default", 24, 24 }, { "buttongroup_editmode_updown_active", 24, 24 },
    { "buttongroup_editmode_magnet_selected", 24, 24 }, { "buttongroup_editmode_magnet_default", 24, 24 },
    { "buttongroup_editmode_magnet_active", 24, 24 },
    { "button_pattern_close_default", 24, 24 }, { "button_patterns_default", 24, 24 },
    { "indicator_event_velocity", 12, 3 }, { "indicator_event_duration", 12, 3 },
    { "indicator_event_pitch", 12, 3 }, { "indicator_event_gain", 12, 3 },
    { "color_editmode_velocity", 2, 2 }, { "color_editmode_duration", 2, 2 },
    { "color_editmode_pitch", 2, 2 }, { "color_editmode_gain", 2, 2 },
    { "indicator_multiple_notes", 4, 4 }, { "button_pattern_deletenote_default", 8, 8 },
    { "button_import_default", 28, 36 }, { "button_export_default", 28, 36 }, { "button_new_default", 28, 36 },
    { "button_preset_arrow_left", 32, 32 }, { "button_preset_arrow_right", 32, 32 },
    // Pads and slot panels.
    { "knob_front_xxs", 24, 24 },
    { "bg_pattern_controls_desktop", 1024, 168 },
    { "button_pattern_humanize_edit_default", 24, 24 },
    { "knob_pattern_pitch_front", 32, 32 }, { "knob_pattern_duration_front", 32, 32 }, { "knob_pattern_pan_front", 32, 32 },
    { "knob_pattern_humanize_front", 48, 48 }, { "knob_pattern_shuffle_front", 48, 48 }, { "knob_pattern_filter_front", 48, 48 },
    { "fader_pattern_delay_front", 14, 38 },
    { "fader_pattern_fadein_front", 38, 15 }, { "fader_pattern_fadeout_front", 38, 15 },
    { "fader_pattern_reverb_front", 38, 15 }, { "fader_pattern_gain_front", 38, 15 },
    { "buttongroup_syncmode_none_default", 24, 24 }, { "buttongroup_syncmode_none_selected", 24, 24 },
    { "buttongroup_syncmode_none_hover", 24, 24 }, { "buttongroup_syncmode_beat_default", 24, 24 },
    { "buttongroup_syncmode_beat_selected", 24, 24 }, { "buttongroup_syncmode_beat_hover", 24, 24 },
    { "buttongroup_syncmode_timeline_default", 24, 24 }, { "buttongroup_syncmode_timeline_selected", 24, 24 },
    { "buttongroup_syncmode_timeline_hover", 24, 24 },
    { "buttongroup_shufflemode_18_default", 32, 24 }, { "buttongroup_shufflemode_18_selected", 32, 24 },
    { "buttongroup_shufflemode_18_hover", 32, 24 }, { "buttongroup_shufflemode_116_default", 32, 24 },
    { "buttongroup_shufflemode_116_selected", 32, 24 }, { "buttongroup_shufflemode_116_hover", 32, 24 },
    { "label_pattern_selectednote_c", 48, 48 }, { "label_pattern_selectednote_cc", 48, 48 },
    { "label_pattern_selectednote_d", 48, 48 }, { "label_pattern_selectednote_dd", 48, 48 },
    { "label_pattern_selectednote_e", 48, 48 }, { "label_pattern_selectednote_f", 48, 48 },
    { "label_pattern_selectednote_ff", 48, 48 }, { "label_pattern_selectednote_g", 48, 48 },
    { "label_pattern_selectednote_gg", 48, 48 }, { "label_pattern_selectednote_a", 48, 48 },
    { "label_pattern_selectednote_aa", 48, 48 }, { "label_pattern_selectednote_b", 48, 48 },
    { "bg_gradient_egg", 304, 168 }, { "bg_gradient_shaker", 304, 168 }, { "bg_gradient_caxixi", 304, 168 },
    { "bg_gradient_tambourine", 304, 168 }, { "bg_gradient_oneshot", 304, 168 }, { "bg_gradient_ghungroos", 304, 168 },
    { "bg_gradient_calabash", 304, 168 }, { "bg_gradient_seeds", 304, 168 },
};

// Looks the name up with findResource, which also reports the byte count, then decodes those
// bytes, letting the decoder tell the format from the data.
juce::Image decode (const juce::String& resourceName)
{
    // Filled in by findResource; it is only used once the returned pointer is known to be
    // non-null.
    int size = 0;
    const char* data = findResource (resourceName.toRawUTF8(), size);
    // A name not in the table gives a default-constructed image, whose isValid() is false.
    if (data == nullptr)
        return {};
    // Yields an invalid image when the bytes are not a recognised picture format, so callers need
    // only test isValid().
    return juce::ImageFileFormat::loadFrom (data, static_cast<size_t> (size));
}
} // namespace

// For each picture, both sizes must decode and match the expected bounds.
TEST (Artwork, EveryPictureAtSingleAndDoubleSize)
{
    for (const auto& p : pictures)
    {
        // Tags any failure below with the picture's base name.
        SCOPED_TRACE (p.baseName);
        const auto single = decode (juce::String (p.baseName) + "_png");
        const auto twice = decode (juce::String (p.baseName) + "2x_png");
        // ASSERT ends the whole test at the first missing picture, so the remaining entries go
        // unchecked until it is present.
        ASSERT_TRUE (single.isValid());
        ASSERT_TRUE (twice.isValid());
        // Image bounds start at the origin, so this rectangle is compared as width by height at
        // (0, 0).
        EXPECT_EQ (single.getBounds(), juce::Rectangle<int> (p.width, p.height));
        EXPECT_EQ (twice.getBounds(), juce::Rectangle<int> (2 * p.width, 2 * p.height));
    }
}

// The desktop main background must have no transparent pixels where it is sampled.
TEST (Artwork, MainBackgroundIsOpaque)
{
    const auto page = decode ("slots_main_desktop_png");
    ASSERT_TRUE (page.isValid());
    // Samples the top-left corner, the bottom-right pixel of the 1024 by 488 image (1023, 487) and
    // the centre (512, 244), each needing an alpha of 255.
    for (auto [x, y] : { std::pair { 0, 0 }, { 1023, 487 }, { 512, 244 } })
        EXPECT_EQ (page.getPixelAt (x, y).getAlpha(), 255) << x << "," << y;
}
