#include "tools/shot/EditorSnapshots.h"

#include "engine/samples/MVContentFolder.h"
#include "ui/kit/KitImages.h"
#include "plugin/RumloAudioProcessor.h"
#include "ui/main/RumloAudioProcessorEditor.h"

#include <cstdlib>

namespace
{
juce::MouseEvent mouseAt (juce::Component& c, float x, float y)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), { x, y }, juce::ModifierKeys::leftButtonModifier,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &c, &c, now, { x, y }, now, 1, false };
}

// Presses the knob, drags it up and lets the overlay fade fully in.
void dragKnob (RumloAudioProcessorEditor& editor, MVImageKnob& knob)
{
    knob.mouseDown (mouseAt (knob, 24, 24));
    for (int step = 1; step <= 8; ++step)
        knob.mouseDrag (mouseAt (knob, 24, 24.0f - 4.0f * static_cast<float> (step)));
    for (int tick = 0; tick < 13; ++tick)
        editor.timerCallback();
}

// A lively meter: the level a loud passage leaves.
void showMeterLevel (RumloAudioProcessorEditor& editor, float peakLeft, float peakRight)
{
    editor.meterLeft.levelDb = RumloAudioProcessorEditor::nextMeterLevel (-100.0f, peakLeft);
    editor.meterRight.levelDb = RumloAudioProcessorEditor::nextMeterLevel (-100.0f, peakRight);
}
// A content folder for the preset scenes: the real one's samples and factory
// presets, and a few user presets of our own, so nothing is written into the
// real content folder.
class PresetSceneContent
{
public:
    PresetSceneContent()
    {
        const auto real = MVContentFolder::locateRoot ("Rumlo");
        if (const auto* value = std::getenv ("RUMLO_CONTENT_DIR"))
            previous = value;
        root.createDirectory();
        for (const char* name : { "appdata", "Factory Presets" })
            real.getChildFile (name).createSymbolicLink (root.getChildFile (name), true);
        setenv ("RUMLO_CONTENT_DIR", root.getFullPathName().toRawUTF8(), 1);

        RumloAudioProcessor processor;
        auto& library = processor.presetLibrary;
        // More than the list shows at once, so its scrollbar is in the pictures.
        for (const char* name : { "Brush Groove", "Calabash Walk", "Caxixi Drive", "Dusty Eggs", "Ghungroo Rain",
                                  "Late Night Shaker", "Market Day", "Morning Seeds", "Offbeat Study", "Slow Samba",
                                  "Tambourine Sketch", "Twelve Eight" })
        {
            juce::MemoryBlock state;
            processor.writeStateChunk (state, true);
            library.savePreset (state, name, library.getUserCategoryIndex());
        }
    }

    ~PresetSceneContent()
    {
        if (previous.isNotEmpty())
            setenv ("RUMLO_CONTENT_DIR", previous.toRawUTF8(), 1);
        else
            unsetenv ("RUMLO_CONTENT_DIR");
        root.deleteRecursively(); // the links go, not what they point at
    }

private:
    juce::File root { juce::File::createTempFile ("rumlo-shot-content") };
    juce::String previous;
};

// Opens the preset panel on the user presets, one of them current.
PresetManagerView& openOnUserPresets (RumloAudioProcessorEditor& editor)
{
    auto& processor = dynamic_cast<RumloAudioProcessor&> (*editor.getAudioProcessor());
    processor.presetLibrary.selectByName ("User Presets", "Late Night Shaker");
    editor.presetController.refresh();
    auto& view = editor.presetController.getView();
    view.revealButtonClicked();
    return view;
}
} // namespace

EditorSnapshots::EditorSnapshots (juce::File outputFolder) : folder (std::move (outputFolder)) {}

bool EditorSnapshots::writeScene (const juce::String& name, double scale,
                                  const std::function<void (RumloAudioProcessorEditor&)>& prepare,
                                  juce::Array<juce::File>& written,
                                  const std::function<juce::Rectangle<int> (RumloAudioProcessorEditor&)>& area)
{
    const ScopedDisplayScale displayScale (scale);
    RumloAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditor());
    auto* editor = dynamic_cast<RumloAudioProcessorEditor*> (created.get());
    if (editor == nullptr)
        return false;

    prepare (*editor);
    const auto bounds = area ? area (*editor) : editor->getLocalBounds();
    const auto image = editor->createComponentSnapshot (bounds, true, static_cast<float> (scale));

    const auto file = folder.getChildFile ("editor-" + name + (scale > 1.0 ? "@2x" : "") + ".png");
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
        return false;

    written.add (file);
    return true;
}

juce::Array<juce::File> EditorSnapshots::writeAll (double scale)
{
    juce::Array<juce::File> written;
    if (! folder.createDirectory())
        return {};

    const bool ok =
        writeScene ("main", scale, [] (RumloAudioProcessorEditor& e) { showMeterLevel (e, 0.5f, 0.35f); }, written)
        && writeScene ("reverb-list", scale, [] (RumloAudioProcessorEditor& e) { e.reverbPresetList.revealToggled(); }, written)
        && writeScene ("room-list", scale, [] (RumloAudioProcessorEditor& e) { e.roomTypeList.revealToggled(); }, written)
        && writeScene ("knob-drag", scale, [] (RumloAudioProcessorEditor& e) { dragKnob (e, e.knobReverbDecay); }, written)
        && writePresetScenes (scale, written);

    return ok ? written : juce::Array<juce::File>();
}

bool EditorSnapshots::writePresetScenes (double scale, juce::Array<juce::File>& written)
{
    const PresetSceneContent content;
    const auto bar = [] (RumloAudioProcessorEditor& e) {
        return e.getLocalArea (&e.generalView, e.presetController.getView().revealButton.getBounds()).expanded (12);
    };
    const auto panel = [] (RumloAudioProcessorEditor& e) { return e.presetController.getView().getBounds().expanded (24); };

    return writeScene ("preset-bar", scale, [] (RumloAudioProcessorEditor&) {}, written, bar)
           && writeScene ("presets-factory", scale,
                          [] (RumloAudioProcessorEditor& e) { e.presetController.getView().revealButtonClicked(); }, written)
           && writeScene ("presets-user", scale, [] (RumloAudioProcessorEditor& e) { openOnUserPresets (e); }, written)
           && writeScene ("presets-save-as", scale,
                          [] (RumloAudioProcessorEditor& e) { openOnUserPresets (e).saveAsClicked(); }, written, panel)
           && writeScene ("presets-delete", scale,
                          [] (RumloAudioProcessorEditor& e) { openOnUserPresets (e).listItemDeleteClicked (1, 0); }, written,
                          panel);
}
