/*
 * Tests PresetLibrary against real folders in a TemporaryContentFolder. It scans the numbered
 * subfolders of Factory Presets and the User Presets folder into ordered categories, keeps a
 * current selection, steps through presets, and saves, overwrites and deletes files in the user
 * folder. Helpers build header-wrapped preset files and compare the current selection field by
 * field. Later tests cover refusal of names that could escape the user folder or exceed the
 * file-name limit, checking files when they are read, and calls from a second thread that
 * re-select presets while the main thread saves and deletes.
 */
#include "presets/PresetLibrary.h"
#include "engine/state/StateChunk.h"
#include "tests/support/ScratchHome.h"
#include "tests/support/TemporaryContentFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// The text's UTF-8 bytes are wrapped with PresetFile::addHeader, giving a file that passes the
// same check the library applies on load.
juce::MemoryBlock presetFileWith (const juce::String& text)
{
    juce::MemoryBlock block (text.toRawUTF8(), text.getNumBytesAsUTF8());
    PresetFile::addHeader (block);
    return block;
}

juce::StringArray namesOf (const PresetCategory& category)
{
    juce::StringArray names;
    for (const auto& preset : category.presets)
        names.add (preset.name);
    return names;
}

// These are the expected fields of getCurrentPreset; the name is compared even when valid is
// false, because an invalid selection still carries a name.
struct Selection
{
    bool valid;
    int category, preset;
    const char* name;
};

void expectCurrent (const PresetLibrary& library, const Selection& expected)
{
    const auto current = library.getCurrentPreset();
    EXPECT_EQ (current.valid, expected.valid);
    EXPECT_EQ (current.categoryIndex, expected.category);
    EXPECT_EQ (current.presetIndex, expected.preset);
    EXPECT_EQ (current.name, juce::String (expected.name));
}

// Every file below the content folder's parent, as relative paths, to see that nothing lands outside.
juce::StringArray filesBelow (const juce::File& folder)
{
    juce::StringArray paths;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
        paths.add (entry.getFile().getRelativePathFrom (folder));
    // The list is sorted so that two listings compare equal whatever order the directory iterator
    // produced.
    paths.sort (false);
    return paths;
}

class PresetLibraryOnDisk : public ::testing::Test
{
protected:
    void add (const juce::String& path, const juce::String& text = "state")
    {
        // The path is appended to the text, so every preset file's state differs from every
        // other's.
        content.write (path, presetFileWith (text + path));
    }

    TemporaryContentFolder content;
};
} // namespace

