/*
 * Checks the display text for each host parameter index and value, and the fixedDecimals helper
 * used for rounding. Each ValueTextCase pairs a parameter index and value with the exact string
 * expected. Master parameters come first, then the per-slot parameters, found through
 * slotParamIndex.
 */
#include "ui/main/ParameterValueText.h"
#include "engine/state/ParameterTables.h"

#include <gtest/gtest.h>

namespace
{
struct ValueTextCase
{
    int index;
    float value;
    const char* text;
};

constexpr int slotC = numMasterParams; // first slot's parameters start here
// Uses slot 3, so the per-slot indices are checked away from the first slot.
int slotParam (SlotParam p) { return slotParamIndex (3, p); }

const ValueTextCase valueTextCases[] = {
    { RoomLevel, 0.5f, "0.00 dB" },
    { RoomLevel, 1.0f, "6.00 dB" },
    { ReverbLevel, 0.0f, "-inf dB" },
    { ReverbDecay, 0.0f, "200 ms" },
    { ReverbDecay, 0.3f, "1640 ms" },
    { ReverbDecay, 1.0f, "5000 ms" },
    { HiShelf, 0.5f, "0.00 dB" },      // 1.01 falls in the unity window
    { HiShelf, 0.0f, "-40.0 dB" },
    { HiShelf, 1.0f, "12.00 dB" },     // 12.06 capped
    { OutputVolume, 1.0f, "6.00 dB" }, // 6.02 capped
    { OutputVolume, 0.7072f, "0.00 dB" },
    { OutputVolume, 0.0f, "-inf dB" },
    { slotC + 0, 0.5f, "CENTER" },
    { slotParam (SlotParam::Pan), 0.4996f, "CENTER" },
    { slotParam (SlotParam::Pan), 0.5005f, "R 0.1%" },
    { slotParam (SlotParam::Pan), 0.25f, "L 50.0%" },
    { slotParam (SlotParam::Pan), 1.0f, "R 100.0%" },
    { slotParam (SlotParam::Pan), 0.0f, "L 100.0%" },
    { slotParam (SlotParam::Gain), 0.707946f, "-3.00 dB" },
    { slotParam (SlotParam::Gain), 0.1f, "-20.0 dB" },
    { slotParam (SlotParam::Gain), 1.0f, "0.00 dB" },
    { slotParam (SlotParam::Gain), 0.0f, "-inf dB" },
    { slotParam (SlotParam::Gain), 0.00001f, "-inf dB" },
    { slotParam (SlotParam::Gain), 0.3162278f, "-10.00 dB" }, // a hair above -10: two decimals
    { slotParam (SlotParam::Gain), 0.3f, "-10.5 dB" },
    { slotParam (SlotParam::Reverb), 1.5f, "3.52 dB" },
    { slotParam (SlotParam::Reverb), 3.0f, "6.00 dB" },
    { slotParam (SlotParam::Filter), 0.0f, "500 Hz" },
    { slotParam (SlotParam::Filter), 0.1f, "715 Hz" },
    { slotParam (SlotParam::Filter), 0.2f, "1.36 kHz" },
    { slotParam (SlotParam::Filter), 0.6f, "8.24 kHz" },
    { slotParam (SlotParam::Filter), 1.0f, "22.0 kHz" },
    { slotParam (SlotParam::FadeIn), 0.01f, "10 ms" }, // 9 when worked out in double
    { slotParam (SlotParam::FadeOut), 1.0f, "1000 ms" },
    { slotParam (SlotParam::Pitch), 0.0f, "-50.00 %" },
    { slotParam (SlotParam::Pitch), 0.5f, "0.00 %" },
    { slotParam (SlotParam::Pitch), 0.49999f, "-0.00 %" },
    { slotParam (SlotParam::Duration), 1.0f, "100.0 %" },
    { slotParam (SlotParam::Delay), 0.0f, "-50 ms" },
    { slotParam (SlotParam::Delay), 0.5f, "0 ms" },
    { slotParam (SlotParam::Delay), 1.0f, "50 ms" },
    { slotParam (SlotParam::Delay), 0.25f, "-25 ms" },
    { slotParam (SlotParam::Delay), 0.506f, "1 ms" },
    { slotParam (SlotParam::Humanize), 0.0025f, "0.3 %" }, // tie rounds up
    { slotParam (SlotParam::Shuffle), 0.5f, "50.0 %" },
    { numHostParams - 1, 0.25f, "25.0 %" }, // last slot's Shuffle
};
} // namespace

TEST (ParameterValueText, DisplayTexts)
{
    for (const auto& c : valueTextCases)
        EXPECT_EQ (formatParameterValue (c.index, c.value), juce::String (c.text))
            << "index " << c.index << " value " << c.value;
}

TEST (ParameterValueText, NegativeIndexShowsNothing)
{
    EXPECT_TRUE (formatParameterValue (-1, 0.5f).isEmpty());
}

TEST (ParameterValueText, FixedDecimalsRoundsHalfUpOnTheMagnitude)
{
    // Rounding works on the absolute value and then adds the sign back, so -0.25 gives -0.3 and a
    // tiny negative keeps its minus sign as -0.00.
    const struct { double value; int decimals; const char* text; } cases[] = {
        { 0.25, 1, "0.3" }, { -0.25, 1, "-0.3" }, { -0.001, 2, "-0.00" },
        { 2.5, 0, "3" }, { 1.005, 2, "1.00" }, // 1.005 is just below in binary
        { -99.99, 1, "-100.0" }, { 12.0, 2, "12.00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (fixedDecimals (c.value, c.decimals), juce::String (c.text)) << c.value;
}
