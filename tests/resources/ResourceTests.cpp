/*
 * Checks findResource on two embedded fonts and on names that must not resolve, including the size
 * it reports.
 */
#include "resources/ResourceTable.h"

#include <gtest/gtest.h>

#include <cstring>

TEST (ResourceTable, FindsEmbeddedFontsByResourceName)
{
    for (auto* name : { "overpassregular_otf", "RubikRegular_ttf" })
    {
        SCOPED_TRACE (name);
        // Starting at -1 shows the lookup itself sets the size.
        int size = -1;
        const char* data = findResource (name, size);
        ASSERT_NE (data, nullptr);
        ASSERT_GT (size, 1000);
        // TrueType outlines start with the version 1.0 tag.
        EXPECT_EQ (std::memcmp (data, "\0\1\0\0", 4), 0);
    }
}

TEST (ResourceTable, UnknownNamesYieldNothing)
{
    // Lookup is exact: a dot instead of the underscore, or a different letter case, finds nothing.
    for (auto* name : { "", "nope_png", "RubikRegular.ttf", "rubikregular_ttf" })
    {
        SCOPED_TRACE (name);
        int size = 123;
        EXPECT_EQ (findResource (name, size), nullptr);
        // A failed lookup resets size to 0 whatever it held before.
        EXPECT_EQ (size, 0);
    }
    int size = 5;
    // A null name is handled like an unknown one.
    EXPECT_EQ (findResource (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);
}
