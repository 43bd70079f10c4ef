#pragma once

#include <juce_graphics/juce_graphics.h>

// The process-wide fonts of the editor's widgets, built by the first editor and
// destroyed with the last one. Users set the height they need on the shared
// Font right before drawing with it. Message thread only.
class SharedTypefaceSet
{
public:
    // Every editor calls this once; the fonts given are used only when no set
    // exists yet.
    static SharedTypefaceSet* acquire (juce::Font first, juce::Font second, juce::Font third);

    // Every editor calls this once; the last one destroys the set.
    static void release();

    // The set, or nullptr while no editor exists.
    static SharedTypefaceSet* get();

    // The editors holding the set.
    static int getUserCount();

    juce::Font first;   // Overpass Regular: every widget text
    juce::Font second;  // Overpass Regular again; held, never drawn with
    juce::Font third;   // Rubik Regular: the version label

private:
    SharedTypefaceSet (juce::Font firstFont, juce::Font secondFont, juce::Font thirdFont);
};

// The first face of the set at `height`, or juce's default font at that height
// while no set exists, so widgets still draw their texts.
juce::Font firstFaceAtHeight (float height);
