/*
 * Draws a row or column of LED pictures, each coloured by how levelDb compares with that LED's
 * threshold.
 */
#include "ui/main/Meters.h"

#include "ui/kit/KitImages.h"

#include <cmath>

Meters::Meters()
{
    ledImages[green] = loadImage ("led_green");
    ledImages[yellow] = loadImage ("led_yellow");
    ledImages[red] = loadImage ("led_red");
    ledImages[off] = loadImage ("led_off");
    setInterceptsMouseClicks (false, false);
}

Meters::~Meters() = default;

float Meters::threshold (int led, int count) noexcept
{
    const auto fraction = static_cast<float> (led) / static_cast<float> (count);
    // Thresholds follow a square-root curve up from -100 dB. With 10 LEDs, LED 0 is at -100, LED 5
    // about -25.8 and LED 9 about -0.4.
    return std::pow (fraction, 0.5f) * 105.0f - 100.0f;
}

Meters::Led Meters::ledState (int led) const noexcept
{
    const auto t = threshold (led, ledCount);
    // An LED lights only when the level is more than 2 dB above its threshold and above -99.9. Lit
    // LEDs above -3 are red, above -13 yellow, and the rest green.
    if (! (levelDb - 2.0f > t && levelDb > -99.9f))
        return off;
    if (t > -3.0f)
        return red;
    return t > -13.0f ? yellow : green;
}

void Meters::paint (juce::Graphics& g)
{
    const int n = ledCount;
    if (n < 1)
        return;

    const auto length = static_cast<float> (horizontal ? getWidth() : getHeight());
    // A single LED has no spacing: it sits at the start (left or bottom).
    const float spacing = n > 1 ? (length - ledSize) / static_cast<float> (n - 1) : 0.0f;

    for (int i = 0; i < n; ++i)
    {
        const auto& image = ledImages[ledState (i)];
        if (! image.isValid())
            continue;

        const auto offset = static_cast<float> (i) * spacing;
        const auto area = horizontal
                              ? juce::Rectangle<float> (offset, 0.0f, ledSize, ledSize)
                              : juce::Rectangle<float> (0.0f, static_cast<float> (getHeight()) - offset - ledSize, ledSize, ledSize);
        g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);
    }
}
