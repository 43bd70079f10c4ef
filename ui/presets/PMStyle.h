#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The look of the preset-name bar: its typeface, text colours and arrow
// pictures (normal, pressed, disabled). The editor builds it; the bar keeps a copy.
struct PMStyle
{
    PMStyle (juce::Font fontToUse, float heightOfFont, juce::Image backgroundImage, juce::Colour colourOfText,
             juce::Colour colourOfDimText, juce::Image leftNormal, juce::Image leftPressed, juce::Image leftDisabled,
             juce::Image rightNormal, juce::Image rightPressed, juce::Image rightDisabled, float widthOfIcon,
             float heightOfIcon)
        : font (std::move (fontToUse)),
          fontHeight (heightOfFont),
          background (std::move (backgroundImage)),
          textColour (colourOfText),
          dimTextColour (colourOfDimText),
          leftArrowImages { std::move (leftNormal), std::move (leftPressed), std::move (leftDisabled) },
          rightArrowImages { std::move (rightNormal), std::move (rightPressed), std::move (rightDisabled) },
          iconWidth (widthOfIcon),
          iconHeight (heightOfIcon)
    {
    }

    juce::Font font;
    float fontHeight;
    juce::Image background;        // drawn behind the name when not empty
    juce::Colour textColour;       // the name of a valid preset
    juce::Colour dimTextColour;    // the name when no valid preset is current
    std::array<juce::Image, 3> leftArrowImages;
    std::array<juce::Image, 3> rightArrowImages;
    float iconWidth, iconHeight;
    bool useImages = true;
};
