#pragma once

// An editor on a processor without sample library, with its slot operations'
// file dialogs answered by the test.

#include "engine/patterns/PatternBlob.h"
#include "plugin/RumloAudioProcessor.h"
#include "resources/ResourceTable.h"
#include "tests/engine/voices/EngineTestSupport.h"
#include "tests/support/ScriptedFileDialog.h"
#include "tests/ui/kit/KitTestSupport.h"
#include "ui/main/RumloAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <memory>

namespace slottest
{
struct EditorFixture : ::testing::Test
{
    EditorFixture()
    {
        pages().operations.useDialog (std::make_unique<ScriptedFileDialog> (script));
    }

    SlotPages& pages() { return editor->slotPages; }
    SEQPatternData& pattern (int slot) { return processor.synth.patterns[(size_t) slot]; }
    juce::MemoryBlock slotBytes (int slot) { return processor.captureSlot (slot).write(); }
    float parameter (int index) { return processor.getParameters()[index]->getValue(); }

    static int eventCount (const SEQPatternData& p)
    {
        int n = 0;
        for (const auto& step : p.steps)
            n += step.events.size();
        return n;
    }

    // A pattern row click as the mouse makes it, on a browser's column row.
    static void clickRow (MVPresetList& column, int row)
    {
        ASSERT_TRUE (juce::isPositiveAndBelow (row, column.rows.size()));
        kittest::click (*column.rows[row], 2, 2);
    }

    // Opens a browser from its button, browses a category and chooses an entry.
    static void choose (MVButton& opener, MVPopupFactoryList& browser, int category, int entry)
    {
        kittest::click (opener, 2, 2);
        clickRow (browser.categoryColumn, category);
        clickRow (browser.patternColumn, entry);
    }

    EngineTestSupport::NoLibrary noLibrary;
    RumloAudioProcessor processor;
    std::unique_ptr<RumloAudioProcessorEditor> editor { dynamic_cast<RumloAudioProcessorEditor*> (processor.createEditor()) };
    std::shared_ptr<DialogScript> script = std::make_shared<DialogScript>();
    juce::TemporaryFile folder;
};

inline juce::MemoryBlock resource (const char* name)
{
    int size = 0;
    const char* data = findResource (name, size);
    return data != nullptr ? juce::MemoryBlock (data, (size_t) size) : juce::MemoryBlock();
}
} // namespace slottest
