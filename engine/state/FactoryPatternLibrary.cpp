/*
 * Holds the compiled-in factory catalogue as ten groups of three parallel arrays (display name,
 * resource name, event count) and wires each group into the per-category pointer tables declared
 * in the header. Static asserts tie every group's array lengths to entryCounts, so the pointer
 * tables can be indexed by entryCounts alone. The accessors all route through numEntries and
 * contains, so any (category, entry) outside the tables yields nullptr, 0 or -1 rather than an
 * out-of-bounds read. Entry e of a category is addressed only by its position in these arrays;
 * nothing in the texts themselves is parsed.
 */
#include "engine/state/FactoryPatternLibrary.h"

// The catalogue is kept exactly as shipped: its names are what the browsers show and what the
// embedded resources are called, odd spellings and numbering included.

namespace
{
// 0: Basic 1
const char* const displayNames0[] = {
    "Shaker 8th",
    "Tambourine 8th",
    "Shaker 12th",
    "Tambourine 12th",
    "Shaker 16th",
    "Tambourine 16th",
    "Shaker Offbeat 8th",
    "Tambourine Offbeat 8th",
    "Shaker Offbeat 12th",
    "Tambourine Offbeat 12th",
    "Shaker Offbeat 16th",
    "Tambourine Offbeat 16th",
    "Shaker Onbeat 8th",
    "Tambourine Onbeat 8th",
    "Shaker Onbeat 12th",
    "Tambourine Onbeat 12th",
    "Shaker Onbeat 16th",
    "Tambourine Onbeat 16th",
};
// Position i here is the resource for displayNames0[i]; the pairing is by index alone, so
// reordering one list without the other swaps which pattern a name loads while the length checks
// below still pass.
const char* const resourceNames0[] = {
    "b01_basic_shaker_8th_rumloslot",
    "b02_basic_tambourine_8th_rumloslot",
    "b03_basic_shaker_12th_rumloslot",
    "b04_basic_tambourine_12th_rumloslot",
    "b05_basic_shaker_16th_rumloslot",
    "b06_basic_tambourine_16th_rumloslot",
    "b07_basic_shaker_offbeat_8th_rumloslot",
    "b08_basic_tambourine_offbeat_8th_rumloslot",
    "b09_basic_shaker_offbeat_12th_rumloslot",
    "b10_basic_tambourine_offbeat_12th_rumloslot",
    "b11_basic_shaker_offbeat_16th_rumloslot",
    "b12_basic_tambourine_offbeat_16th_rumloslot",
    "b13_basic_shaker_onbeat_8th_rumloslot",
    "b14_basic_tambourine_onbeat_8th_rumloslot",
    "b15_basic_shaker_onbeat_12th_rumloslot",
    "b16_basic_tambourine_onbeat_12th_rumloslot",
    "b17_basic_shaker_onbeat_16th_rumloslot",
    "b18_basic_tambourine_onbeat_16th_rumloslot",
};
// Event counts per entry; entry 0 with 8 events has a resource of 104 + 32 x 8 = 360 bytes by the
// header's rule, and a 16-event entry 104 + 512 = 616 bytes.
const int eventCounts0[] = { 8, 8, 12, 12, 16, 16, 8, 8, 12, 12, 16, 16, 8, 8, 12, 12, 16, 16 };

// 1: Basic 2
const char* const displayNames1[] = {
    "Egg 8th",
    "Singleshot 8th",
    "Egg 12th",
    "Singleshot 12th",
    "Egg 16th",
    "Singleshot 16th",
    "Egg Offbeat 8th",
    "Singleshot Offbeat 8th",
    "Egg Offbeat 12th",
    "Singleshot Offbeat 12th",
    "Egg Offbeat 16th",
    "Singleshot Offbeat 16th",
    "Egg Onbeat 8th",
    "Singleshot Onbeat 8th",
    "Egg Onbeat 12th",
    "Singleshot Onbeat 12th",
    "Egg Onbeat 16th",
    "Singleshot Onbeat 16th",
};
// Same eighteen positions as category 0, with b01..b18 in entry order, so entry k of both Basic
// categories carries the same b-number.
const char* const resourceNames1[] = {
    "b01_basic_egg_8th_rumloslot",
    "b02_basic_singleshot_8th_rumloslot",
    "b03_basic_egg_12th_rumloslot",
    "b04_basic_singleshot_12th_rumloslot",
    "b05_basic_egg_16th_rumloslot",
    "b06_basic_singleshot_16th_rumloslot",
    "b07_basic_egg_offbeat_8th_rumloslot",
    "b08_basic_singleshot_offbeat_8th_rumloslot",
    "b09_basic_egg_offbeat_12th_rumloslot",
    "b10_basic_singleshot_offbeat_12th_rumloslot",
    "b11_basic_egg_offbeat_16th_rumloslot",
    "b12_basic_singleshot_offbeat_16th_rumloslot",
    "b13_basic_egg_onbeat_8th_rumloslot",
    "b14_basic_singleshot_onbeat_8th_rumloslot",
    "b15_basic_egg_onbeat_12th_rumloslot",
    "b16_basic_singleshot_onbeat_12th_rumloslot",
    "b17_basic_egg_onbeat_16th_rumloslot",
    "b18_basic_singleshot_onbeat_16th_rumloslot",
};
// Equal value for value to eventCounts0, yet a separate array so the static_assert for category 1
// checks this category's own length.
const int eventCounts1[] = { 8, 8, 12, 12, 16, 16, 8, 8, 12, 12, 16, 16, 8, 8, 12, 12, 16, 16 };

// 2: Hiphop / RnB
const char* const displayNames2[] = {
    "Drunk Shaker",
    "Drunk Caxixi",
    "Drunk Single Shot",
    "Calabash to 2",
    "Tamb Beat 1",
    "Tamb Beat 2",
    "Broken Shaker",
    "Sad Tambourine",
    "Tired Calabash",
    "Angsty Seeds",
    "Caxixi Hihat",
    "Adiafora",
    "Never Tambourine",
    "Continue Tambourine",
    "Buried Dog",
    "Whatwhat Bells",
    "Cellar Seeds",
    "32nd Hat",
    "Shuffle Egg 16th",
    "Alomst Shuffle Shaker",
};
// Resource texts are not derived from display names (entry 4 shows "Tamb Beat 1" but loads
// hiphop_05_tamb_beat, entry 18 loads an egg16h_triplets resource), so neither list can be
// computed from the other.
const char* const resourceNames2[] = {
    "hiphop_01_drunk_shaker_rumloslot",
    "hiphop_02_drunk_caxixi_rumloslot",
    "hiphop_03_drunk_single_shot_rumloslot",
    "hiphop_04_calabash_to_2_rumloslot",
    "hiphop_05_tamb_beat_rumloslot",
    "hiphop_06_tamb_beat_2_rumloslot",
    "hiphop_07_broken_shaker_rumloslot",
    "hiphop_08_sad_tambourine_rumloslot",
    "hiphop_09_tired_calabash_rumloslot",
    "hiphop_10_angsty_seeds_rumloslot",
    "hiphop_11_caxixi_hihat_rumloslot",
    "hiphop_12_adiafora_rumloslot",
    "hiphop_13_never_tambourine_rumloslot",
    "hiphop_14_continue_tambourine_rumloslot",
    "hiphop_15_buried_dog_rumloslot",
    "hiphop_16_whatwhat_bells_rumloslot",
    "hiphop_17_cellar_seeds_rumloslot",
    "hiphop_18_32nd_hat_rumloslot",
    "hiphop_19_shuffle_egg16h_triplets_rumloslot",
    "hiphop_20_alomst_shuffle_shaker_rumloslot",
};
// Counts range from 4 to 32; entry 18 at 32 events is the largest resource of this category, 104 +
// 32 x 32 = 1128 bytes.
const int eventCounts2[] = { 6, 6, 4, 4, 4, 8, 8, 11, 8, 4, 14, 16, 4, 4, 16, 5, 4, 16, 32, 16 };

// 3: Soul
const char* const displayNames3[] = {
    "Motown 1 Tamb",
    "Motown 2 Tamb",
    "Motown 3 Tamb",
    "Euphoria Tamb",
    "Tessel 1 Tamb",
    "Tessel 2 Tamb",
    "Tessel 3 Tamb",
    "Tessel 4 Tamb",
    "Tessel 5 Tamb",
    "Tessel 6 Tamb",
    "Shake On",
    "Shake Off",
    "Sloppy Maraca",
    "Corvo 1 Tamb",
    "Corvo 2 Tamb",
    "Corvo 3 Tamb",
    "Corvo 4 Tamb",
    "Corvo 5 Tamb",
    "Caxixi",
    "Blue Collar Maraca",
    "Hard Work Maraca",
    "Open Closed Shaker",
};
// Entry order is not the numbering inside the names: entry 3 uses the motown_19 resource, entries
// 4..18 use 04..18 and entries 19..21 use 20..22, and lookups always follow the array position.
const char* const resourceNames3[] = {
    "motown_01_brindle1_tamb_rumloslot",
    "motown_02_brindle2_tamb_rumloslot",
    "motown_03_brindle3_tamb_rumloslot",
    "motown_19_euphoria_tamb_rumloslot",
    "motown_04_tessel1_tamb_rumloslot",
    "motown_05_tessel2_tamb_rumloslot",
    "motown_06_tessel3_tamb_rumloslot",
    "motown_07_tessel4_tamb_rumloslot",
    "motown_08_tessel6_tamb_rumloslot",
    "motown_09_tessel7_tamb_rumloslot",
    "motown_10_shake_on_rumloslot",
    "motown_11_shake_off_rumloslot",
    "motown_12_sloppy_maraca_rumloslot",
    "motown_13_corvo1_tamb_rumloslot",
    "motown_14_corvo2_tamb_rumloslot",
    "motown_15_corvo3_tamb_rumloslot",
    "motown_16_corvo4_tamb_rumloslot",
    "motown_17_corvo5_tamb_rumloslot",
    "motown_18_caxixi_rumloslot",
    "motown_20_blue_collar_maraca_rumloslot",
    "motown_21_hard_work_maraca_rumloslot",
    "motown_22_open_closed_shaker_rumloslot",
};
// Twenty-two counts, one per name above; the largest is 32 events, so no resource here exceeds 104
// + 1024 = 1128 bytes.
const int eventCounts3[] = { 12, 12, 16, 6, 16, 23, 16, 32, 32, 16, 17, 16, 32, 16, 7, 6, 16, 7, 4, 12, 16, 32 };

// 4: Latin
const char* const displayNames4[] = {
    "Cata Caxixi",
    "Caxixi Cata",
    "Fake Shekere",
    "Bolero Shaker",
    "Joropot",
    "Joropo Fill",
    "Belly Cascara",
    "Salsa Maraca",
    "Samba Shaker",
    "Maracatu Shaker",
    "Guaguanco Shekere",
    "Samba Compasso",
    "Bongo Bell Caxixi",
    "Merengue Guira",
    "3 2 Son Clave",
    "2 3 Son Clave",
    "2 3 Rhumba Clave",
    "Plena Guicharo",
};
// Entries 0 and 1 both carry the latin_01 prefix, so the number in a resource text does not
// identify a pattern; only the full text does.
const char* const resourceNames4[] = {
    "latin_01_cata_caxixi_rumloslot",
    "latin_01_caxixi_cata_rumloslot",
    "latin_02_fake_shekere_rumloslot",
    "latin_03_bolero_shaker_rumloslot",
    "latin_04_joropo_rumloslot",
    "latin_05_joropo_fill_rumloslot",
    "latin_06_belly_cascara_rumloslot",
    "latin_07_salsa_maraca_rumloslot",
    "latin_08_samba_shaker_rumloslot",
    "latin_09_maracatu_shaker_rumloslot",
    "latin_10_guaguanco_shekere_rumloslot",
    "latin_11_samba_compasso_rumloslot",
    "latin_12_bongo_bell_caxixi_rumloslot",
    "latin_13_merengue_guira_rumloslot",
    "latin_14_3_2_son_clave_rumloslot",
    "latin_15_2_3_son_clave_rumloslot",
    "latin_16_2_3_rhumba_clave_rumloslot",
    "latin_17_plena_guicharo_rumloslot",
};
// Entry 7 holds 29 events, the most in this category: 104 + 32 x 29 = 1032 bytes.
const int eventCounts4[] = { 11, 11, 4, 10, 24, 24, 16, 29, 16, 26, 4, 21, 11, 11, 5, 5, 5, 6 };

// 5: World
const char* const displayNames5[] = {
    "Malfuf",
    "Maqsoum",
    "Polska",
    "Afro Guiro",
    "Pachanga Cascara",
    "Songo Guiro",
    "Jaleo Guira",
    "Pambiche Guira",
    "Slangpolska",
    "Waltz",
    "Finger Cymbals",
    "Marimba Spiritual",
    "Complex Calabash",
    "Dotted Eights",
};
// Entry 12 shows "Complex Calabash" but loads an african_calabash_rhythm resource, so a browser
// label can only come from displayNames5.
const char* const resourceNames5[] = {
    "traditional_01_malfuf_rumloslot",
    "traditional_02_maqsoum_rumloslot",
    "traditional_03_polska_rumloslot",
    "traditional_04_afro_guiro_rumloslot",
    "traditional_05_pachanga_cascara_rumloslot",
    "traditional_06_songo_guiro_rumloslot",
    "traditional_07_jaleo_guira_rumloslot",
    "traditional_08_pambiche_guira_rumloslot",
    "traditional_09_slangpolska_rumloslot",
    "traditional_10_waltz_rumloslot",
    "traditional_11_finger_cymbals_rumloslot",
    "traditional_12_marimba_spiritual_rumloslot",
    "traditional_13_african_calabash_rhythm_rumloslot",
    "traditional_14_dotted_eights_rumloslot",
};
// Entry 9 holds just 2 events, a resource of 104 + 64 = 168 bytes.
const int eventCounts5[] = { 7, 6, 4, 7, 5, 12, 8, 3, 4, 2, 6, 5, 17, 8 };

// 6: Single Hits
const char* const displayNames6[] = {
    "Seeds 4ths",
    "Seeds 24",
    "Seeds on 3",
    "Ballad Seeds",
    "Seeds to 4",
    "Tamb to 2",
    "Tamb to 4",
    "Ballad Tamb 2",
    "Ballad Tamb 4",
    "Bells to 2",
    "Bells to 4",
    "Seeds to 2",
    "Seeds to 4",
    "Simple Shekere",
    "Egg to 1",
    "Shaker to 1",
    "Tambourine to 1",
    "Caxixi to 1",
};
// Entries 4 and 12 both display "Seeds to 4" yet load different resources, so display names are
// not unique keys and a pattern is picked only by (category, entry).
const char* const resourceNames6[] = {
    "hits_01_seeds_4ths_rumloslot",
    "hits_02_seeds_24_rumloslot",
    "hits_03_seeds_on_3_rumloslot",
    "hits_04_ballad_seeds_rumloslot",
    "hits_05_seeds_to_four_rumloslot",
    "hits_06_tamb_to_2_rumloslot",
    "hits_07_tamb_to_4_rumloslot",
    "hits_08_ballad_tamb_2_rumloslot",
    "hits_09_ballad_tamb_4_rumloslot",
    "hits_10_bells_to_2_rumloslot",
    "hits_11_bells_to_4_rumloslot",
    "hits_12_seeds_to_2_rumloslot",
    "hits_13_seeds_to_4_rumloslot",
    "hits_14_simple_shekere_rumloslot",
    "hits_15_egg_to_1_rumloslot",
    "hits_16_shaker_to_1_rumloslot",
    "hits_17_tambourine_to_1_rumloslot",
    "hits_18_caxixi_to_1_rumloslot",
};
// Entries 0 and 1 hold a single event each, the smallest count in the catalogue: 104 + 32 = 136
// bytes.
const int eventCounts6[] = { 1, 1, 4, 13, 35, 9, 14, 17, 17, 9, 14, 7, 13, 2, 4, 6, 6, 5 };

// 7: Twisted
const char* const displayNames7[] = {
    "Offshake",
    "Kachichi",
    "Matchsticks",
    "Snow Shoes",
    "Alien Hockey",
    "Rise to 4",
    "Skippy March",
    "Groove Train",
    "Orient Express",
    "Metal",
    "Clock",
    "Jingle Bells",
    "Rabbit Tambourine",
    "Shakershuffle",
};
// Here the two-digit prefix runs 01..14 in entry order, so it equals entry + 1 for every entry of
// this category.
const char* const resourceNames7[] = {
    "twisted_01_offshake_rumloslot",
    "twisted_02_kachichi_rumloslot",
    "twisted_03_matchsticks_rumloslot",
    "twisted_04_snow_shoes_rumloslot",
    "twisted_05_alien_hockey_rumloslot",
    "twisted_06_rise_to_4_rumloslot",
    "twisted_07_skippy_march_rumloslot",
    "twisted_08_groove_train_rumloslot",
    "twisted_09_orient_express_rumloslot",
    "twisted_10_metal_rumloslot",
    "twisted_11_clock_rumloslot",
    "twisted_12_jingle_bells_rumloslot",
    "twisted_13_rabbit_tambourine_rumloslot",
    "twisted_14_shakershuffle_rumloslot",
};
// Entry 8 is the largest of this category at 46 events, 104 + 1472 = 1576 bytes.
const int eventCounts7[] = { 6, 19, 16, 41, 16, 36, 24, 24, 46, 32, 8, 8, 32, 28 };

// 8: Uneven
const char* const displayNames8[] = {
    "Fiveeight Shake",
    "Foureight in Three",
    "Threefour Cricket",
    "Seveneight Marblechew",
    "Quintuplet Fours",
    "Seven in 16ths",
    "Sixteen on Five",
    "Five Caxixi",
    "Take Five Shaker",
    "Take Five Tamb",
    "Seven Offbeat",
    "Seven Onbeat",
};
// Entries 6 and 7 keep capital letters in their resource texts, unlike the rest; resourceName
// returns them exactly as written.
const char* const resourceNames8[] = {
    "uneven_01_fiveeight_shake_rumloslot",
    "uneven_02_foureight_in_three_rumloslot",
    "uneven_03_threefour_cricket_rumloslot",
    "uneven_04_seveneight_marblechew_rumloslot",
    "uneven_05_quintuplet_fours_rumloslot",
    "uneven_06_seven_in_16ths_rumloslot",
    "uneven_07_Sixteen_on_Five_rumloslot",
    "uneven_08_Five_Caxixi_rumloslot",
    "uneven_09_take_five_shaker_rumloslot",
    "uneven_10_take_five_tambourine_rumloslot",
    "uneven_11_seven_offbeat_rumloslot",
    "uneven_12_seven_onbeat_rumloslot",
};
// Twelve counts; entries 10 and 11 both hold 28 events.
const int eventCounts8[] = { 16, 9, 8, 24, 16, 24, 20, 7, 10, 10, 28, 28 };

// 9: SFX
const char* const displayNames9[] = {
    "Wave",
    "Inv Wave",
    "Machine Wave",
    "Dinosaur Park",
    "Two Bar Riser",
    "One Bar Riser",
    "Cave Chaos",
    "Static",
    "Chains",
    "Applause",
    "Get to the Choppa",
    "Pour",
    "Chewing",
    "Broken Glass Loop",
    "Organized Chaos",
    "Brushes",
};
// The prefix sfx_NN runs 01..16 in entry order, equal to entry + 1.
const char* const resourceNames9[] = {
    "sfx_01_wave_rumloslot",
    "sfx_02_inv_wave_rumloslot",
    "sfx_03_machine_wave_rumloslot",
    "sfx_04_dinosaur_park_rumloslot",
    "sfx_05_two_bar_riser_rumloslot",
    "sfx_06_one_bar_riser_rumloslot",
    "sfx_07_cave_chaos_rumloslot",
    "sfx_08_static_rumloslot",
    "sfx_09_chains_rumloslot",
    "sfx_10_applause_rumloslot",
    "sfx_11_get_to_the_choppa_rumloslot",
    "sfx_12_pour_rumloslot",
    "sfx_13_chewing_rumloslot",
    "sfx_14_broken_glass_loop_rumloslot",
    "sfx_15_organized_chaos_rumloslot",
    "sfx_16_brushes_rumloslot",
};
// Entry 3 holds 97 events, the largest count in the catalogue: 104 + 32 x 97 = 3208 bytes.
const int eventCounts9[] = { 20, 30, 56, 97, 64, 32, 69, 59, 8, 20, 32, 64, 19, 10, 35, 20 };

} // namespace

