/*
 * Tests the factory pattern catalogue, addressed by (category, entry) pairs counted from zero.
 * Selected entries have their display name, resource name and event count pinned. Every entry is
 * checked for a unique resource name ending in _rumloslot, a positive event count and a non-empty
 * display name, and the entry total must equal numPatterns. Pairs outside the catalogue must give
 * false, nullptr, -1 or 0 rather than reading past a table.
 */
#include "engine/state/FactoryPatternLibrary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// These entries are pinned because their display names cannot be derived from their resource
// names: {3, 3} points at resource 19, and {6, 4} and {6, 12} share the display name "Seeds to 4"
// while their resources differ.
TEST (FactoryPatternLibrary, NamesWhereDisplayAndResourceDiffer)
{
    struct Case
    {
        int category, entry;
        const char* displayName;
        const char* resourceName;
        int events;
    };
    const Case cases[] = {
        { 0, 0, "Shaker 8th", "b01_basic_shaker_8th_rumloslot", 8 },
        { 1, 0, "Egg 8th", "b01_basic_egg_8th_rumloslot", 8 },
        { 2, 4, "Tamb Beat 1", "hiphop_05_tamb_beat_rumloslot", 4 },
        { 2, 18, "Shuffle Egg 16th", "hiphop_19_shuffle_egg16h_triplets_rumloslot", 32 },
        { 2, 19, "Alomst Shuffle Shaker", "hiphop_20_alomst_shuffle_shaker_rumloslot", 16 },
        { 3, 3, "Euphoria Tamb", "motown_19_euphoria_tamb_rumloslot", 6 },
        { 3, 8, "Tessel 5 Tamb", "motown_08_tessel6_tamb_rumloslot", 32 },
        { 3, 9, "Tessel 6 Tamb", "motown_09_tessel7_tamb_rumloslot", 16 },
        { 4, 0, "Cata Caxixi", "latin_01_cata_caxixi_rumloslot", 11 },
        { 4, 1, "Caxixi Cata", "latin_01_caxixi_cata_rumloslot", 11 },
        { 4, 4, "Joropot", "latin_04_joropo_rumloslot", 24 },
        { 5, 12, "Complex Calabash", "traditional_13_african_calabash_rhythm_rumloslot", 17 },
        { 6, 4, "Seeds to 4", "hits_05_seeds_to_four_rumloslot", 35 },
        { 6, 12, "Seeds to 4", "hits_13_seeds_to_4_rumloslot", 13 },
        { 8, 6, "Sixteen on Five", "uneven_07_Sixteen_on_Five_rumloslot", 20 },
        { 8, 9, "Take Five Tamb", "uneven_10_take_five_tambourine_rumloslot", 10 },
        { 9, 15, "Brushes", "sfx_16_brushes_rumloslot", 20 },
    };
    // SCOPED_TRACE tags any failure with its category/entry pair, since the table rows carry no
    // other label.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.category) + "/" + std::to_string (c.entry));
        EXPECT_STREQ (FactoryPatternLibrary::displayName (c.category, c.entry), c.displayName);
        EXPECT_STREQ (FactoryPatternLibrary::resourceName (c.category, c.entry), c.resourceName);
        EXPECT_EQ (FactoryPatternLibrary::eventCount (c.category, c.entry), c.events);
    }
}

TEST (FactoryPatternLibrary, CategoriesAndEveryEntryAreWellFormed)
{
    const char* expectedCategories[] = { "Basic 1", "Basic 2", "Hiphop / RnB", "Soul", "Latin",
                                         "World", "Single Hits", "Twisted", "Uneven", "SFX" };
    std::set<std::string> resources;
    int total = 0;
    for (int c = 0; c < FactoryPatternLibrary::numCategories; ++c)
    {
        EXPECT_STREQ (FactoryPatternLibrary::categoryName (c), expectedCategories[c]);
        // total is advanced in the loop header alongside e, so it counts every entry of every
        // category once for the numPatterns comparison.
        for (int e = 0; e < FactoryPatternLibrary::numEntries (c); ++e, ++total)
        {
            const std::string resource = FactoryPatternLibrary::resourceName (c, e);
            // insert reports false for a name already in the set, so a resource name repeated
            // anywhere in the catalogue fails here.
            EXPECT_TRUE (resources.insert (resource).second) << resource;
            // The suffix _rumloslot is 10 characters, so the last occurrence must start exactly 10
            // from the end; a name without it gives npos and fails.
            EXPECT_EQ (resource.rfind ("_rumloslot"), resource.size() - 10) << resource;
            EXPECT_GT (FactoryPatternLibrary::eventCount (c, e), 0);
            EXPECT_NE (std::string (FactoryPatternLibrary::displayName (c, e)), "");
        }
    }
    EXPECT_EQ (total, FactoryPatternLibrary::numPatterns);
}

TEST (FactoryPatternLibrary, PairsOutsideTheCatalogueYieldNothing)
{
    // Bounds are probed on both sides: {9, 15} is a valid entry above, so {9, 16} shows category 9
    // ends at 16 entries. 1 << 30 checks that huge indices are refused rather than used.
    const std::pair<int, int> outside[] = { { -1, 0 }, { 0, -1 }, { 0, 18 }, { 3, 22 }, { 9, 16 },
                                            { 10, 0 }, { -1, -1 }, { 1 << 30, 0 }, { 0, 1 << 30 } };
    for (auto [category, entry] : outside)
    {
        SCOPED_TRACE (std::to_string (category) + "/" + std::to_string (entry));
        EXPECT_FALSE (FactoryPatternLibrary::contains (category, entry));
        EXPECT_EQ (FactoryPatternLibrary::displayName (category, entry), nullptr);
        EXPECT_EQ (FactoryPatternLibrary::resourceName (category, entry), nullptr);
        EXPECT_EQ (FactoryPatternLibrary::eventCount (category, entry), -1);
    }
    // Valid categories run 0..9, matching the ten expected names, so -1, 10 and 1000 must have no
    // name and zero entries.
    for (int category : { -1, 10, 1000 })
    {
        EXPECT_EQ (FactoryPatternLibrary::categoryName (category), nullptr);
        EXPECT_EQ (FactoryPatternLibrary::numEntries (category), 0);
    }
}
