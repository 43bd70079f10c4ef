/*
 * Checks the EditModeValues helpers: the two-way mapping between a normalised height and each edit
 * mode's value, clamping of out-of-range or NaN input, lookups that fold bad mode and grid numbers
 * back into their tables, velocity quantisation onto fixed levels with and without an accent
 * level, and which instruments have an accent layer.
 */
#include "ui/pattern/EditModeValues.h"

#include <gtest/gtest.h>

using namespace EditModeValues;

TEST (EditModeValues, HeightAndValueMapBothWays)
{
    struct Case { int mode; float normalized; float value; };
    // Velocity's three points fit 1 + 126 * n, so 0.3 gives 38.8. Duration runs the other way,
    // from 0.2 at the top to 8 at the bottom, and 0.5 gives 2.15 rather than the linear midpoint
    // 4.1.
    const Case cases[] = {
        { editVelocity, 0.0f, 1.0f }, { editVelocity, 0.3f, 38.8f }, { editVelocity, 1.0f, 127.0f },
        { editDuration, 1.0f, 0.2f }, { editDuration, 0.0f, 8.0f }, { editDuration, 0.5f, 0.2f + 7.8f * 0.25f },
        { editPitch, 0.0f, 0.1f }, { editPitch, 0.47371f, 1.0f }, { editPitch, 1.0f, 1.9999f },
        { editGain, 0.0f, 0.0f }, { editGain, 0.75f, 0.75f }, { editGain, 1.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "mode " << c.mode << " at " << c.normalized);
        EXPECT_NEAR (valueFromNormalized (c.normalized, c.mode), c.value, 1.0e-3f);
        // The reverse mapping must give back the height within 1e-4, so each row also checks that
        // the two functions invert each other.
        EXPECT_NEAR (normalizedFromValue (c.value, c.mode), c.normalized, 1.0e-4f);
    }
}

TEST (EditModeValues, MappingsClampAndSurviveStoredNonsense)
{
    // Inputs outside 0..1, values above the mode's range and NaN all come back clamped.
    EXPECT_FLOAT_EQ (valueFromNormalized (-0.5f, editVelocity), 1.0f);
    EXPECT_FLOAT_EQ (valueFromNormalized (1.5f, editDuration), 0.2f);
    EXPECT_FLOAT_EQ (normalizedFromValue (300.0f, editVelocity), 1.0f);
    EXPECT_FLOAT_EQ (normalizedFromValue (std::numeric_limits<float>::quiet_NaN(), editGain), 0.0f);

    // Out-of-table modes and grids read inside their tables.
    EXPECT_EQ (validMode (7), editVelocity);
    EXPECT_EQ (validMode (-1), editVelocity);
    // An unknown mode falls back to velocity's default of 103.
    EXPECT_FLOAT_EQ (defaultValue (99), 103.0f);
    EXPECT_EQ (gridSubdivisions (grid16), 4);
    EXPECT_EQ (gridSubdivisions (grid32), 8);
    EXPECT_EQ (gridSubdivisions (8), 0);
    EXPECT_EQ (gridSubdivisions (-3), 0);
}

TEST (EditModeValues, VelocityFallsOnItsLevels)
{
    struct Case { float raw; float withoutAccents; float withAccents; };
    // Each row gives a raw velocity and its level without and with accents; 127 is reached only
    // with accents, and 119.5 already rounds up to it.
    const Case cases[] = {
        { 1.0f, 7.0f, 7.0f }, { 13.9f, 7.0f, 7.0f }, { 14.0f, 23.0f, 23.0f }, { 38.8f, 39.0f, 39.0f },
        { 109.9f, 103.0f, 103.0f }, { 119.0f, 119.0f, 119.0f }, { 119.5f, 119.0f, 127.0f },
        { 125.9f, 119.0f, 127.0f }, { 127.0f, 119.0f, 127.0f },
    };

    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ (quantizeVelocity (c.raw, false), c.withoutAccents) << c.raw;
        EXPECT_FLOAT_EQ (quantizeVelocity (c.raw, true), c.withAccents) << c.raw;
    }

    EXPECT_TRUE (hasAccentLayer (instrumentCaxixi));
    EXPECT_TRUE (hasAccentLayer (instrumentTambourine));
    EXPECT_TRUE (hasAccentLayer (instrumentGhungroos));
    EXPECT_FALSE (hasAccentLayer (instrumentEgg));
    EXPECT_FALSE (hasAccentLayer (42));
}
