/*
 * Each synthetic mouse event names the target as both the event's component and its originator,
 * and carries the current time, so a widget's handlers can be called directly with no window on
 * screen. Painting renders a component and its children into a cleared ARGB image that tests read
 * pixel by pixel.
 */
#pragma once

// Helpers for driving the widget kit headless: synthesised mouse events and
// painting into an image.

#include <juce_gui_basics/juce_gui_basics.h>

namespace kittest
{
inline juce::MouseEvent mouseAt (juce::Component& c, float x, float y,
                                 juce::ModifierKeys mods = {}, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), { x, y }, mods,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &c, &c, now, { x, y }, now, clicks, false };
}

// Alt held together with the left button, for gestures that use a modifier.
inline const juce::ModifierKeys alt { juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier };

inline juce::MouseWheelDetails wheelBy (float deltaY)
{
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = deltaY;
    return wheel;
}

// Press and release at one point.
inline void click (juce::Component& c, float x, float y)
{
    c.mouseDown (mouseAt (c, x, y));
    c.mouseUp (mouseAt (c, x, y));
}

inline juce::Image paintToImage (juce::Component& c)
{
    // The image is at least 1 x 1, so a component with zero width or height still gives a valid
    // image.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}

// A picture in one colour, for widgets whose artwork isn't embedded.
inline juce::Image solidImage (int w, int h, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    g.fillAll (colour);
    return image;
}

inline juce::Rectangle<int> opaqueBounds (const juce::Image& image)
{
    juce::Rectangle<int> bounds;
    bool any = false;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 128)
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                bounds = any ? bounds.getUnion (pixel) : pixel;
                any = true;
            }

    return bounds;
}
} // namespace kittest
