/*
 * Writes PNG snapshots of the plug-in's editor in prepared states. Each scene builds a fresh
 * processor and editor under a display scale through withEditor. A prepare step then drives the
 * editor through its own handlers: synthetic mouse events, direct timer callbacks and button
 * clicks. save captures an area of the editor into "editor-<name>.png", or "editor-<name>@2x.png"
 * above scale 1. writeAll runs the scenes in a fixed order, stops at the first failure and then
 * returns an empty list. The preset scenes run inside a temporary content folder that is chosen
 * through an environment variable.
 */
#include "tools/shot/EditorSnapshots.h"

#include "engine/samples/MVContentFolder.h"
#include "ui/kit/KitImages.h"
#include "plugin/RumloAudioProcessor.h"
#include "ui/main/RumloAudioProcessorEditor.h"
#include "ui/pattern/Sequencer.h"

#include <cmath>
#include <cstdlib>

namespace
{
// A left-button event at (x, y) in c's own coordinates, with c as both event and origin component.
// It uses the same time and position for the press, a click count of 1, and is not marked as
// dragged.
juce::MouseEvent mouseAt (juce::Component& c, float x, float y)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), { x, y }, juce::ModifierKeys::leftButtonModifier,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &c, &c, now, { x, y }, now, 1, false };
}

// Presses a control at (x, y), drags it up and lets the overlay fade fully in.
void dragUp (RumloAudioProcessorEditor& editor, EComponent& control, float x, float y)
{
    // Eight drag steps of 4 px move the pointer 32 px up, for example from y 24 to y -8; then the
    // editor's timer is called 13 times directly.
    control.mouseDown (mouseAt (control, x, y));
    for (int step = 1; step <= 8; ++step)
        control.mouseDrag (mouseAt (control, x, y - 4.0f * static_cast<float> (step)));
    for (int tick = 0; tick < 13; ++tick)
        editor.timerCallback();
}

// The press points are in each control's own coordinates.
void dragKnob (RumloAudioProcessorEditor& editor, MVImageKnob& knob) { dragUp (editor, knob, 24, 24); }
void dragFader (RumloAudioProcessorEditor& editor, MVSlider& fader) { dragUp (editor, fader, 20, 90); }

// The pad's patterns button pressed: its browser with the slot's choice.
void openPadBrowser (PadButton& pad)
{
    pad.buttonClicked (&pad.patternsButton, 1, 1);
}

// Every slot's note held: the pads' play lines at spread positions, moving.
void playAllSlots (RumloAudioProcessor& processor, RumloAudioProcessorEditor& editor)
{
    // Each slot gets position 0.37 × (slot + 1) × length, wrapped to the length. With length 16,
    // slot 0 sits at 5.92 and slot 2 at 17.76 - 16 = 1.76.
    for (int slot = 0; slot < numSlots; ++slot)
    {
        auto& pattern = processor.synth.patterns[(size_t) slot];
        pattern.tempo = 110.0f;
        pattern.playing = true;
        pattern.position = std::fmod (0.37 * (slot + 1) * pattern.safeLength(), (double) pattern.safeLength());
    }
    // A timer callback before and after a 0.05 advance, so the editor updates from two successive
    // positions.
    editor.timerCallback();
    for (int slot = 0; slot < numSlots; ++slot)
    {
        auto& position = processor.synth.patterns[(size_t) slot].position;
        position = position + 0.05;
    }
    editor.timerCallback();
}

// A lively meter: the level a loud passage leaves.
void showMeterLevel (RumloAudioProcessorEditor& editor, float peakLeft, float peakRight)
{
    // Each level goes through the editor's own meter update, starting from -100 dB, instead of
    // being set directly.
    editor.meterLeft.levelDb = RumloAudioProcessorEditor::nextMeterLevel (-100.0f, peakLeft);
    editor.meterRight.levelDb = RumloAudioProcessorEditor::nextMeterLevel (-100.0f, peakRight);
}
// A content folder for the preset scenes: the real one's samples and factory
// presets, and a few user presets of our own, so nothing is written into the
// real content folder.
class PresetSceneContent
{
public:
    // Remembers the current content variable, links the real folder's "appdata" and "Factory
    // Presets" into a temporary root (replacing any existing link) and points the variable at that
    // root. It then saves twelve user presets there.
    PresetSceneContent()
    {
        const auto real = MVContentFolder::locateRoot ("Rumlo");
        if (const auto* value = std::getenv ("RUMLO_CONTENT_DIR"))
            previous = value;
        root.createDirectory();
        for (const char* name : { "appdata", "Factory Presets" })
            real.getChildFile (name).createSymbolicLink (root.getChildFile (name), true);
        setenv ("RUMLO_CONTENT_DIR", root.getFullPathName().toRawUTF8(), 1);

        // Created after the variable is set, so its preset library works in the temporary root.
        RumloAudioProcessor processor;
        auto& library = processor.presetLibrary;
        // More than the list shows at once, so its scrollbar is in the pictures.
        for (const char* name : { "Brush Groove", "Calabash Walk", "Caxixi Drive", "Dusty Eggs", "Ghungroo Rain",
                                  "Late Night Shaker", "Market Day", "Morning Seeds", "Offbeat Study", "Slow Samba",
                                  "Tambourine Sketch", "Twelve Eight" })
        {
            juce::MemoryBlock state;
            // Every user preset is this fresh processor's state under a different name.
            processor.writeStateChunk (state, true);
            library.savePreset (state, name, library.getUserCategoryIndex());
        }
    }