// Index c here is the same c that selects a row of displayNames, resourceNames, eventCounts and
// entryCounts.
const char* const FactoryPatternLibrary::categoryNames[numCategories] = {
    "Basic 1",
    "Basic 2",
    "Hiphop / RnB",
    "Soul",
    "Latin",
    "World",
    "Single Hits",
    "Twisted",
    "Uneven",
    "SFX",
};

// Each element is a category array decayed to a pointer, so no length travels with it;
// entryCounts[c] is the only bound, and the static_asserts below tie it to the real array sizes.
const char* const* const FactoryPatternLibrary::displayNames[numCategories] = {
    displayNames0, displayNames1, displayNames2, displayNames3, displayNames4, displayNames5, displayNames6, displayNames7, displayNames8, displayNames9,
};

// Listed in the same category order as displayNames, so displayNames[c][e] and resourceNames[c][e]
// describe one pattern for every valid pair.
const char* const* const FactoryPatternLibrary::resourceNames[numCategories] = {
    resourceNames0, resourceNames1, resourceNames2, resourceNames3, resourceNames4, resourceNames5, resourceNames6, resourceNames7, resourceNames8, resourceNames9,
};

// Same category order again; eventCounts[c][e] is the event count of the resource
// resourceNames[c][e].
const int* const FactoryPatternLibrary::eventCounts[numCategories] = {
    eventCounts0, eventCounts1, eventCounts2, eventCounts3, eventCounts4, eventCounts5, eventCounts6, eventCounts7, eventCounts8, eventCounts9,
};

