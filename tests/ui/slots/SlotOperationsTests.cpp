/*
 * Drives slot operations the way the user does: factory choices from a pad's browser or a pattern
 * editor's header, New, and saving and loading slot files through the scripted dialog, whose
 * requests wait until the test answers them with script->choose. Results are checked against the
 * processor's captured slot bytes, its remembered factory row and column, and the pad, panel and
 * pattern editor views. Crafted files check that damaged input is refused or repaired, and closing
 * the editor with a dialog pending checks that a late answer is dropped.
 */
#include "engine/state/FactoryPatternLibrary.h"
#include "tests/ui/slots/SlotFrontTestSupport.h"

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using slottest::EditorFixture;
using slottest::resource;

namespace
{
struct SlotOperationsFixture : EditorFixture
{
    // The fixture's temporary file only names a path; making it a directory lets fileNamed place
    // files inside it.
    SlotOperationsFixture() { folder.getFile().createDirectory(); }

    juce::File fileNamed (const juce::String& name) { return folder.getFile().getChildFile (name); }

    // Little-endian, lowest byte first: 99 becomes 99, 0, 0, 0 and (uint32_t) -1 becomes four 0xFF
    // bytes.
    static void putWord (juce::MemoryBlock& bytes, size_t at, uint32_t word)
    {
        for (size_t i = 0; i < 4; ++i)
            bytes[at + i] = (char) (uint8_t) (word >> (8 * i));
    }
    static void putFloat (juce::MemoryBlock& bytes, size_t at, float value)
    {
        uint32_t word;
        // Copies the float's bit pattern, NaN included, so it is stored in the same byte order
        // putWord uses.
        std::memcpy (&word, &value, 4);
        putWord (bytes, at, word);
    }

    // Every view of every slot shows the processor's state and paints.
    void refreshAndPaintEverything()
    {
        // Pushes the processor's state into the views and runs one timer tick, so the snapshot
        // paints whatever a load just left in the slot.
        editor->changeListenerCallback (&processor);
        editor->timerCallback();
        editor->createComponentSnapshot (editor->getLocalBounds());
        // Slot 5 is the slot the hostile-file test loads into; each page is closed again so the
        // next one opens from the general view.
        for (int slot : { 0, 5 })
        {
            pages().openSlotPage (slot);
            editor->createComponentSnapshot (editor->getLocalBounds());
            pages().closeSlotPage (slot);
        }
    }
};

// 11 × 4 = 44, so pattern fields are patched at header plus their offset; the first event record
// follows at byte 104.
constexpr size_t header = 44; // the pattern blob starts after the eleven parameters
} // namespace

TEST_F (SlotOperationsFixture, AFactoryChoiceInAPadShowsInThePatternEditorAndTheOtherWayRound)
{
    auto& pad = pages().pads[4];
    auto& sequencer = *pages().sequencers[4];

    // Through the rows as the mouse clicks them; the pad's browser stays open.
    choose (pad.patternsButton, pad.browser, 3, 8);
    EXPECT_EQ (pad.browser.getParentComponent(), &editor->generalView);
    EXPECT_EQ (processor.factoryPatternRow[4], 3);
    EXPECT_EQ (processor.factoryPatternColumn[4], 8);
    EXPECT_EQ (sequencer.header.browser.selectedCategory, 3);
    EXPECT_EQ (sequencer.header.browser.selectedEntry, 8);
    EXPECT_EQ (sequencer.header.browser.entryName(), "Tessel 5 Tamb");
    EXPECT_EQ (slotBytes (4), resource ("motown_08_tessel6_tamb_rumloslot"));
    EXPECT_EQ (pad.thumbnail.eventCount, 32);

    // Choosing the same pattern again applies it again.
    pattern (4).clearAllSteps();
    clickRow (pad.browser.patternColumn, 8);
    EXPECT_EQ (slotBytes (4), resource ("motown_08_tessel6_tamb_rumloslot"));

    pages().openSlotPage (4);
    choose (sequencer.header.patternsButton, sequencer.header.browser, 4, 14);
    EXPECT_EQ (pad.browser.selectedCategory, 4);
    EXPECT_EQ (pad.browser.selectedEntry, 14);
    EXPECT_EQ (processor.factoryPatternRow[4], 4);
    EXPECT_EQ (processor.factoryPatternColumn[4], 14);
    // Compared with the resource the library names for category 4, entry 14, so the check follows
    // the library's own mapping.
    EXPECT_EQ (slotBytes (4), resource (FactoryPatternLibrary::resourceName (4, 14)));
}