    ~PresetSceneContent()
    {
        // The saved value is restored; when none was saved, the variable is removed.
        if (previous.isNotEmpty())
            setenv ("RUMLO_CONTENT_DIR", previous.toRawUTF8(), 1);
        else
            unsetenv ("RUMLO_CONTENT_DIR");
        root.deleteRecursively(); // the links go, not what they point at
    }

private:
    // A temporary name; the directory itself is made in the constructor.
    juce::File root { juce::File::createTempFile ("rumlo-shot-content") };
    juce::String previous;
};

// Opens the preset panel on the user presets, one of them current.
PresetManagerView& openOnUserPresets (RumloAudioProcessorEditor& editor)
{
    // The reference dynamic_cast throws if the editor's processor is of another type. After the
    // selection, the controller is refreshed before the panel opens, so the list shows the new
    // choice.
    auto& processor = dynamic_cast<RumloAudioProcessor&> (*editor.getAudioProcessor());
    processor.presetLibrary.selectByName ("User Presets", "Late Night Shaker");
    editor.presetController.refresh();
    auto& view = editor.presetController.getView();
    view.revealButtonClicked();
    return view;
}

// A caxixi pattern of four steps: accents, every velocity level, events off
// the grid, two notes at one place, and values spread over the other modes.
void fillDemoPattern (SEQPatternData& pattern)
{
    // Cleared first, then four steps on grid16 with the caxixi instrument.
    pattern.clearAllSteps();
    pattern.length = 4;
    pattern.grid = grid16;
    pattern.instrument = instrumentCaxixi;

    struct DemoEvent { int step; float offset, velocity, duration, pitch, gain; };
    // Fields: step, offset within the step, velocity, duration, pitch, gain. Step 1 holds two
    // events at offset 0.5. Step 1 offset 0 and step 2 offset 0.66 match the positions 1.0 and
    // 2.66 that hoverOverEvent and dragEventOff aim at.
    const DemoEvent events[] = {
        { 0, 0.0f, 127, 0.4f, 1.0f, 0.9f },   { 0, 0.25f, 55, 0.2f, 1.2f, 0.6f },
        { 0, 0.5f, 87, 1.0f, 0.8f, 0.75f },   { 0, 0.75f, 39, 0.3f, 1.0f, 0.5f },
        { 1, 0.0f, 119, 2.0f, 1.5f, 0.85f },  { 1, 0.5f, 71, 0.6f, 1.0f, 0.7f },
        { 1, 0.5f, 23, 0.2f, 0.7f, 0.4f },    { 1, 0.82f, 103, 0.5f, 1.1f, 0.75f },
        { 2, 0.0f, 127, 0.2f, 1.0f, 1.0f },   { 2, 0.33f, 55, 5.0f, 0.5f, 0.55f },
        { 2, 0.66f, 87, 3.0f, 1.8f, 0.4f },   { 3, 0.0f, 103, 0.8f, 1.0f, 0.8f },
        { 3, 0.25f, 39, 0.2f, 1.3f, 0.3f },   { 3, 0.5f, 119, 0.2f, 1.0f, 0.95f },
        { 3, 0.75f, 7, 8.0f, 0.3f, 0.2f },    { 3, 0.9f, 71, 1.5f, 1.6f, 0.65f },
    };

    for (const auto& e : events)
    {
        SEQEventValues values;
        values.sound = instrumentCaxixi + 1;
        values.velocity = e.velocity;
        values.duration = e.duration;
        values.pitch = e.pitch;
        values.gain = e.gain;
        // Each event is inserted into its step under the pattern's own lock.
        pattern.steps[(size_t) e.step].insertEvent (values, e.offset, pattern.lock);
    }

    // Slot C is playing: the playhead shows what is heard.
    pattern.tempo = 120.0f;
    // Playing at 2.6, so the playhead stands inside step 2.
    pattern.position = 2.6;
    pattern.playing = true;
}