namespace
{
// Each category's three lists must hold exactly its entry count.
template <int A, int B, int C>
constexpr bool holdsEntries (int category, const char* const (&)[A], const char* const (&)[B], const int (&)[C])
{
    // A, B and C are deduced from the array references, so only real arrays can be passed and
    // their lengths are compared at compile time; category must be a constant within 0..9 for the
    // entryCounts read to be a constant expression.
    return A == FactoryPatternLibrary::entryCounts[category] && B == A && C == A;
}
} // namespace

// Adding or removing a name in one of category 0's lists without the other two, or without
// changing entryCounts[0], stops the build here instead of letting lookups run past an array.
static_assert (holdsEntries (0, displayNames0, resourceNames0, eventCounts0));
static_assert (holdsEntries (1, displayNames1, resourceNames1, eventCounts1));
static_assert (holdsEntries (2, displayNames2, resourceNames2, eventCounts2));
static_assert (holdsEntries (3, displayNames3, resourceNames3, eventCounts3));
static_assert (holdsEntries (4, displayNames4, resourceNames4, eventCounts4));
static_assert (holdsEntries (5, displayNames5, resourceNames5, eventCounts5));
static_assert (holdsEntries (6, displayNames6, resourceNames6, eventCounts6));
static_assert (holdsEntries (7, displayNames7, resourceNames7, eventCounts7));
static_assert (holdsEntries (8, displayNames8, resourceNames8, eventCounts8));
// Ten asserts, one per category, so all ten pointer rows are covered by a length check.
static_assert (holdsEntries (9, displayNames9, resourceNames9, eventCounts9));

