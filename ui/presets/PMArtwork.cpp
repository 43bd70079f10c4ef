/*
 * Turns embedded resource bytes into an image or a font; null data or a size of zero or less gives
 * an empty result.
 */
#include "ui/presets/PMArtwork.h"

namespace PMArtwork
{
juce::Image image (const char* data, int size)
{
    if (data == nullptr || size <= 0)
        return {};
    return juce::ImageCache::getFromMemory (data, size);
}

juce::Font font (const char* data, int size)
{
    if (data != nullptr && size > 0)
        if (auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size))
            return juce::Font (typeface);
    return {};
}
} // namespace PMArtwork