void showEditMode (Sequencer& sequencer, SEQPatternData& pattern, int mode)
{
    pattern.editMode = mode;
    // The sequencer reads the mode from the pattern only when synced, so the mode must be set
    // first.
    sequencer.syncFromPattern();
}

// The pointer over the event at 1.0 of the pattern: it shows its delete button.
void hoverOverEvent (Sequencer& sequencer)
{
    auto& canvas = sequencer.canvas;
    // The x value comes from the canvas's own position mapping, so the pointer lands on the event
    // whatever the scale.
    canvas.mouseMove (mouseAt (canvas, canvas.xOfPosition (1.0), 120.0f));
}

// The event at 2.66 dragged more than a tenth of the height below the canvas:
// it will be deleted on release.
void dragEventOff (Sequencer& sequencer)
{
    auto& canvas = sequencer.canvas;
    const float x = canvas.xOfPosition (2.66);
    // There is no mouse-up, so the snapshot shows the event still being dragged, 30 px below the
    // canvas.
    canvas.mouseDown (mouseAt (canvas, x, 150.0f));
    canvas.mouseDrag (mouseAt (canvas, x, (float) canvas.getHeight() + 30.0f));
}

// "Joropot", a factory pattern of 12 steps: the length stepper shows two digits.
void chooseLongPattern (Sequencer& sequencer)
{
    sequencer.factoryPatternChosen (4, 4);
}

void openBrowser (Sequencer& sequencer)
{
    // The browser entry is selected before the patterns button is clicked, so the browser opens on
    // that entry.
    sequencer.header.browser.select (2, 5, true);
    sequencer.header.buttonClicked (&sequencer.header.patternsButton, 0, 0);
}
} // namespace

EditorSnapshots::EditorSnapshots (juce::File outputFolder) : folder (std::move (outputFolder)) {}

bool EditorSnapshots::withEditor (double scale, const std::function<bool (RumloAudioProcessor&, RumloAudioProcessorEditor&)>& draw)
{
    // The scale holds for the whole scene. The editor is declared after the processor, so it is
    // destroyed first. A wrong editor type returns false without calling draw.
    const ScopedDisplayScale displayScale (scale);
    RumloAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditor());
    auto* editor = dynamic_cast<RumloAudioProcessorEditor*> (created.get());
    return editor != nullptr && draw (processor, *editor);
}

bool EditorSnapshots::writeScene (const juce::String& name, double scale,
                                  const std::function<void (RumloAudioProcessorEditor&)>& prepare,
                                  juce::Array<juce::File>& written,
                                  const std::function<juce::Rectangle<int> (RumloAudioProcessorEditor&)>& area)
{
    return withEditor (scale, [&] (RumloAudioProcessor&, RumloAudioProcessorEditor& editor) {
        prepare (editor);
        // An empty area function means the whole editor.
        return save (editor, area ? area (editor) : editor.getLocalBounds(), name, scale, written);
    });
}

bool EditorSnapshots::writePatternScene (const juce::String& name, double scale,
                                         const std::function<void (Sequencer&, SEQPatternData&)>& prepare,
                                         juce::Array<juce::File>& written)
{
    return withEditor (scale, [&] (RumloAudioProcessor& processor, RumloAudioProcessorEditor& editor) {
        // Slot 0 is filled and the editor is notified through its change callback before its page
        // opens, so the sequencer shows the demo pattern and playhead.
        auto& pattern = processor.synth.patterns[0];
        fillDemoPattern (pattern);
        editor.changeListenerCallback (&processor);
        editor.slotPages.openSlotPage (0);
        auto& sequencer = *editor.slotPages.sequencers[0];
        sequencer.playhead.update();

        prepare (sequencer, pattern);
        return save (editor, editor.getLocalBounds(), name, scale, written);
    });
}

bool EditorSnapshots::writeEngineScene (const juce::String& name, double scale,
                                        const std::function<void (RumloAudioProcessor&, RumloAudioProcessorEditor&)>& prepare,
                                        juce::Array<juce::File>& written)
{
    return withEditor (scale, [&] (RumloAudioProcessor& processor, RumloAudioProcessorEditor& editor) {
        prepare (processor, editor);
        return save (editor, editor.getLocalBounds(), name, scale, written);
    });
}