TEST_F (PresetLibraryOnDisk, ScansCategoriesAndNamesInOrder)
{
    add ("Factory Presets/01_Factory Presets/01_Default.rumlopreset");
    // Two bytes cannot pass the preset check, so this file is absent from the expected names.
    content.write ("Factory Presets/01_Factory Presets/02_Broken.rumlopreset", juce::MemoryBlock ("ab", 2));
    add ("Factory Presets/01_Factory Presets/03_Bright.rumlopreset");
    // A file without a numeric prefix is still listed, last in its category, as "Unknown name".
    add ("Factory Presets/01_Factory Presets/Plain.rumlopreset");
    // The .txt extension keeps this file out even though its prefix sorts among the presets.
    content.write ("Factory Presets/01_Factory Presets/04_Notes.txt", juce::MemoryBlock ("text", 4));
    add ("Factory Presets/02_Latin Menu/01_Salsa.v2.rumlopreset");
    add ("Factory Presets/Basics/01_First.rumlopreset");
    // User presets carry no numeric prefix and are expected in the mixed-case order shown below.
    for (const auto* name : { "b", "A", "_c", "My Beat 1.2", "beat", "Beat" })
        add (juce::String ("User Presets/") + name + ".rumlopreset");

    PresetLibrary library;
    const auto categories = library.getCategories();
    // The count is three factory folders plus the user category, which comes last.
    ASSERT_EQ (categories.size(), 4);

    struct Expected
    {
        const char* displayName;
        const char* folderName;
        bool user;
        juce::StringArray presets;
    };
    // Prefixes like 01_ are stripped from category and preset names, "Salsa.v2" keeps its inner
    // dot, and a folder or file without a prefix is shown as "Unknown name".
    const Expected expected[] = {
        { "Factory Presets", "01_Factory Presets", false, { "Default", "Bright", "Unknown name" } },
        { "Latin Menu", "02_Latin Menu", false, { "Salsa.v2" } },
        { "Unknown name", "Basics", false, { "First" } },
        // "_" sorts after the letters; names equal but for case in a fixed order.
        { "User Presets", "User Presets", true, { "A", "b", "Beat", "beat", "My Beat 1.2", "_c" } },
    };
    for (int c = 0; c < categories.size(); ++c)
    {
        const auto& category = categories.getReference (c);
        SCOPED_TRACE (category.displayName);
        EXPECT_EQ (category.displayName, expected[c].displayName);
        EXPECT_EQ (category.folderName, expected[c].folderName);
        EXPECT_EQ (category.isUserCategory, expected[c].user);
        // Stored indices must match positions in the lists, for categories and presets alike.
        EXPECT_EQ (category.index, c);
        EXPECT_EQ (namesOf (category), expected[c].presets);
        for (int p = 0; p < category.presets.size(); ++p)
        {
            const auto& preset = category.presets.getReference (p);
            EXPECT_TRUE (preset.valid);
            EXPECT_EQ (preset.presetIndex, p);
            EXPECT_EQ (preset.categoryIndex, c);
            EXPECT_EQ (preset.isUserPreset, expected[c].user);
            EXPECT_TRUE (juce::File (preset.filePath).existsAsFile());
        }
    }
    // The user category is the last of four here; with no factory folders it is index 0.
    EXPECT_EQ (library.getUserCategoryIndex(), 3);
    // After a scan nothing is selected: the selection is invalid and its name reads "missing
    // preset".
    expectCurrent (library, { false, 0, 0, "missing preset" });
}

TEST_F (PresetLibraryOnDisk, WithoutFoldersHoldsOnlyTheEmptyUserCategory)
{
    PresetLibrary library;
    const auto categories = library.getCategories();
    // With no content at all only the user category exists, and the scan does not create its
    // folder (checked at the end of this test).
    ASSERT_EQ (categories.size(), 1);
    EXPECT_TRUE (categories[0].isUserCategory);
    EXPECT_TRUE (categories[0].presets.isEmpty());
    EXPECT_FALSE (library.selectByName ("Factory Presets", "Default"));
    // A failed selectByName still records the requested name while leaving the selection invalid.
    expectCurrent (library, { false, 0, 0, "Default" });
    EXPECT_FALSE (library.canSelectNext());
    // With nothing selected, selectPrevious returns a preset named "error" instead of moving.
    EXPECT_EQ (library.selectPrevious().name, "error");
    EXPECT_FALSE (content.getRoot().getChildFile ("User Presets").exists());
}

TEST_F (PresetLibraryOnDisk, SelectsByIndexNameAndHash)
{
    add ("Factory Presets/01_Factory Presets/01_Default.rumlopreset");
    add ("Factory Presets/01_Factory Presets/02_Bright.rumlopreset");
    add ("Factory Presets/02_Pop/01_Default.rumlopreset");
    PresetLibrary library;

    EXPECT_TRUE (library.selectByName ("Factory Presets", "Default"));
    expectCurrent (library, { true, 0, 0, "Default" });

    // The hash is taken from the display name "Pop", not from the folder name "02_Pop".
    EXPECT_TRUE (library.selectByHash (StateChunk::nameHash ("Pop"), StateChunk::nameHash ("Default")));
    expectCurrent (library, { true, 1, 0, "Default" });
    EXPECT_FALSE (library.selectByHash (StateChunk::nameHash ("Pop"), StateChunk::nameHash ("Bright")));
    // Hashes 0, 0 match nothing, and a failed hash or index selection leaves the previous
    // selection intact, unlike a failed selectByName.
    EXPECT_FALSE (library.selectByHash (0, 0));
    expectCurrent (library, { true, 1, 0, "Default" });

    // Category 2, and preset 2 of category 0, are each one past the end, and -1 is below the
    // start.
    EXPECT_FALSE (library.selectByIndex (2, 0));
    EXPECT_FALSE (library.selectByIndex (0, 2));
    EXPECT_FALSE (library.selectByIndex (-1, 0));
    expectCurrent (library, { true, 1, 0, "Default" });

    // Names are compared exactly, except by findPresetByName.
    EXPECT_EQ (library.findPresetByName ("default", 0).filePath, library.getCategories()[0].presets[0].filePath);
    // Bright exists only in category 0 and category 7 does not exist, so both lookups return an
    // invalid preset.
    EXPECT_FALSE (library.findPresetByName ("Bright", 1).valid);
    EXPECT_FALSE (library.findPresetByName ("Bright", 7).valid);
    EXPECT_FALSE (library.selectByName ("Factory Presets", "default"));
    // This failed selectByName keeps the indices but marks the selection invalid and records the
    // name as typed.
    expectCurrent (library, { false, 1, 0, "default" });

    EXPECT_EQ (library.getPresetName (0, 1), "Bright");
    // An index past the end gives an empty name rather than an error.
    EXPECT_EQ (library.getPresetName (0, 2), "");
}

