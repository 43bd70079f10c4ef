/*
 * Walks the preset manager's user flows through the fixture from the test support header, as these
 * tests use it. Category 0 holds Default and Bright, category 1 holds Salsa, and the user category
 * holds Mine. The provider records the applied state and applyCount, and a script answers file
 * choosers. Tests rewrite preset files under the content folder after the scan and check that
 * clicks, arrows, Save, Save As, import, export and delete either apply a state or leave the
 * library, view and provider unchanged. The helpers read a file back, list a category's names and
 * test the current preset.
 */
#include "tests/ui/presets/PresetManagerTestSupport.h"

#include <gtest/gtest.h>

using namespace presettest;

namespace
{
// The whole file as text, compared with presetImage(...).toString() to check what was written.
juce::String fileText (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data.toString();
}

// Names in the library's own order for one category; the index is not checked.
juce::StringArray namesOf (const PresetLibrary& library, int category)
{
    juce::StringArray names;
    for (const auto& preset : library.getCategories()[category].presets)
        names.add (preset.name);
    return names;
}

// An invalid current preset, such as an import, never counts as current, whatever its indices.
bool isCurrent (const PresetLibrary& library, int category, int preset)
{
    const auto current = library.getCurrentPreset();
    return current.valid && current.categoryIndex == category && current.presetIndex == preset;
}
} // namespace

using PresetFlows = PresetManagerFixture;

TEST_F (PresetFlows, ARowClickLoadsThePresetAndMovesTheSelection)
{
    ASSERT_EQ (rowNames (view().presetList), juce::StringArray ({ "Default", "Bright" }));
    ASSERT_TRUE (clickRow (view().presetList, "Bright"));
    EXPECT_EQ (provider.state, "BRIGHT");
    EXPECT_TRUE (isCurrent (*library, 0, 1));
    EXPECT_EQ (view().revealButton.getShownPreset().name, "Bright");

    // A click on the highlighted row does not reload it.
    ASSERT_TRUE (clickRow (view().presetList, "Bright"));
    // A click on the row already highlighted does not apply again, so applyCount stays at 1.
    EXPECT_EQ (provider.applyCount, 1);
}

// Two ways Bright can fail after the scan: bytes that are no preset, or a state the provider
// refuses. Either way nothing is applied and Default stays current and shown.
TEST_F (PresetFlows, APresetThatCannotBeAppliedChangesNothing)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock fileNow;
    };
    const Case cases[] = {
        { "file no longer a preset", bytes ("xy") },
        { "state the processor refuses", presetImage ("BAD STATE") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        content.write ("Factory Presets/01_Basics/02_Bright.rumlopreset", c.fileNow);
        ASSERT_TRUE (clickRow (view().presetList, "Bright"));
        EXPECT_EQ (provider.applyCount, 0);
        EXPECT_TRUE (isCurrent (*library, 0, 0));
        EXPECT_EQ (view().revealButton.getShownPreset().name, "Default");
        // Clears the stale highlight on Bright before the next case clicks it again.
        controller->refresh(); // the row stayed highlighted until now
    }
}

// On the first preset only the right arrow is on. Next crosses from Bright into category 1
// (Salsa), and previous crosses back.
TEST_F (PresetFlows, ArrowsStepAcrossCategoriesAndStayWhereNothingLoads)
{
    auto& bar = view().revealButton;
    EXPECT_FALSE (bar.leftArrow.isButtonEnabled());
    EXPECT_TRUE (bar.rightArrow.isButtonEnabled());

    view().nextPresetRequested();
    EXPECT_EQ (provider.state, "BRIGHT");
    view().nextPresetRequested();
    EXPECT_EQ (provider.state, "SALSA");
    EXPECT_EQ (view().getShownCategory(), 1);
    EXPECT_TRUE (bar.leftArrow.isButtonEnabled());
    view().previousPresetRequested();
    EXPECT_EQ (provider.state, "BRIGHT");
    EXPECT_EQ (view().getShownCategory(), 0);

    // Nothing after Bright loads any more.
    content.write ("Factory Presets/02_Latin/01_Salsa.rumlopreset", presetImage ("BAD STATE"));
    content.write ("User Presets/Mine.rumlopreset", presetImage ("BAD STATE"));
    controller->refresh();
    // Once Salsa and Mine both fail, nothing after Bright can load, so the right arrow turns off
    // and next leaves every view and selection on Bright.
    EXPECT_FALSE (bar.rightArrow.isButtonEnabled());
    view().nextPresetRequested();
    EXPECT_EQ (provider.state, "BRIGHT");
    EXPECT_TRUE (isCurrent (*library, 0, 1)); // Save would write into Bright's file, never Salsa's
    EXPECT_EQ (view().getShownCategory(), 0);
    EXPECT_EQ (bar.getShownPreset().name, "Bright");
    EXPECT_EQ (selectedRow (view().presetList), "Bright");
}

