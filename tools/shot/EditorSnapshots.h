#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Renders the editor's main states into PNG files: the main page, each list's
// popup open, a knob being dragged with its value overlay, the preset-name bar
// and the preset panel with its lists, name entry and delete confirmation. Every scene is
// drawn with fresh processor and editor at the given display scale, so the
// double-size pictures are the ones in use at scale 2.
class EditorSnapshots
{
public:
    explicit EditorSnapshots (juce::File outputFolder);

    // Writes every scene at `scale`; returns the files written, empty on failure.
    juce::Array<juce::File> writeAll (double scale);

private:
    // `area` picks a part of the editor to write; the whole editor without it.
    bool writeScene (const juce::String& name, double scale, const std::function<void (class RumloAudioProcessorEditor&)>& prepare,
                     juce::Array<juce::File>& written,
                     const std::function<juce::Rectangle<int> (RumloAudioProcessorEditor&)>& area = {});
    bool writePresetScenes (double scale, juce::Array<juce::File>& written);

    juce::File folder;
};
