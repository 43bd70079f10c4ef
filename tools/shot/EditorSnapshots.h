#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Renders the editor's main states into PNG files: the main page, each list's
// popup open, and a knob being dragged with its value overlay. Every scene is
// drawn with fresh processor and editor at the given display scale, so the
// double-size pictures are the ones in use at scale 2.
class EditorSnapshots
{
public:
    explicit EditorSnapshots (juce::File outputFolder);

    // Writes every scene at `scale`; returns the files written, empty on failure.
    juce::Array<juce::File> writeAll (double scale);

private:
    bool writeScene (const juce::String& name, double scale, const std::function<void (class RumloAudioProcessorEditor&)>& prepare,
                     juce::Array<juce::File>& written);

    juce::File folder;
};