// An empty category 03 moves the user category to index 3, and Golf Broken sits between Foxtrot
// and Golf. The arrows must jump over both the empty category and the broken preset.
TEST_F (PresetFlows, ArrowsStepOverEmptyCategoriesAndPresetsThatCannotBeLoaded)
{
    content.getRoot().getChildFile ("Factory Presets/03_Empty").createDirectory();
    content.write ("User Presets/Foxtrot.rumlopreset", presetImage ("FOXTROT"));
    content.write ("User Presets/Golf Broken.rumlopreset", presetImage ("BAD BYTES"));
    content.write ("User Presets/Golf.rumlopreset", presetImage ("GOLF"));
    library->rescanAll();
    build();
    const int user = library->getUserCategoryIndex();
    ASSERT_EQ (user, 3);
    // The listing keeps Golf Broken before Golf.
    ASSERT_EQ (namesOf (*library, user), juce::StringArray ({ "Foxtrot", "Golf Broken", "Golf", "Mine" }));
    auto& bar = view().revealButton;

    struct Case
    {
        int category;
        const char* from;
        bool rightArrow; // else the left one
        const char* to;
        bool leftEnabled, rightEnabled; // at `to`
    };
    // For example, right from Salsa skips the empty category 03 and lands on Foxtrot, and right
    // from Foxtrot skips Golf Broken. Mine is last, so the right arrow there is off.
    const Case cases[] = {
        { 1, "Salsa", true, "Foxtrot", true, true },
        { user, "Foxtrot", false, "Salsa", true, true },
        { user, "Foxtrot", true, "Golf", true, true },
        { user, "Golf", false, "Foxtrot", true, true },
        { user, "Golf", true, "Mine", true, false },
        { user, "Mine", false, "Golf", true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + (c.rightArrow ? " >" : " <"));
        ASSERT_TRUE (library->selectByIndex (c.category, library->findPresetByName (c.from, c.category).presetIndex));
        controller->refresh();
        auto& arrow = c.rightArrow ? bar.rightArrow : bar.leftArrow;
        ASSERT_TRUE (arrow.isButtonEnabled());
        kittest::click (arrow, 5, 5);

        const auto current = library->getCurrentPreset();
        EXPECT_TRUE (current.valid);
        EXPECT_EQ (current.name, c.to);
        // The provider's state is the preset name in upper case, which is how each preset image is
        // written here.
        EXPECT_EQ (provider.state, juce::String (c.to).toUpperCase());
        EXPECT_EQ (bar.getShownPreset().name, c.to);
        EXPECT_EQ (view().getShownCategory(), current.categoryIndex);
        EXPECT_EQ (bar.leftArrow.isButtonEnabled(), c.leftEnabled);
        EXPECT_EQ (bar.rightArrow.isButtonEnabled(), c.rightEnabled);
    }

    // With Golf broken as well, no preset after Foxtrot loads: the arrow is off.
    content.write ("User Presets/Golf.rumlopreset", presetImage ("BAD NOW"));
    content.write ("User Presets/Mine.rumlopreset", presetImage ("BAD NOW"));
    ASSERT_TRUE (library->selectByIndex (user, 0));
    controller->refresh();
    // From Foxtrot, at index 0, every later user preset fails, so only the left arrow, back
    // towards Salsa, stays on.
    EXPECT_FALSE (bar.rightArrow.isButtonEnabled());
    EXPECT_TRUE (bar.leftArrow.isButtonEnabled());
}

