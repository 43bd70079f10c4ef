/*
 * Turns a host parameter's value in units into the value overlay's text. formatParameterValue
 * splits the index into master and slot parameters. Each branch maps the value to its unit (dB,
 * ms, Hz, percent or pan side), and shared helpers round and format the number.
 */
#include "ui/main/ParameterValueText.h"

#include "engine/state/ParameterTables.h"

#include <cmath>

juce::String fixedDecimals (double value, int decimals)
{
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i)
        scale *= 10.0;

    // Rounding half up on the magnitude: -2.345 with two decimals gives 234.5 + 0.5 = 235, so
    // whole 2 and fraction 35, shown as "-2.35".
    const auto scaled = static_cast<juce::uint64> (std::abs (value) * scale + 0.5);
    const auto whole = scaled / static_cast<juce::uint64> (scale);
    const auto fraction = scaled % static_cast<juce::uint64> (scale);

    juce::String text (value < 0.0 ? "-" : "");
    text << juce::String (static_cast<juce::int64> (whole));
    if (decimals > 0)
        text << "." << juce::String (static_cast<juce::int64> (fraction)).paddedLeft ('0', decimals);
    return text;
}

float gainToDecibels (float gain) noexcept
{
    // The floor keeps log10 away from zero and negative gains, which would give minus infinity or
    // NaN.
    return gain <= 0.00001f ? -100.0f : 20.0f * std::log10 (gain);
}

juce::String decibelText (float levelDb, float cap)
{
    if (levelDb > cap)
        levelDb = cap;
    if (levelDb < -99.99f)
        return "-inf dB";
    // The cap is applied first, so a 6 dB cap turns 8 dB into "6.00 dB"; -12.34 dB gets one
    // decimal and reads "-12.3 dB".
    return fixedDecimals (levelDb, levelDb <= -10.0f ? 1 : 2) + " dB";
}

namespace
{
// Whole numbers: truncation toward zero, or rounding with halves away from zero.
juce::String truncatedText (float value) { return juce::String (static_cast<int> (value)); }
juce::String roundedText (float value) { return juce::String (static_cast<int> (std::lround (value))); }

float squared (float u) { return std::pow (u, 2.0f); }

juce::String masterText (int index, float u)
{
    switch (index)
    {
        case RoomLevel:
        // Gain is twice the value, so u = 0.5 reads "0.00 dB" and u = 1 (6.02 dB) stops at the 6
        // dB cap.
        case ReverbLevel:  return decibelText (gainToDecibels (2.0f * u), 6.0f);
        // From 200 ms at u = 0 up to 5000 ms at u = 1.
        case ReverbDecay:  return truncatedText ((u * 4.8f + 0.2f) * 1000.0f) + " ms";
        case HiShelf:
        {
            auto g = squared (u) * 2.0f * 2.0f + 0.01f;
            // Gain is 4u² + 0.01; near unity the 0.01 is removed, so u = 0.5 gives exactly 1.0 and
            // reads "0.00 dB" rather than a small positive level.
            if (g > 0.95f && g < 1.05f)
                g -= 0.01f;
            return decibelText (gainToDecibels (g), 12.0f);
        }
        case OutputVolume: return decibelText (gainToDecibels (squared (u) * 2.0f), 6.0f);
        default:           return {};
    }
}

juce::String panText (float u)
{
    const auto d = static_cast<float> ((static_cast<double> (u) - 0.5) * 2.0);
    // Values within a thousandth of the middle truncate to zero and read "CENTER"; u = 0.25 gives
    // d = -0.5, shown as "L 50.0%".
    if (static_cast<int> (d * 1000.0f) == 0)
        return "CENTER";
    if (d < 0.0f)
        return "L " + fixedDecimals (-d * 100.0f, 1) + "%";
    return "R " + fixedDecimals (d * 100.0f, 1) + "%";
}

juce::String filterText (float u)
{
    // 500 Hz at u = 0 up to 22000 Hz at u = 1; u = 0.5 gives 5875 Hz, shown as "5.88 kHz".
    const auto f = squared (u) * 21500.0f + 500.0f;
    if (f >= 10000.0f)
        return fixedDecimals (f / 1000.0f, 1) + " kHz";
    if (f >= 1000.0f)
        return fixedDecimals (f / 1000.0f, 2) + " kHz";
    return roundedText (f) + " Hz";
}

juce::String slotText (SlotParam param, float u)
{
    switch (param)
    {
        case SlotParam::Pan:      return panText (u);
        case SlotParam::Gain:
        case SlotParam::Reverb:   return decibelText (gainToDecibels (u), 6.0f);
        case SlotParam::Filter:   return filterText (u);
        case SlotParam::FadeIn:
        case SlotParam::FadeOut:  return truncatedText (u * 1000.0f) + " ms";
        case SlotParam::Pitch:    return fixedDecimals ((u - 0.5f) * 100.0f, 2) + " %";
        case SlotParam::Delay:
        {
            // A span of plus or minus 50 ms around the middle: u = 0.75 gives 25 ms.
            const auto ms = (static_cast<double> (u) - 0.5) * 2.0 * static_cast<double> (0.05f) * 1000.0;
            return roundedText (static_cast<float> (ms)) + " ms";
        }
        case SlotParam::Duration:
        case SlotParam::Humanize:
        case SlotParam::Shuffle:  return fixedDecimals (u * 100.0f, 1) + " %";
    }
    return {};
}
} // namespace

juce::String formatParameterValue (int parameterIndex, float units)
{
    if (parameterIndex < 0)
        return {};
    if (parameterIndex < numMasterParams)
        return masterText (parameterIndex, units);
    // Slot parameters repeat in blocks of numSlotParams, so the remainder picks the parameter
    // whatever the slot.
    const auto param = static_cast<SlotParam> ((parameterIndex - numMasterParams) % numSlotParams);
    return slotText (param, units);
}
