#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// Pictures of the editor are embedded twice, at single size ("NAME_png") and at
// double size ("NAME2x_png"); the main display's scale picks one of them.

// The scale of the main display (1.0 when no display is flagged main), or the
// scale set by a live ScopedDisplayScale.
double mainDisplayScale();

// The resource name of a picture for a display scale: any scale above 1.0
// takes the double-size picture.
juce::String imageResourceName (const char* baseName, double displayScale);

// The picture for the main display, decoded once through juce's image cache;
// a null image when no such picture is embedded.
juce::Image loadImage (const char* baseName);

// Draws `image` scaled by target width / image width (both directions), its
// top-left corner at the target's, rotated by `angle` radians about its own
// centre. A null image draws nothing.
void drawImageToWidth (juce::Graphics& g, const juce::Image& image,
                       juce::Rectangle<float> target, float opacity, float angle);

// Replaces the main display's scale for loadImage while it lives (tests and
// off-screen renderings that want the other picture size). Message thread only.
class ScopedDisplayScale
{
public:
    explicit ScopedDisplayScale (double scale);
    ~ScopedDisplayScale();

    ScopedDisplayScale (const ScopedDisplayScale&) = delete;
    ScopedDisplayScale& operator= (const ScopedDisplayScale&) = delete;

private:
    std::optional<double> previous;
};