TEST_F (PresetFlows, SaveIsOnlyOfferedForANameTheLibraryCanWrite)
{
    // Files copied in by hand: listed and loaded, but their names are not ones
    // the library writes.
    content.write ("User Presets/~Tilde.rumlopreset", presetImage ("TILDE"));
    content.write ("User Presets/.Dot.rumlopreset", presetImage ("DOT"));
    library->rescanCategory (library->getUserCategoryIndex());
    ASSERT_TRUE (clickRow (view().categoryList, "User Presets"));
    // The rows are ".Dot", "Mine", "~Tilde". All three load, but only Mine can be saved back; Save
    // As stays on for every row.
    ASSERT_EQ (rowNames (view().presetList), juce::StringArray ({ ".Dot", "Mine", "~Tilde" }));

    const struct
    {
        const char* row;
        bool saveEnabled;
    } cases[] = { { "~Tilde", false }, { "Mine", true }, { ".Dot", false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.row);
        ASSERT_TRUE (clickRow (view().presetList, c.row));
        EXPECT_EQ (library->getCurrentPreset().name, c.row);
        EXPECT_EQ (view().panel.saveButton.isButtonEnabled(), c.saveEnabled);
        EXPECT_TRUE (view().panel.saveAsButton.isButtonEnabled());
    }
}