bool EditorSnapshots::save (juce::Component& editor, juce::Rectangle<int> area, const juce::String& name, double scale,
                            juce::Array<juce::File>& written)
{
    // Children are included and rendered at the scene's scale.
    const auto image = editor.createComponentSnapshot (area, true, static_cast<float> (scale));

    const auto file = folder.getChildFile ("editor-" + name + (scale > 1.0 ? "@2x" : "") + ".png");
    // Deleted first because FileOutputStream appends to an existing file.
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

    // The && chain stops at the first failing scene; the files written so far stay on disk, but an
    // empty list is returned.
    const bool ok =
        writeScene ("main", scale, [] (RumloAudioProcessorEditor& e) { showMeterLevel (e, 0.5f, 0.35f); }, written)
        && writeScene ("reverb-list", scale, [] (RumloAudioProcessorEditor& e) { e.reverbPresetList.revealToggled(); }, written)
        && writeScene ("room-list", scale, [] (RumloAudioProcessorEditor& e) { e.roomTypeList.revealToggled(); }, written)
        && writeScene ("knob-drag", scale, [] (RumloAudioProcessorEditor& e) { dragKnob (e, e.knobReverbDecay); }, written)
        && writePresetScenes (scale, written)
        && writeSlotScenes (scale, written)
        && writePatternScene ("pattern-velocity", scale, [] (Sequencer& s, SEQPatternData&) { hoverOverEvent (s); }, written)
        && writePatternScene ("pattern-duration", scale, [] (Sequencer& s, SEQPatternData& p) { showEditMode (s, p, editDuration); }, written)
        && writePatternScene ("pattern-pitch", scale, [] (Sequencer& s, SEQPatternData& p) { showEditMode (s, p, editPitch); }, written)
        && writePatternScene ("pattern-gain", scale, [] (Sequencer& s, SEQPatternData& p) { showEditMode (s, p, editGain); }, written)
        && writePatternScene ("pattern-drag-off", scale, [] (Sequencer& s, SEQPatternData&) { dragEventOff (s); }, written)
        && writePatternScene ("pattern-long", scale, [] (Sequencer& s, SEQPatternData&) { chooseLongPattern (s); }, written)
        && writePatternScene ("pattern-grid-list", scale, [] (Sequencer& s, SEQPatternData&) { s.header.gridList.revealToggled(); }, written)
        && writePatternScene ("pattern-browser", scale, [] (Sequencer& s, SEQPatternData&) { openBrowser (s); }, written);

    return ok ? written : juce::Array<juce::File>();
}

bool EditorSnapshots::writePresetScenes (double scale, juce::Array<juce::File>& written)
{
    // The temporary content exists for all preset scenes and is removed when this function
    // returns.
    const PresetSceneContent content;
    const auto bar = [] (RumloAudioProcessorEditor& e) {
        // The reveal button's bounds are mapped from the general view into editor coordinates,
        // with 12 px around them.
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

bool EditorSnapshots::writeSlotScenes (double scale, juce::Array<juce::File>& written)
{
    // The && chain stops at the first failed scene, leaving ok false so the slot loop below runs
    // no scenes.
    bool ok =
        writeEngineScene ("main-playing", scale, [] (auto& p, auto& e) { playAllSlots (p, e); showMeterLevel (e, 0.7f, 0.6f); }, written)
        && writeScene ("pad-instrument-list", scale, [] (RumloAudioProcessorEditor& e) { e.slotPages.pads[5].instrumentList.revealToggled(); }, written)
        && writeScene ("pad-browser", scale, [] (RumloAudioProcessorEditor& e) { openPadBrowser (e.slotPages.pads[6]); }, written)
        && writeScene ("pad-knob-drag", scale, [] (RumloAudioProcessorEditor& e) { dragKnob (e, e.slotPages.pads[9].gainKnob); }, written);

    // Every slot page, its note held.
    for (int slot = 0; slot < numSlots && ok; ++slot)
        ok = writeEngineScene ("slot-" + juce::String (slot + 1).paddedLeft ('0', 2), scale, [slot] (auto& p, auto& e) {
            // All slots play, then this slot's page opens. The name pads the 1-based number to two
            // digits, so slot 0 gives "slot-01". The loop stops once ok is false.
            playAllSlots (p, e);
            e.slotPages.openSlotPage (slot);
        }, written);

    return ok
           && writeScene ("slot-humanize", scale, [] (RumloAudioProcessorEditor& e) {
                  // Each of these scenes opens the slot's page before acting on that slot's view.
                  e.slotPages.openSlotPage (2);
                  e.slotPages.slotViews[2].humanizeEditor.show();
              }, written)
           && writeScene ("slot-instrument-list", scale, [] (RumloAudioProcessorEditor& e) {
                  e.slotPages.openSlotPage (4);
                  e.slotPages.slotViews[4].instrumentList.revealToggled();
              }, written)
           && writeScene ("slot-fader-drag", scale, [] (RumloAudioProcessorEditor& e) {
                  e.slotPages.openSlotPage (0);
                  dragFader (e, e.slotPages.slotViews[0].fadeInFader);
              }, written);
}
