/*
 * Chooses between single-size and double-size embedded pictures by display scale and loads them
 * through findResource and juce's image cache. It also draws a picture scaled to a target width
 * and rotated about its centre. A file-scope override, set and restored by ScopedDisplayScale,
 * takes precedence over the real displays.
 */
#include "ui/kit/KitImages.h"

#include "resources/ResourceTable.h"

#include <cmath>

namespace
{
// Empty means no override; mainDisplayScale then asks juce's displays.
std::optional<double> displayScaleOverride;
}

double mainDisplayScale()
{
    if (displayScaleOverride.has_value())
        return *displayScaleOverride;

    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        if (display.isMain)
            return display.scale;

    return 1.0;
}

juce::String imageResourceName (const char* baseName, double displayScale)
{
    // Example: "icon_egg" at 2.0 gives "icon_egg2x_png", and at 1.0 gives "icon_egg_png".
    return juce::String (baseName) + (displayScale > 1.0 ? "2x_png" : "_png");
}

juce::Image loadImage (const char* baseName)
{
    if (baseName == nullptr)
        return {};

    const auto name = imageResourceName (baseName, mainDisplayScale());
    int size = 0;
    const char* data = findResource (name.toRawUTF8(), size);

    if (data == nullptr || size <= 0)
        return {};

    return juce::ImageCache::getFromMemory (data, size);
}

void drawImageToWidth (juce::Graphics& g, const juce::Image& image,
                       juce::Rectangle<float> target, float opacity, float angle)
{
    // The opacity is set before the early exit, so it stays on `g` even when nothing is drawn.
    g.setOpacity (opacity);

    if (image.isNull() || target.getWidth() <= 0.0f)
        return;

    const auto w = (float) image.getWidth();
    const auto h = (float) image.getHeight();
    // c is image pixels per target pixel. A 200-pixel image in a 100-pixel target gives c 2, so s
    // is 0.5.
    const float c = w / target.getWidth();

    // Unscaled and unrotated, the picture is drawn at the truncated integer position.
    if (c == 1.0f && angle == 0.0f)
    {
        g.drawImageAt (image, (int) target.getX(), (int) target.getY());
        return;
    }

    if (g.isClipEmpty())
        return;

    const float s = 1.0f / c;
    const float sinA = std::sin (angle);
    const float cosA = std::cos (angle);

    // This scales by s and rotates about the picture's centre. Whatever the angle, the centre
    // lands at the target's top-left plus s·(w/2, h/2), and at angle 0 the translation reduces to
    // the target's top-left.
    const juce::AffineTransform transform (
        s * cosA, -s * sinA, s * (sinA * h * 0.5f - cosA * w * 0.5f + w * 0.5f) + target.getX(),
        s * sinA,  s * cosA, s * (h * 0.5f - (sinA * w * 0.5f + cosA * h * 0.5f)) + target.getY());

    g.drawImageTransformed (image, transform);
}

ScopedDisplayScale::ScopedDisplayScale (double scale)
    : previous (displayScaleOverride)
{
    // The previous override, possibly empty, is kept, so nested scopes restore each other's values
    // in reverse order.
    displayScaleOverride = scale;
}

ScopedDisplayScale::~ScopedDisplayScale()
{
    displayScaleOverride = previous;
}