TEST_F (PresetFlows, SaveAsOffersSaveOrOverwriteByTheTypedName)
{
    view().saveAsClicked();
    auto& box = view().saveAs;
    ASSERT_EQ (box.getParentComponent(), &view());
    // The box starts with the current preset's name.
    EXPECT_EQ (box.input.getText(), "Default"); // a factory name is new among the user presets

    struct Case
    {
        juce::String name;
        bool saveEnabled, overwrite;
    };
    // Names must be at least two characters and must not be blank, contain slashes, backslashes or
    // control characters, or be "..". An existing name swaps Save for Overwrite. The extension
    // ".rumlopreset" adds 12 bytes, so 243 + 12 = 255 is accepted and 244 + 12 = 256 is refused.
    const Case cases[] = {
        { "", false, false },
        { "a", false, false },
        { "ab", true, false },
        { "Mine", false, true },
        { "mine", true, false }, // names differing in case are different names
        { " My Beat 1.2 ", true, false },
        { "../Escape", false, false },
        { "a/b", false, false },
        { "a\\b", false, false },
        { "..", false, false },
        { "tab\there", false, false },
        { juce::String ("new") + juce::String::charToString (0x7f), false, false },
        { "   ", false, false },
        // The file name adds 12 bytes; the file system takes 255.
        { juce::String::repeatedString ("a", 230), true, false },
        { juce::String::repeatedString ("a", 243), true, false },
        { juce::String::repeatedString ("a", 244), false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        box.input.setText (c.name, false);
        box.textEditorTextChanged (box.input);
        EXPECT_EQ (box.overwriteButton.isVisible(), c.overwrite);
        EXPECT_EQ (box.saveButton.isVisible(), ! c.overwrite);
        EXPECT_EQ (box.saveButton.isButtonEnabled(), c.saveEnabled);

        // Return saves only through an enabled Save, never by overwriting.
        box.textEditorReturnKeyPressed (box.input);
        // Return closes the box only when Save is enabled; an Overwrite-only name keeps it open.
        EXPECT_EQ (box.getParentComponent() == nullptr, c.saveEnabled);
        EXPECT_EQ (userFile (c.name).existsAsFile(), c.saveEnabled || c.overwrite);
        // Reopens the box after a save so the next case has somewhere to type.
        if (box.getParentComponent() == nullptr)
            view().saveAsClicked();
    }
    // Mine still holds its original state, which proves Return never overwrote it.
    EXPECT_EQ (fileText (userFile ("Mine")), presetImage ("MINE").toString());
    EXPECT_FALSE (content.getRoot().getChildFile ("Escape.rumlopreset").exists());
}

TEST_F (PresetFlows, SaveAsWritesTheStateAndShowsItAmongTheUserPresets)
{
    provider.state = "NEW STATE";
    view().saveAsClicked();
    view().saveAs.input.setText (" My Beat 1.2", false);
    view().saveAs.simpleButtonClicked (&view().saveAs.saveButton);

    EXPECT_EQ (fileText (userFile (" My Beat 1.2")), presetImage ("NEW STATE").toString());
    EXPECT_EQ (view().saveAs.getParentComponent(), nullptr);
    // Closing after a save drops the state the box was holding.
    EXPECT_FALSE (view().saveAs.holdsPendingState());
    EXPECT_EQ (view().getShownCategory(), library->getUserCategoryIndex());
    // The new preset is listed before Mine and selected in the user category, so Save now targets
    // its file.
    EXPECT_EQ (rowNames (view().presetList), juce::StringArray ({ " My Beat 1.2", "Mine" }));
    EXPECT_EQ (selectedRow (view().presetList), " My Beat 1.2");
    EXPECT_TRUE (view().panel.saveButton.isButtonEnabled());

    // Save writes the current state into the current user preset.
    provider.state = "CHANGED";
    view().saveClicked();
    EXPECT_EQ (fileText (userFile (" My Beat 1.2")), presetImage ("CHANGED").toString());
}

TEST_F (PresetFlows, SaveAsAsksBeforeReplacingAFileThatAppearedAfterTheScan)
{
    view().saveAsClicked();
    auto& box = view().saveAs;
    box.input.setText ("Later", false);
    box.textEditorTextChanged (box.input);
    ASSERT_TRUE (box.saveButton.isButtonEnabled());

    // Another writer creates the file between the name check and the click, so Save must not
    // replace it.
    content.write ("User Presets/Later.rumlopreset", presetImage ("OTHER INSTANCE"));
    box.simpleButtonClicked (&box.saveButton);
    EXPECT_EQ (fileText (userFile ("Later")), presetImage ("OTHER INSTANCE").toString());
    // Instead the box stays open and offers Overwrite, which then writes the provider's current
    // state.
    EXPECT_TRUE (box.overwriteButton.isVisible());
    EXPECT_FALSE (box.saveButton.isVisible());
    EXPECT_EQ (box.getParentComponent(), &view());

    box.simpleButtonClicked (&box.overwriteButton);
    EXPECT_EQ (fileText (userFile ("Later")), presetImage ("CURRENT").toString());
    EXPECT_EQ (box.getParentComponent(), nullptr);
}

TEST_F (PresetFlows, DeletingAUserPresetAsksFirst)
{
    ASSERT_TRUE (clickRow (view().categoryList, "User Presets"));
    ASSERT_EQ (view().presetList.getNumItems(), 1);
    auto* row = view().presetList.getItem (0);
    // Only user presets show a delete button; the one user row is Mine.
    ASSERT_TRUE (row->deleteButton.isVisible());

    kittest::click (row->deleteButton, 5, 5);
    auto& box = view().dialogue;
    ASSERT_EQ (box.getParentComponent(), &view());
    EXPECT_EQ (box.titleLabel.getText(), "Delete preset?");
    EXPECT_EQ (box.textLabel.getText(), "Mine");

    // Cancel closes the dialogue and keeps the file; confirm deletes it and empties the list
    // without applying anything.
    box.simpleButtonClicked (&box.cancelButton);
    EXPECT_EQ (box.getParentComponent(), nullptr);
    EXPECT_TRUE (userFile ("Mine").existsAsFile());

    kittest::click (view().presetList.getItem (0)->deleteButton, 5, 5);
    box.simpleButtonClicked (&box.confirmButton);
    EXPECT_FALSE (userFile ("Mine").exists());
    EXPECT_EQ (view().presetList.getNumItems(), 0);
    EXPECT_EQ (provider.applyCount, 0);
}

TEST_F (PresetFlows, ImportAppliesAHeaderlessFileAndShowsItsNameDimmed)
{
    // A file without the preset header is applied as it is, and its name comes from the file name
    // without the extension.
    const auto file = content.write ("elsewhere/Groove Night.rumlopreset", bytes ("BARE STATE"));
    view().panel.simpleButtonClicked (&view().panel.importButton);
    ASSERT_EQ (script->requests.size(), 1u);
    EXPECT_EQ (script->requests[0].title, "Import Preset");
    EXPECT_FALSE (script->requests[0].forSaving);
    script->choose (file);

    EXPECT_EQ (provider.state, "BARE STATE");
    const auto current = library->getCurrentPreset();
    // The import is not a library entry, so current is invalid. Both arrows and Save turn off and
    // no row is selected.
    EXPECT_FALSE (current.valid);
    EXPECT_EQ (current.name, "Groove Night");
    EXPECT_EQ (view().revealButton.getShownPreset().name, "Groove Night");
    EXPECT_FALSE (view().revealButton.leftArrow.isButtonEnabled());
    EXPECT_FALSE (view().revealButton.rightArrow.isButtonEnabled());
    EXPECT_FALSE (view().panel.saveButton.isButtonEnabled());
    EXPECT_EQ (selectedRow (view().presetList), "");
}

TEST_F (PresetFlows, ImportsThatCannotBeAppliedChangeNothing)
{
    // One byte over PresetFile::maximumSize, all zeros.
    juce::MemoryBlock oversized (PresetFile::maximumSize + 1, true);
    // Too short, refused by the provider, oversized and missing: each import must return false and
    // leave Default current and shown.
    const auto files = {
        content.write ("in/short.rumlopreset", bytes ("abc")),
        content.write ("in/refused.rumlopreset", presetImage ("BAD STATE")),
        content.write ("in/oversized.rumlopreset", oversized),
        content.getRoot().getChildFile ("in/missing.rumlopreset"),
    };
    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName());
        EXPECT_FALSE (controller->importFrom (file));
        EXPECT_EQ (provider.applyCount, 0);
        EXPECT_TRUE (isCurrent (*library, 0, 0));
        EXPECT_EQ (view().revealButton.getShownPreset().name, "Default");
    }
}