TEST_F (SlotOperationsFixture, ApplyingSilencesTheSlotAndShowsTheNewPatternEverywhere)
{
    pages().operations.factoryPatternChosen (6, 0, 4, pages().pads[6].browser); // "Shaker 16th"
    EXPECT_EQ (pattern (6).instrument, instrumentShaker);
    EXPECT_EQ (pages().pads[6].instrumentList.selectedIndex, (int) instrumentShaker);
    EXPECT_EQ (pages().slotViews[6].instrumentList.selectedIndex, (int) instrumentShaker);
    EXPECT_EQ (pages().sequencers[6]->canvas.sound, instrumentShaker + 1);
    EXPECT_EQ (pages().pads[6].thumbnail.eventCount, 16);

    // Unknown catalogue entries change nothing.
    const auto before = slotBytes (6);
    // Each call names a category or entry outside the catalogue, or none at all; the bytes and the
    // remembered choice 0, 4 must survive all three.
    pages().operations.factoryPatternChosen (6, 10, 0, pages().pads[6].browser);
    pages().operations.factoryPatternChosen (6, 0, 18, pages().pads[6].browser);
    pages().operations.factoryPatternChosen (6, -1, -1, pages().pads[6].browser);
    EXPECT_EQ (slotBytes (6), before);
    EXPECT_EQ (processor.factoryPatternRow[6], 0);
    EXPECT_EQ (processor.factoryPatternColumn[6], 4);
}

TEST_F (SlotOperationsFixture, NewResetsTheSlotAndForgetsItsFactoryChoice)
{
    pages().operations.factoryPatternChosen (2, 5, 3, pages().pads[2].browser);
    auto& header = pages().sequencers[2]->header;
    pages().openSlotPage (2);
    kittest::click (header.patternsButton, 2, 2);
    ASSERT_EQ (header.browser.getParentComponent(), &editor->editorView);
    kittest::click (header.browser.categoryColumn.newButton, 2, 2);

    EXPECT_EQ (header.browser.getParentComponent(), nullptr) << "the browser closes first";
    EXPECT_EQ (slotBytes (2), SlotFile::empty().write());
    // -1 in row and column marks a slot with no factory choice; both browsers then show no
    // category and the placeholder name.
    EXPECT_EQ (processor.factoryPatternRow[2], -1);
    EXPECT_EQ (processor.factoryPatternColumn[2], -1);
    for (auto* browser : { &header.browser, &pages().pads[2].browser })
    {
        EXPECT_EQ (browser->selectedCategory, -1);
        EXPECT_EQ (browser->entryName(), "---");
    }
    EXPECT_EQ (pages().pads[2].thumbnail.eventCount, 0);
}

