/*
 * Rebuilds the expected host parameter list and compares it row by row with hostParamSpecs. The
 * list is five global rows followed by a block for each of the 12 notes, each block holding the 11
 * slot rows, for 5 + 12 × 11 = 137 parameters. Every row must be a float on 0..1 with unit "%",
 * label equal to name, no options, and an ID made of its index followed by its name. A second test
 * checks the normalised default of a choice parameter.
 */
#include "engine/state/ParameterTables.h"

#include <gtest/gtest.h>

namespace
{
const char* const slotNotes[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

struct SlotRow
{
    const char* word;
    float defaultValue;
};

// The order here is the order of the rows inside each note's block, and the default is compared
// both raw and normalised.
const SlotRow slotRows[] = { { "Pan", 0.5f },     { "Gain", 0.707946f }, { "Filter", 1.0f },   { "Reverb", 0.2f },
                             { "Fade In", 0.01f }, { "Fade Out", 0.05f }, { "Pitch", 0.5f },    { "Duration", 1.0f },
                             { "Delay", 0.5f },   { "Humanize", 0.0f },  { "Shuffle", 0.0f } };

struct ExpectedRow
{
    juce::String name;
    float defaultValue;
};

std::vector<ExpectedRow> expectedRows()
{
    std::vector<ExpectedRow> rows = { { "Room Level", 0.5f },
                                      { "Reverb Level", 0.5f },
                                      { "Reverb Decay", 0.3f },
                                      { "Hi Shelf", 0.5f },
                                      { "Output Volume", 0.7072f } };
    for (auto* note : slotNotes)
        for (const auto& row : slotRows)
            rows.push_back ({ juce::String ("Note ") + note + " " + row.word, row.defaultValue });
    return rows;
}
} // namespace

TEST (HostParamSpecs, TableMatchesTheHostParameterList)
{
    const auto& specs = hostParamSpecs();
    const auto expected = expectedRows();
    ASSERT_EQ (specs.size(), expected.size());
    ASSERT_EQ ((int) specs.size(), numHostParams);

    for (size_t i = 0; i < specs.size(); ++i)
    {
        SCOPED_TRACE (i);
        const auto& spec = specs[i];
        EXPECT_EQ (spec.index, (int) i);
        EXPECT_EQ (spec.type, ParamType::Float);
        EXPECT_EQ (spec.minimum.asFloat, 0.0f);
        EXPECT_EQ (spec.maximum.asFloat, 1.0f);
        EXPECT_EQ (spec.name, expected[i].name);
        EXPECT_EQ (spec.label, spec.name);
        EXPECT_EQ (spec.unit, "%");
        EXPECT_TRUE (spec.optionNames.isEmpty());
        EXPECT_EQ (spec.defaultValue.asFloat, expected[i].defaultValue);
        // With every range 0..1, the normalised default must equal the raw default.
        EXPECT_EQ (spec.normalisedDefault(), expected[i].defaultValue);
        EXPECT_EQ (hostParamID (spec), juce::String ((int) i) + expected[i].name);
    }

    // Index 16 is 5 + 1 × 11 + 0, the first row of note C#. Index 136 is 5 + 11 × 11 + 10, the
    // last row of note B, which slotParamIndex must also give.
    EXPECT_EQ (hostParamID (specs[16]), "16Note C# Pan");
    EXPECT_EQ (hostParamID (specs[136]), "136Note B Shuffle");
    EXPECT_EQ (slotParamIndex (11, SlotParam::Shuffle), 136);
}

TEST (HostParamSpecs, NormalisedDefaultOfChoicesUsesIntegers)
{
    MVParamSpec choice;
    choice.type = ParamType::Choice;
    choice.minimum.asInt = 0;
    choice.maximum.asInt = 4;
    choice.defaultValue.asInt = 1;
    // Choice limits are read as integers: (1 - 0) / (4 - 0) = 0.25.
    EXPECT_FLOAT_EQ (choice.normalisedDefault(), 0.25f);
}
