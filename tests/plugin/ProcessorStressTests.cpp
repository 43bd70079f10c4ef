// The whole processor with its three threads at once: the audio thread playing
// notes with a running transport, a host thread applying and saving states and
// setting parameters, and the message thread running the real editor: its
// timer, lists and knobs, every slot page's pattern settings, pads, slot files
// and factory patterns, and the preset manager. Under ThreadSanitizer
// (build-tsan) any unsynchronised access fails the run.
#include "tests/support/RunningTransport.h"
#include "tests/ui/kit/KitTestSupport.h"
#include "engine/state/FactoryPatternLibrary.h"
#include "engine/state/ReverbPresets.h"
#include "plugin/RumloAudioProcessor.h"
#include "presets/PresetFile.h"
#include "resources/ResourceTable.h"
#include "ui/main/RumloAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace
{
// Every factory preset's state, read before the threads start.
std::vector<juce::MemoryBlock> factoryStates (const juce::File& contentFolder)
{
    std::vector<juce::MemoryBlock> states;
    for (const auto& entry : juce::RangedDirectoryIterator (contentFolder.getChildFile ("Factory Presets"), true,
                                                             juce::String ("*.") + PresetFile::extension))
        if (const auto file = PresetFile::readWholeFile (entry.getFile()))
            if (auto state = PresetFile::extractState (file->getData(), file->getSize()))
                states.push_back (std::move (*state));
    return states;
}

// One round of what a user does on a slot page, through the delegate calls
// the header, panel and pad controls make.
void editSlotPage (SlotPages& pages, RumloAudioProcessor& processor, int round)
{
    const int slot = round % numSlots;
    auto& sequencer = *pages.sequencers[(size_t) slot];
    auto& panel = pages.slotViews[(size_t) slot];
    auto& pad = pages.pads[(size_t) slot];

    pages.openSlotPage (slot);
    sequencer.lengthChanged (1 + round % numPatternSteps);
    sequencer.gridChanged (round % numGridIndices);
    sequencer.editModeChanged (round % numEditModes);
    sequencer.secondaryEditModeChanged ((round + 1) % numEditModes);
    sequencer.moveModeToggled (round % 2 == 0);
    sequencer.valueModeToggled (round % 3 == 0);
    sequencer.snapToggled (round % 2 == 1);
    sequencer.instrumentChanged (round % numInstruments);

    panel.listItemSelected (0, (round + 3) % numInstruments);
    panel.radioButtonSelected (&panel.syncModeButtons, round % numSyncModes);
    panel.radioButtonSelected (&panel.shuffleModeButtons, round % numShuffleModes);
    panel.humanizeValueChanged (0, round % HumanizeEditor::numAmounts, (float) (round % 11) / 10.0f);
    pages.closeSlotPage (slot);

    pad.listItemSelected (0, (round + 5) % numInstruments);
    pad.radioButtonSelected (&pad.syncModeButtons, (round + 1) % numSyncModes);

    // A slot saved and loaded into the next slot, a factory pattern, a reset.
    const auto saved = processor.captureSlot (slot).write();
    pages.operations.applySlotData ((slot + 1) % numSlots, saved.getData(), saved.getSize(), false);
    const int category = round % FactoryPatternLibrary::numCategories;
    sequencer.factoryPatternChosen (category, round % FactoryPatternLibrary::numEntries (category));
    if (round % 5 == 0)
        sequencer.resetSlotRequested();
}

// Preset loads from the lists and the arrows.
void usePresetManager (PresetManagerController& presets, RumloAudioProcessor& processor, int round)
{
    const auto categories = processor.presetLibrary.getCategories();
    const auto& category = categories.getReference (round % categories.size());
    if (! category.presets.isEmpty())
        presets.loadPreset (category.index, round % category.presets.size());

    if (round % 2 == 0)
        presets.getView().nextPresetRequested();
    else
        presets.getView().previousPresetRequested();
}

struct ContentFolderOfTheBuild
{
    ContentFolderOfTheBuild() { setenv ("RUMLO_CONTENT_DIR", RUMLO_BUILD_CONTENT_DIR, 1); }
    ~ContentFolderOfTheBuild() { unsetenv ("RUMLO_CONTENT_DIR"); }
};
} // namespace