TEST_F (PresetLibraryOnDisk, StepsThroughEveryBoundary)
{
    add ("Factory Presets/01_A/01_One.rumlopreset");
    add ("Factory Presets/01_A/02_Two.rumlopreset");
    // Empty folders still count as categories, so indices 1 and 3 exist but hold no presets, and
    // the user category becomes index 4.
    content.getRoot().getChildFile ("Factory Presets/02_Empty").createDirectory();
    add ("Factory Presets/03_C/01_Three.rumlopreset");
    content.getRoot().getChildFile ("Factory Presets/04_Empty").createDirectory();
    PresetLibrary library;

    struct Case
    {
        int category, preset;
        bool userPresetExists;
        bool canNext;
        Selection afterNext;     // from the start position
        Selection afterPrevious; // from the start position
    };
    // Empty categories are stepped over both ways.
    const Case cases[] = {
        { 0, 0, false, true, { true, 0, 1, "Two" }, { true, 0, 0, "One" } },
        { 0, 1, false, true, { true, 2, 0, "Three" }, { true, 0, 0, "One" } },
        // Only empty categories follow the last factory preset: only a user preset is next.
        { 2, 0, false, false, { true, 2, 0, "Three" }, { true, 0, 1, "Two" } },
        { 2, 0, true, true, { true, 4, 0, "Mine" }, { true, 0, 1, "Two" } },
        { 4, 0, true, false, { true, 4, 0, "Mine" }, { true, 2, 0, "Three" } },
    };

    // For example, next from 0/1 skips empty category 1 and lands on Three at 2/0, and previous
    // from 4/0 skips empty category 3 and returns to Three.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.category) + "/" + juce::String (c.preset) + (c.userPresetExists ? " +user" : ""));
        const auto userFile = content.getRoot().getChildFile ("User Presets/Mine.rumlopreset");
        // The user preset is added in the first case that wants it and then stays, so every case
        // without it comes first.
        if (c.userPresetExists && ! userFile.exists())
            add ("User Presets/Mine.rumlopreset");
        // Only the user category is rescanned, which is enough for the new file to appear.
        library.rescanCategory (library.getUserCategoryIndex());

        ASSERT_TRUE (library.selectByIndex (c.category, c.preset));
        EXPECT_EQ (library.canSelectNext(), c.canNext);
        // When nothing follows, selectNext returns "error" and the selection stays where it was,
        // as the 2/0 case without a user preset shows.
        const auto next = library.selectNext();
        EXPECT_EQ (next.name, c.canNext ? juce::String (c.afterNext.name) : juce::String ("error"));
        expectCurrent (library, c.afterNext);

        ASSERT_TRUE (library.selectByIndex (c.category, c.preset));
        library.selectPrevious();
        expectCurrent (library, c.afterPrevious);
    }

    ASSERT_TRUE (library.selectByIndex (0, 0));
    // The very first preset has nothing before it, so selectPrevious returns "error" and One stays
    // selected.
    EXPECT_EQ (library.selectPrevious().name, "error");
    expectCurrent (library, { true, 0, 0, "One" });
    // After invalidateCurrent there is no position to step from, so next is refused as well.
    library.invalidateCurrent();
    EXPECT_FALSE (library.canSelectNext());
    EXPECT_EQ (library.selectNext().name, "error");
}