TEST_F (SlotOperationsFixture, ASavedSlotLoadsIntoAnotherSlotUnchanged)
{
    pages().operations.factoryPatternChosen (1, 7, 3, pages().pads[1].browser); // "Snow Shoes", 41 events
    // Slot 1's parameters get distinct values, 0.1 for the first, 0.17 for the second and so on,
    // so a swapped or dropped one shows after the import.
    for (int p = 0; p < numSlotParams; ++p)
        processor.getParameters()[slotParamIndex (1, static_cast<SlotParam> (p))]->setValueNotifyingHost (0.1f + 0.07f * (float) p);
    processor.factoryPatternRow[9] = 8;
    processor.factoryPatternColumn[9] = 2;

    // Export from the pad's browser, the name typed without its extension.
    auto& pad = pages().pads[1];
    kittest::click (pad.patternsButton, 2, 2);
    kittest::click (pad.browser.categoryColumn.exportButton, 2, 2);
    ASSERT_EQ (script->requests.size(), 1u);
    EXPECT_EQ (script->requests[0].title, "Save Slot");
    EXPECT_TRUE (script->requests[0].forSaving);
    script->choose (fileNamed ("snow"));
    const auto saved = fileNamed ("snow.rumloslot");
    ASSERT_TRUE (saved.existsAsFile());
    // 104 fixed bytes plus 32 per event: 104 + 32 × 41 = 1416 for this pattern's 41 events.
    EXPECT_EQ (saved.getSize(), 104 + 32 * 41);

    juce::MemoryBlock fileBytes;
    saved.loadFileAsData (fileBytes);
    EXPECT_EQ (fileBytes, slotBytes (1));

    // Import into slot 9 from its pattern editor's browser.
    auto& header = pages().sequencers[9]->header;
    kittest::click (header.patternsButton, 2, 2);
    kittest::click (header.browser.categoryColumn.importButton, 2, 2);
    EXPECT_EQ (script->requests.back().title, "Load Slot");
    EXPECT_FALSE (script->requests.back().forSaving);
    script->choose (saved);

    EXPECT_EQ (slotBytes (9), slotBytes (1));
    for (int p = 0; p < numSlotParams; ++p)
        EXPECT_EQ (parameter (slotParamIndex (9, static_cast<SlotParam> (p))), parameter (slotParamIndex (1, static_cast<SlotParam> (p))));
    EXPECT_EQ (processor.factoryPatternRow[9], 8) << "loading keeps the slot's remembered factory choice";
    EXPECT_EQ (processor.factoryPatternColumn[9], 2);

    // A cancelled dialog does nothing.
    pages().operations.loadSlot (9);
    script->choose (juce::File());
    EXPECT_EQ (slotBytes (9), slotBytes (1));
}