TEST (ProcessorThreads, AudioHostAndEditorRunTogether)
{
    const ContentFolderOfTheBuild content;
    const auto states = factoryStates (juce::File (RUMLO_BUILD_CONTENT_DIR));
    ASSERT_GE (states.size(), 2u);

    RumloAudioProcessor processor;
    RunningTransport transport (120.0);
    processor.setPlayHead (&transport);
    constexpr int blockSize = 512;
    processor.prepareToPlay (44100.0, blockSize);
    std::unique_ptr<RumloAudioProcessorEditor> editor { dynamic_cast<RumloAudioProcessorEditor*> (processor.createEditor()) };
    ASSERT_NE (editor, nullptr);

    std::atomic<bool> stop { false }, outputFinite { true };
    std::atomic<int> blocks { 0 }, statesApplied { 0 };

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int block = 0; ! stop; ++block)
        {
            midi.clear();
            // All twelve slots held, some released and pressed again now and then.
            if (block == 0)
                for (int note = 60; note < 72; ++note)
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), note - 60);
            else if (block % 40 == 0)
                midi.addEvent (juce::MidiMessage::noteOff (1, 60 + (block / 40) % 12), 17);
            else if (block % 40 == 20)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60 + (block / 40) % 12, (juce::uint8) 90), 100);

            processor.processBlock (buffer, midi);
            transport.advance (blockSize, 44100.0);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        outputFinite = false;
            ++blocks;
        }
    });

    std::thread host ([&] {
        juce::Random random (77);
        for (size_t round = 0; ! stop || round < states.size(); ++round)
        {
            const auto& state = states[round % states.size()];
            processor.setStateInformation (state.getData(), (int) state.getSize());
            juce::MemoryBlock saved;
            processor.getStateInformation (saved);
            for (int i = 0; i < 4; ++i)
                processor.getParameters()[random.nextInt (numHostParams)]->setValueNotifyingHost (random.nextFloat());
            ++statesApplied;
        }
    });

    // The message thread: the editor's timer, its lists, a knob drag, the slot
    // pages, the preset manager and painting.
    auto& knob = editor->knobReverbDecay;
    for (int tick = 0; tick < 160; ++tick)
    {
        editor->timerCallback();
        if (tick % 4 == 0)
            editor->changeListenerCallback (&processor);
        editor->listItemSelected (0, tick % 10);
        editor->listItemSelected (1, tick % 5);

        knob.mouseDown (kittest::mouseAt (knob, 24, 24));
        knob.mouseDrag (kittest::mouseAt (knob, 24, 24.0f - (float) (tick % 30)));
        knob.mouseUp (kittest::mouseAt (knob, 24, 24.0f - (float) (tick % 30)));

        editSlotPage (editor->slotPages, processor, tick);
        if (tick % 8 == 0)
            usePresetManager (editor->presetController, processor, tick / 8);

        if (tick % 16 == 0)
            kittest::paintToImage (*editor);
        std::this_thread::yield();
    }
    stop = true;
    audio.join();
    host.join();

    EXPECT_GT (blocks.load(), 0);
    EXPECT_GE (statesApplied.load(), (int) states.size());
    EXPECT_TRUE (outputFinite.load());

    // After the next block the reverb holds the preset the saved state names.
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    const auto preset = processor.reverbPreset.load();
    int size = 0;
    const auto* data = findResource (reverbPresetResourceName (preset), size);
    MVReverb expected { 0.01f, 1.3f, 0.8f, 0.7f, 0.2f };
    applyReverbPreset (expected, readReverbPresetData (data, size));
    const auto& reverb = processor.getReverb();
    EXPECT_EQ (reverb.reverbType, expected.reverbType);
    EXPECT_EQ (reverb.preEqFrequency, expected.preEqFrequency);
    EXPECT_EQ (reverb.postEqType, expected.postEqType);
    EXPECT_EQ (reverb.spread.getTarget(), expected.spread.getTarget());
    EXPECT_EQ (reverb.damping.getTarget(), expected.damping.getTarget());
    EXPECT_EQ (reverb.modDepth.getTarget(), expected.modDepth.getTarget());

    editor.reset();
    processor.setPlayHead (nullptr);
}