TEST_F (PresetLibraryOnDisk, SavesOverwritesAndDeletesUserPresets)
{
    add ("Factory Presets/01_Factory Presets/01_Default.rumlopreset");
    PresetLibrary library;
    const int user = library.getUserCategoryIndex();

    juce::MemoryBlock state ("first state", 11);
    auto block = state;
    // Category 0 is a factory category, so the save is refused and does not even create the user
    // folder.
    EXPECT_FALSE (library.savePreset (block, "Nope", 0)); // factory category
    EXPECT_FALSE (content.getRoot().getChildFile ("User Presets").exists());

    block = state;
    // savePreset adds the header to block in place, growing it from 11 to 27 bytes, and the file
    // on disk holds exactly those bytes.
    ASSERT_TRUE (library.savePreset (block, "My Beat", user));
    EXPECT_EQ (block.getSize(), state.getSize() + 16);
    const auto file = content.getRoot().getChildFile ("User Presets/My Beat.rumlopreset");
    EXPECT_EQ (file.getSize(), (int64_t) state.getSize() + 16);
    expectCurrent (library, { true, user, 0, "My Beat" });
    ASSERT_NE (library.loadPresetData (user, 0), nullptr);
    // loadPresetData returns the state without its header, equal to the original 11 bytes.
    EXPECT_EQ (*library.loadPresetData (user, 0), state);

    // Saving under an existing name replaces the file and selects it.
    library.selectByIndex (0, 0);
    const juce::MemoryBlock second ("second, longer state", 20);
    block = second;
    ASSERT_TRUE (library.savePreset (block, "My Beat", user));
    expectCurrent (library, { true, user, 0, "My Beat" });
    EXPECT_EQ (*library.loadPresetData (user, 0), second);
    // Overwriting leaves a single preset in the category, not two.
    EXPECT_EQ (library.getCategories()[user].presets.size(), 1);

    // A name differing only in case is its own preset, selected by its exact name.
    block = state;
    // The lowercase name sorts after "My Beat", so it takes index 1 and becomes current.
    ASSERT_TRUE (library.savePreset (block, "my beat", user));
    expectCurrent (library, { true, user, 1, "my beat" });
    block = state;
    ASSERT_TRUE (library.savePreset (block, "My Beat", user));
    expectCurrent (library, { true, user, 0, "My Beat" });

    // Deleting another preset keeps the current one, and the current one follows the rescan.
    ASSERT_TRUE (library.deletePreset (user, 1));
    expectCurrent (library, { true, user, 0, "My Beat" });
    // After the first delete only index 0 remains, so deleting index 1 again fails.
    EXPECT_FALSE (library.deletePreset (user, 1));
    EXPECT_FALSE (library.deletePreset (0, 0)); // factory presets stay
    EXPECT_TRUE (content.getRoot().getChildFile ("Factory Presets/01_Factory Presets/01_Default.rumlopreset").exists());
    expectCurrent (library, { true, user, 0, "My Beat" });

    ASSERT_TRUE (library.deletePreset (user, 0));
    EXPECT_FALSE (file.exists());
    // Deleting the current preset keeps its indices and name but marks the selection invalid.
    expectCurrent (library, { false, user, 0, "My Beat" });
    EXPECT_TRUE (library.getCategories()[user].presets.isEmpty());
}

TEST_F (PresetLibraryOnDisk, FailedSaveReportsFailureAndKeepsTheSelection)
{
    add ("Factory Presets/01_Factory Presets/01_Default.rumlopreset");
    // A plain file named "User Presets" occupies the folder's place, so the save can neither
    // create the folder nor write into it.
    content.write ("User Presets", juce::MemoryBlock ("a file", 6));
    PresetLibrary library;
    library.selectByIndex (0, 0);

    juce::MemoryBlock block ("state", 5);
    EXPECT_FALSE (library.savePreset (block, "Lost", library.getUserCategoryIndex()));
    // A failed save leaves the previous selection exactly as it was.
    expectCurrent (library, { true, 0, 0, "Default" });
    // The file that blocks the folder is neither removed nor replaced by the attempt.
    EXPECT_TRUE (content.getRoot().getChildFile ("User Presets").existsAsFile());
}