bool FactoryPatternLibrary::contains (int category, int entry) noexcept
{
    // numEntries already answers 0 for a bad category, so this one test rejects both bad
    // categories and bad entries; contains (2, 20) is false because entryCounts[2] is 20 and the
    // bound is strict.
    return entry >= 0 && entry < numEntries (category);
}

int FactoryPatternLibrary::numEntries (int category) noexcept
{
    // An out-of-range category reads as an empty category rather than indexing entryCounts:
    // numEntries (10) and numEntries (-1) are both 0.
    return category >= 0 && category < numCategories ? entryCounts[category] : 0;
}

const char* FactoryPatternLibrary::categoryName (int category) noexcept
{
    // nullptr for any category outside 0..9, the same range every other accessor accepts.
    return category >= 0 && category < numCategories ? categoryNames[category] : nullptr;
}

const char* FactoryPatternLibrary::displayName (int category, int entry) noexcept
{
    // contains checks the category as well, so displayName (-1, 0) and displayName (9, 16) both
    // return nullptr.
    return contains (category, entry) ? displayNames[category][entry] : nullptr;
}

const char* FactoryPatternLibrary::resourceName (int category, int entry) noexcept
{
    // Same checks as displayName; a non-null result is one of the resource texts above, exactly as
    // written.
    return contains (category, entry) ? resourceNames[category][entry] : nullptr;
}

int FactoryPatternLibrary::eventCount (int category, int entry) noexcept
{
    // -1 marks a miss; every count in the tables is at least 1, so neither 0 nor -1 can come from
    // a pair the catalogue holds.
    return contains (category, entry) ? eventCounts[category][entry] : -1;
}
