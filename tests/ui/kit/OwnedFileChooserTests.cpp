/*
 * Tests OwnedFileChooser through a ScriptedFileDialog, whose DialogScript lets the test act as the
 * user. The script records each request and holds the pending callbacks until the test calls
 * choose or answerReplace. Chosen collects every file the chooser delivers, so a test can check
 * what arrives and also that nothing arrives.
 */
#include "tests/support/ScriptedFileDialog.h"

#include <gtest/gtest.h>

namespace
{
struct Chosen
{
    juce::Array<juce::File> files;
    OwnedFileChooser::ResultCallback callback()
    {
        // The callback captures this, so the Chosen object must outlive any callback the chooser
        // might still call.
        return [this] (const juce::File& f) { files.add (f); };
    }
};
} // namespace

TEST (OwnedFileChooser, ASavedNameGetsTheExtensionAndAnExistingExtendedFileIsConfirmedAgain)
{
    const juce::TemporaryFile folderHolder;
    const auto folder = folderHolder.getFile();
    ASSERT_TRUE (folder.createDirectory());
    folder.getChildFile ("taken.rumlopreset").replaceWithText ("old");

    auto script = std::make_shared<DialogScript>();
    OwnedFileChooser chooser (std::make_unique<ScriptedFileDialog> (script));
    Chosen chosen;

    struct Case
    {
        const char* typed;
        const char* delivered; // nullptr: the dialog asks before replacing
    };
    const Case cases[] = {
        { "new", "new.rumlopreset" },
        { "new.rumlopreset", "new.rumlopreset" },
        { "new.RUMLOPRESET", "new.RUMLOPRESET" },
        { "Beat 1.2", "Beat 1.2.rumlopreset" }, // a dot inside a name is no extension of ours
        { "taken.rumlopreset", "taken.rumlopreset" }, // the dialog itself warned about this one
        { "taken", nullptr },
    };
    // When saving, the extension is added unless the name already ends in it, in any letter case.
    // If a name only gains the extension and that file already exists, the chooser asks
    // confirmReplace instead of delivering it, and stays open while it waits.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        chosen.files.clear();
        chooser.chooseFileToSave ("Export Preset", "rumlopreset", chosen.callback());
        ASSERT_TRUE (chooser.isOpen());
        EXPECT_TRUE (script->requests.back().forSaving);
        script->choose (folder.getChildFile (c.typed));
        if (c.delivered != nullptr)
        {
            ASSERT_EQ (chosen.files.size(), 1);
            EXPECT_EQ (chosen.files[0], folder.getChildFile (c.delivered));
            EXPECT_FALSE (chooser.isOpen());
        }
        else
        {
            EXPECT_TRUE (chosen.files.isEmpty());
            EXPECT_EQ (script->replaceAsked, folder.getChildFile ("taken.rumlopreset"));
        }
    }

    // Declining the replace delivers nothing and closes the chooser. Accepting it, in a new round,
    // delivers the name with the extension added.
    script->answerReplace (false);
    EXPECT_TRUE (chosen.files.isEmpty());
    EXPECT_FALSE (chooser.isOpen());

    chooser.chooseFileToSave ("Export Preset", "rumlopreset", chosen.callback());
    script->choose (folder.getChildFile ("taken"));
    script->answerReplace (true);
    ASSERT_EQ (chosen.files.size(), 1);
    EXPECT_EQ (chosen.files[0], folder.getChildFile ("taken.rumlopreset"));

    // Opening keeps the name as chosen; cancelling reports nothing.
    chosen.files.clear();
    chooser.chooseFileToOpen ("Import Preset", "rumlopreset", chosen.callback());
    EXPECT_FALSE (script->requests.back().forSaving);
    script->choose (folder.getChildFile ("taken"));
    // A second open request, answered with juce::File(), which cancels; only the first open's file
    // is recorded.
    chooser.chooseFileToOpen ("Import Preset", "rumlopreset", chosen.callback());
    script->choose (juce::File());
    ASSERT_EQ (chosen.files.size(), 1);
    EXPECT_EQ (chosen.files[0], folder.getChildFile ("taken"));
    folder.deleteRecursively();
}

// A callback kept from an earlier request does nothing once a newer request has been made. The
// pending callback also does nothing after the chooser is destroyed, even though the script still
// holds it.
TEST (OwnedFileChooser, NoResultArrivesAfterTheOwnerIsGoneOrAfterANewerDialog)
{
    auto script = std::make_shared<DialogScript>();
    Chosen chosen;
    const auto somewhere = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("x.rumlopreset");

    {
        OwnedFileChooser chooser (std::make_unique<ScriptedFileDialog> (script));
        chooser.chooseFileToOpen ("Import Preset", "rumlopreset", chosen.callback());
        // Copied here, before the second request replaces pendingChoice.
        const auto stale = script->pendingChoice;
        chooser.chooseFileToOpen ("Import Preset", "rumlopreset", chosen.callback());
        stale (somewhere);
        EXPECT_TRUE (chosen.files.isEmpty());
    }
    script->choose (somewhere); // the chooser is gone
    EXPECT_TRUE (chosen.files.isEmpty());
}