TEST_F (SlotOperationsFixture, HostileSlotFilesChangeNothingOrArriveRepairedAndEveryViewCopes)
{
    const auto valid = processor.captureSlot (0).write(); // sized for a few events below
    // Three events land at offset 0 of steps 0, 1 and 2; a fifth would wrap to step 0 at offset
    // 0.25.
    auto withEvents = [] (int events)
    {
        SEQPatternData p;
        p.instrument = instrumentTambourine;
        p.length = 4;
        SEQEventValues values;
        values.sound = instrumentTambourine + 1;
        for (int e = 0; e < events; ++e)
            p.steps[(size_t) (e % 4)].insertEvent (values, 0.25f * (float) (e / 4), p.lock);
        return SlotFile::fromPattern (SlotFile::defaultParameters(), p).write();
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case
    {
        const char* what;
        std::function<juce::MemoryBlock()> bytes;
        // Events, instrument, grid and length are checked only when applied is true.
        bool applied;
        int events, instrument, grid, length;
    };
    // 43 bytes is one short of the 44 parameter bytes and 103 one short of the 104 fixed bytes;
    // the partial record is 104 + 32 + 20, one full record plus 20 bytes of the next. A step of 20
    // in the first record drops that record, so 2 of 3 events arrive, while lengths 9 and 12 are
    // taken and 0 and 17 refuse the file.
    const Case cases[] = {
        { "0 bytes", [] { return juce::MemoryBlock(); }, false, 0, 0, 0, 0 },
        { "43 bytes", [&] { auto b = withEvents (2); b.setSize (43); return b; }, false, 0, 0, 0, 0 },
        { "103 bytes", [&] { auto b = withEvents (2); b.setSize (103); return b; }, false, 0, 0, 0, 0 },
        { "partial record", [&] { auto b = withEvents (2); b.setSize (104 + 32 + 20); return b; }, false, 0, 0, 0, 0 },
        { "instrument 99", [&] { auto b = withEvents (3); putWord (b, header + 12, 99); return b; }, false, 0, 0, 0, 0 },
        { "grid -1", [&] { auto b = withEvents (3); putWord (b, header + 16, (uint32_t) -1); return b; }, false, 0, 0, 0, 0 },
        { "length 0", [&] { auto b = withEvents (3); putWord (b, header + 24, 0); return b; }, false, 0, 0, 0, 0 },
        { "length 17", [&] { auto b = withEvents (3); putWord (b, header + 24, 17); return b; }, false, 0, 0, 0, 0 },
        { "step 20", [&] { auto b = withEvents (3); putWord (b, 104, 20); return b; }, true, 2, instrumentTambourine, grid16, 4 },
        { "NaN parameters", [&] { auto b = withEvents (3); for (size_t p = 0; p < 11; ++p) putFloat (b, 4 * p, nan); return b; },
          false, 0, 0, 0, 0 },
        { "gain -1", [&] { auto b = withEvents (3); putFloat (b, 4 * (size_t) SlotParam::Gain, -1.0f); return b; }, false, 0, 0, 0, 0 },
        { "a state renamed, of a slot file's size", [] { return resource ("default_rumlo"); }, false, 0, 0, 0, 0 },
        { "length 9", [&] { auto b = withEvents (3); putWord (b, header + 24, 9); return b; }, true, 3, instrumentTambourine, grid16, 9 },
        { "length 12", [&] { auto b = withEvents (3); putWord (b, header + 24, 12); return b; }, true, 3, instrumentTambourine, grid16, 12 },
        { "huge", [&] { auto b = withEvents (3); b.setSize ((size_t) SlotFile::maximumFileSize + 32, true); return b; }, false, 0, 0, 0, 0 },
    };
    ASSERT_GT (valid.getSize(), 0u);
    // Its size minus 104 is a multiple of 32, so the bundled state must be refused on its content.
    ASSERT_EQ ((resource ("default_rumlo").getSize() - 104) % 32, 0u) << "the state's size alone would pass for a slot";

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts from a freshly reset slot 5, so no case's result leaks into the next
        // one's before.
        pages().operations.resetSlot (5);
        const auto before = slotBytes (5);
        const auto file = fileNamed (juce::String (c.what).replaceCharacter (' ', '_') + ".rumloslot");
        const auto bytes = c.bytes();
        // Only empty data may fail to write; the file is then created so the load still finds a
        // file of 0 bytes.
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()) || bytes.isEmpty());
        if (bytes.isEmpty())
            file.create();

        pages().operations.loadSlot (5);
        script->choose (file);

        if (! c.applied)
        {
            EXPECT_EQ (slotBytes (5), before);
        }
        else
        {
            const auto& p = pattern (5);
            EXPECT_EQ (eventCount (p), c.events);
            EXPECT_EQ (p.instrument, c.instrument);
            EXPECT_EQ (p.grid, c.grid);
            EXPECT_EQ (p.length, c.length);
            for (int i = 0; i < numSlotParams; ++i)
            {
                const float v = parameter (slotParamIndex (5, static_cast<SlotParam> (i)));
                EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << i;
            }
        }
        // Refused cases are painted too, so every view must cope with whatever the slot was left
        // holding.
        refreshAndPaintEverything();
    }
}

TEST_F (SlotOperationsFixture, ClosingTheEditorWithADialogOpenWritesAndAppliesNothing)
{
    const auto source = fileNamed ("source.rumloslot");
    ASSERT_TRUE (processor.captureSlot (3).writeFile (source));
    pages().operations.factoryPatternChosen (8, 2, 11, pages().pads[8].browser);
    const auto before = slotBytes (8);

    pages().operations.loadSlot (8);
    EXPECT_TRUE (pages().operations.isChoosing());
    // The load request is still pending when its editor is destroyed, so the answer that follows
    // must apply nothing.
    editor.reset();
    script->choose (source);
    EXPECT_EQ (slotBytes (8), before);

    // A new editor has its own operations, so the scripted dialog is installed again; the
    // fixture's constructor only reached the first one.
    editor.reset (dynamic_cast<RumloAudioProcessorEditor*> (processor.createEditor()));
    pages().operations.useDialog (std::make_unique<ScriptedFileDialog> (script));
    pages().operations.saveSlot (8);
    editor.reset();
    script->choose (fileNamed ("late.rumloslot"));
    EXPECT_FALSE (fileNamed ("late.rumloslot").exists());
}