TEST_F (PresetLibraryOnDisk, TypedNamesNeverLeaveTheUserFolder)
{
    // The scratch home's entries are checked at the end, so a "~" name expanded to a home folder
    // would show up there.
    const ScratchHome home;
    // A sibling of the content folder with a random suffix gives each run a fresh directory that a
    // path escape could reach.
    const auto outside = content.getRoot().getParentDirectory().getChildFile ("rumlo-escape-" + juce::String (juce::Random().nextInt64()));
    outside.createDirectory();
    const auto contentBefore = filesBelow (content.getRoot());
    PresetLibrary library;
    const int user = library.getUserCategoryIndex();

    // This is a relative path from the user folder to outside/evil, a name of "../" steps that
    // would land in the sibling folder if used as a file name.
    const auto escapeTarget = outside.getChildFile ("evil").getRelativePathFrom (content.getRoot().getChildFile ("User Presets"));
    // Each name must be refused by both the static check and savePreset: empty or blank names, dot
    // names, either kind of separator, absolute paths, control characters, a leading dot and a
    // leading tilde.
    for (const juce::String name : { juce::String(), juce::String ("  "), juce::String (".."), juce::String ("../evil"),
                                     escapeTarget, juce::String ("a/b"), juce::String ("a\\b"), juce::String ("/tmp/evil"),
                                     juce::String ("new\nline"), juce::String ("tab\there"), juce::String (".hidden"),
                                     juce::String ("del") + juce::String::charToString (0x7f), juce::String ("."),
                                     juce::String ("~"), juce::String ("~abcdefghi"), juce::String ("~root"), juce::String ("~/evil") })
    {
        juce::MemoryBlock block ("state", 5);
        EXPECT_FALSE (PresetLibrary::isAcceptableUserPresetName (name)) << name;
        EXPECT_FALSE (library.savePreset (block, name, user)) << name;
    }
    // Nothing lands outside or in the scratch home, and the content listing is unchanged, so not
    // even the user folder was created.
    EXPECT_TRUE (filesBelow (outside).isEmpty());
    EXPECT_TRUE (home.entries().isEmpty());
    EXPECT_EQ (filesBelow (content.getRoot()), contentBefore);
    outside.deleteRecursively();

    // Inner dots, a tilde after the first character, apostrophes, # and non-ASCII letters are all
    // allowed.
    for (const juce::String name : { juce::String ("Groove Night"), juce::String ("Tom's beat #2"),
                                     juce::String (juce::CharPointer_UTF8 ("\xc3\x9cn\xc3\xaf" "code \xe2\x98\xba")), juce::String ("a.b"), juce::String ("Wait... then"), juce::String ("a~b") })
        EXPECT_TRUE (PresetLibrary::isAcceptableUserPresetName (name)) << name;
}

TEST_F (PresetLibraryOnDisk, SavesEveryNameWhoseFileFitsAndRefusesLongerOnes)
{
    PresetLibrary library;
    const int user = library.getUserCategoryIndex();
    const auto repeated = [] (const char* utf8, int times) {
        return juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 (utf8)), times);
    };

    // The file name adds ".rumlopreset" (12 bytes) to the name; 255 bytes fit.
    const struct
    {
        juce::String name;
        bool fits;
    } cases[] = {
        { repeated ("a", 230), true },
        { repeated ("a", 243), true },
        { repeated ("\xe2\x82\xac", 81), true }, // 243 bytes
        { repeated ("a", 244), false },
        { repeated ("a", 300), false },
        { repeated ("\xe2\x82\xac", 82), false }, // 82 characters, 246 bytes
    };
    // The limit counts UTF-8 bytes, not characters: 243 "a"s plus 12 make 255 and fit, while 82
    // three-byte euro signs make 246 + 12 = 258 and do not.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.name.getNumBytesAsUTF8()) + " bytes");
        juce::MemoryBlock block ("state", 5);
        EXPECT_EQ (PresetLibrary::isAcceptableUserPresetName (c.name), c.fits);
        EXPECT_EQ (library.savePreset (block, c.name, user), c.fits);
        // An accepted name becomes the current one, while a refused name never does.
        EXPECT_EQ (library.getCurrentPreset().name == c.name, c.fits);
        EXPECT_EQ (library.findPresetByName (c.name, user).valid, c.fits);
    }
    // Three names fit, so three files exist, and the refused names leave no file behind.
    EXPECT_EQ (content.getRoot().getChildFile ("User Presets").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 3)
        << "nothing but the saved presets";
}

