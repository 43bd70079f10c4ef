#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Renders the editor's main states into PNG files: the main page (also with
// all twelve slots playing), each list's popup open, knobs and faders being
// dragged with their value overlay, a pad's browser, every slot page and the
// slot panel's popups, the preset-name bar and the preset panel with its
// lists, name entry and delete confirmation, and a slot's pattern editor (each
// edit mode, a drag, its grid list and its pattern browser open). Every scene is drawn with fresh processor and editor at the
// given display scale, so the double-size pictures are the ones in use at scale 2.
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
    bool writeSlotScenes (double scale, juce::Array<juce::File>& written);

    // A scene that needs the processor as well, such as slots playing.
    bool writeEngineScene (const juce::String& name, double scale,
                           const std::function<void (class RumloAudioProcessor&, RumloAudioProcessorEditor&)>& prepare,
                           juce::Array<juce::File>& written);

    // A scene of slot C's page with a pattern of several velocities, accents
    // and offsets.
    bool writePatternScene (const juce::String& name, double scale,
                            const std::function<void (class Sequencer&, class SEQPatternData&)>& prepare,
                            juce::Array<juce::File>& written);

    // Builds a processor and its editor at `scale` and hands both to `draw`.
    bool withEditor (double scale, const std::function<bool (class RumloAudioProcessor&, RumloAudioProcessorEditor&)>& draw);

    bool save (juce::Component& editor, juce::Rectangle<int> area, const juce::String& name, double scale,
               juce::Array<juce::File>& written);

    juce::File folder;
};
