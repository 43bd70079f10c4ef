#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The preset manager's own embedded files (the generated PMResources:
// pictures at fixed sizes and the Overpass typefaces), decoded from their
// bytes. Nothing here is looked up by name.
namespace PMArtwork
{
// Decoded once through juce's image cache; a null image when the bytes are no picture.
juce::Image image (const char* data, int size);

// A font of the typeface in those bytes at juce's default height; juce's
// default font when they hold no typeface.
juce::Font font (const char* data, int size);
} // namespace PMArtwork

// Both arguments of the two functions above for one PMResources file.
#define PM_RESOURCE(name) PMResources::name, PMResources::name##Size
