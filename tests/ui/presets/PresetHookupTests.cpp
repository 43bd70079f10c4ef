/*
 * Checks the preset path from the editor into the processor, using the built factory presets
 * linked into a temporary content folder. The right arrow loads the next preset and the host
 * parameters are compared with the sanitised parsed preset. An unreadable import changes nothing,
 * and the processor's change notice updates the editor. A fresh editor must show the same preset
 * and category, so the current preset lives in the processor.
 */
#include "engine/state/StateChunk.h"
#include "plugin/RumloAudioProcessor.h"
#include "tests/ui/kit/KitTestSupport.h"
#include "tests/support/TemporaryContentFolder.h"
#include "ui/main/RumloAudioProcessorEditor.h"

#include <gtest/gtest.h>

namespace
{
// A content folder of our own that sees the built samples and factory presets.
void linkBuiltContent (const TemporaryContentFolder& content)
{
    // RUMLO_BUILD_CONTENT_DIR is the build's content folder. Only the two named folders are linked
    // into the temporary root, replacing any existing entry.
    const juce::File built (RUMLO_BUILD_CONTENT_DIR);
    for (const char* name : { "appdata", "Factory Presets" })
        built.getChildFile (name).createSymbolicLink (content.getRoot().getChildFile (name), true);
}

// dynamic_cast yields null if createEditor returns some other editor type; the test asserts on
// that.
std::unique_ptr<RumloAudioProcessorEditor> openEditor (RumloAudioProcessor& processor)
{
    return std::unique_ptr<RumloAudioProcessorEditor> (dynamic_cast<RumloAudioProcessorEditor*> (processor.createEditor()));
}
} // namespace

TEST (PresetHookup, APresetStepsIntoTheProcessorAndTheNextEditorShowsIt)
{
    TemporaryContentFolder content;
    linkBuiltContent (content);
    RumloAudioProcessor processor;
    // Stepping to a second preset needs at least two categories of built presets, otherwise the
    // test is skipped.
    if (processor.presetLibrary.getCategories().size() < 2)
        GTEST_SKIP() << "no built factory presets at " << RUMLO_BUILD_CONTENT_DIR;

    auto editor = openEditor (processor);
    ASSERT_NE (editor, nullptr);
    auto* view = &editor->presetController.getView();
    EXPECT_EQ (view->revealButton.getParentComponent(), &editor->generalView);
    EXPECT_EQ (view->revealButton.getShownPreset().name, "Default");

    kittest::click (view->revealButton.rightArrow, 16, 16);
    const auto chosen = processor.presetLibrary.getCurrentPreset();
    ASSERT_TRUE (chosen.valid);
    ASSERT_NE (chosen.name, "Default");
    const auto data = processor.presetLibrary.loadPresetData (chosen.categoryIndex, chosen.presetIndex);
    ASSERT_NE (data, nullptr);
    // Each host parameter must equal the sanitised parsed state exactly, not just approximately.
    const auto expected = StateChunk::parse (data->getData(), data->getSize())->sanitised();
    for (int i = 0; i < numHostParams; ++i)
        ASSERT_EQ (processor.getParameters()[i]->getValue(), expected.parameters[(size_t) i]) << i;

    // A file the processor cannot read as a state changes nothing.
    const auto junk = content.write ("elsewhere/Junk.rumlopreset", juce::MemoryBlock ("not a state", 11));
    EXPECT_FALSE (editor->presetController.importFrom (junk));
    EXPECT_EQ (processor.presetLibrary.getCurrentPreset().name, chosen.name);
    EXPECT_TRUE (processor.presetLibrary.getCurrentPreset().valid);

    // The editor only refreshes its shown preset when the processor broadcasts, so the name
    // appears after this call.
    editor->changeListenerCallback (&processor);
    EXPECT_EQ (view->revealButton.getShownPreset().name, chosen.name);
    editor.reset();

    editor = openEditor (processor);
    view = &editor->presetController.getView();
    EXPECT_EQ (view->revealButton.getShownPreset().name, chosen.name);
    EXPECT_EQ (view->getShownCategory(), chosen.categoryIndex);
}
