#include "tools/shot/EditorSnapshots.h"

#include "ui/kit/KitImages.h"
#include "plugin/RumloAudioProcessor.h"
#include "ui/main/RumloAudioProcessorEditor.h"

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
} // namespace

EditorSnapshots::EditorSnapshots (juce::File outputFolder) : folder (std::move (outputFolder)) {}

bool EditorSnapshots::writeScene (const juce::String& name, double scale,
                                  const std::function<void (RumloAudioProcessorEditor&)>& prepare,
                                  juce::Array<juce::File>& written)
{
    const ScopedDisplayScale displayScale (scale);
    RumloAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditor());
    auto* editor = dynamic_cast<RumloAudioProcessorEditor*> (created.get());
    if (editor == nullptr)
        return false;

    prepare (*editor);
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, static_cast<float> (scale));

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
        && writeScene ("knob-drag", scale, [] (RumloAudioProcessorEditor& e) { dragKnob (e, e.knobReverbDecay); }, written);

    return ok ? written : juce::Array<juce::File>();
}