TEST_F (PresetFlows, ExportWritesWhatSaveAsWritesUnderTheExtension)
{
    provider.state = "EXPORTED";
    view().panel.simpleButtonClicked (&view().panel.exportButton);
    ASSERT_EQ (script->requests.size(), 1u);
    EXPECT_EQ (script->requests[0].title, "Export Preset");
    EXPECT_EQ (script->requests[0].extension, "rumlopreset");
    const auto folder = content.getRoot().getChildFile ("out");
    folder.createDirectory();
    // The chosen name has no extension; export adds ".rumlopreset".
    script->choose (folder.getChildFile ("Night"));

    view().saveAsClicked();
    view().saveAs.input.setText ("Night", false);
    view().saveAs.simpleButtonClicked (&view().saveAs.saveButton);

    const auto exported = folder.getChildFile ("Night.rumlopreset");
    ASSERT_TRUE (exported.existsAsFile());
    // Export and Save As must write identical bytes.
    EXPECT_EQ (fileText (exported), fileText (userFile ("Night")));

    // Over an existing file: replaced only after the second question.
    provider.state = "AGAIN";
    view().exportPresetClicked();
    script->choose (folder.getChildFile ("Night"));
    // Over an existing file the replace question comes second. Answering no leaves "EXPORTED";
    // answering yes writes "AGAIN".
    EXPECT_EQ (script->replaceAsked, exported);
    script->answerReplace (false);
    EXPECT_EQ (fileText (exported), presetImage ("EXPORTED").toString());
    view().exportPresetClicked();
    script->choose (folder.getChildFile ("Night"));
    script->answerReplace (true);
    EXPECT_EQ (fileText (exported), presetImage ("AGAIN").toString());
}

TEST_F (PresetFlows, ClosingWithAChooserOrTheNameBoxOpenSavesNothing)
{
    view().revealButtonClicked();
    view().saveAsClicked();
    view().saveAs.input.setText ("Unsaved", false);
    view().exportPresetClicked();
    // Destroying the controller while the reveal, the Save As box and the export chooser are all
    // open must remove every child from the editor.
    controller.reset();

    EXPECT_EQ (editor.getNumChildComponents(), 0);
    // A chooser that answers after the controller is gone must write nothing: no "late" file with
    // or without the extension, and no user preset.
    script->choose (content.getRoot().getChildFile ("late")); // the dialog answers after the editor closed
    EXPECT_FALSE (userFile ("Unsaved").exists());
    EXPECT_FALSE (content.getRoot().getChildFile ("late.rumlopreset").exists());
    EXPECT_FALSE (content.getRoot().getChildFile ("late").exists());
}