TEST_F (PresetLibraryOnDisk, ChecksFilesAsTheyAreRead)
{
    add ("User Presets/Good.rumlopreset");
    PresetLibrary library;
    // No factory folder exists, so the user category is index 0.
    ASSERT_EQ (library.getCategories()[0].presets.size(), 1);

    // The file changes after the scan: it no longer passes the check.
    auto bad = presetFileWith ("state");
    // Byte 12 is the low byte of the little-endian total word, so the header now claims 99 bytes
    // for a 21-byte file (16 + 5).
    bad[12] = 99; // total size no longer matches
    content.write ("User Presets/Good.rumlopreset", bad);
    // readPresetFile still returns the raw bytes, whereas loadPresetData applies the check and
    // gives null; index 1 does not exist at all.
    EXPECT_NE (library.readPresetFile (0, 0), nullptr);
    EXPECT_EQ (library.loadPresetData (0, 0), nullptr);
    EXPECT_EQ (library.loadPresetData (0, 1), nullptr);

    // Oversized files are neither listed nor read.
    content.write ("User Presets/Huge.rumlopreset", juce::MemoryBlock ((size_t) PresetFile::maximumSize + 1, true));
    content.write ("User Presets/Good.rumlopreset", presetFileWith ("state"));
    library.rescanCategory (0);
    EXPECT_EQ (namesOf (library.getCategories()[0]), juce::StringArray ({ "Good" }));

    const auto good = presetFileWith ("state");
    // validatePresetData applies the same check to a buffer in memory, returning the state without
    // its header, or null for a null, zero-length buffer.
    const auto valid = library.validatePresetData (good.getData(), (int) good.getSize());
    ASSERT_NE (valid, nullptr);
    EXPECT_EQ (valid->toString(), "state");
    EXPECT_EQ (library.validatePresetData (nullptr, 0), nullptr);

    library.selectByIndex (0, 0);
    // The extension is stripped from the name, and setting a name alone marks the selection
    // invalid while keeping its indices.
    library.setCurrentName ("Groove Night.rumlopreset");
    expectCurrent (library, { false, 0, 0, "Groove Night" });
}

TEST_F (PresetLibraryOnDisk, SavesAndRescansWhileAnotherThreadReadsTheSelection)
{
    add ("Factory Presets/01_Factory Presets/01_Default.rumlopreset");
    PresetLibrary library;
    const int user = library.getUserCategoryIndex();
    // The flag is atomic, so the reader thread sees the store made after the loop ends.
    std::atomic<bool> done { false };

    // The host's thread, as while it saves and restores the state.
    std::thread host ([&] {
        while (! done)
        {
            const auto current = library.getCurrentPreset();
            const auto categories = library.getCategories();
            // The index is checked against the copy just taken, because a rescan on the other
            // thread may change the list between the two calls.
            if (current.valid && juce::isPositiveAndBelow (current.categoryIndex, categories.size()))
                library.selectByHash (StateChunk::nameHash (categories[current.categoryIndex].displayName),
                                      StateChunk::nameHash (current.name));
        }
    });

    for (int i = 0; i < 100; ++i)
    {
        juce::MemoryBlock block ("state", 5);
        // Seven names cycle, so later saves overwrite existing files, and every third round
        // deletes the first user preset while the other thread reads.
        EXPECT_TRUE (library.savePreset (block, "Take " + juce::String (i % 7), user));
        if (i % 3 == 0)
            library.deletePreset (user, 0);
        // Each round moves the selection back to the factory preset, so the reader keeps seeing it
        // change.
        library.selectByIndex (0, 0);
    }
    done = true;
    host.join();
    // Each round saves before it deletes, so at least one user preset survives the last delete.
    EXPECT_FALSE (library.getCategories()[user].presets.isEmpty());
}
