/*
 * Drives the real editor in an X window, clicking and typing through its peer as a user would, to
 * check the preset name bar and the save-as box. Each test builds a processor, writes preset files
 * into its own content folder, opens the editor with openInWindow and hands callbacks to
 * runWindowScript or runWindowSteps. A callback that returns false is called again on a later
 * tick, so a step that waits for something delivered through the message loop just returns false
 * until it has arrived. The helpers find list rows by their text and type a string into whatever
 * field has focus.
 */
#include "plugin/RumloAudioProcessor.h"
#include "presets/PresetFile.h"
#include "tests/support/TemporaryContentFolder.h"
#include "tests/support/WindowScript.h"
#include "tools/host/WindowManagerAtoms.h"
#include "ui/main/RumloAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Run by ctest under xvfb-run: the editor in a real window on the X server,
// driven through its window's peer as the keyboard and mouse would. Each test
// has a content folder of its own that still finds the built sample archives.
class PresetNameBoxWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without DISPLAY there is no X server to open a window on, so the test is skipped rather
        // than failed.
        if (std::getenv ("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display (ctest runs it under xvfb-run)";
        ensureWindowManagerAtoms();
        // Links the built content's appdata folder into the temporary root, so the processor still
        // finds the sample archives while its presets stay in this test's folder; true replaces a
        // link that is already there.
        juce::File (RUMLO_BUILD_CONTENT_DIR).getChildFile ("appdata").createSymbolicLink (content.getRoot().getChildFile ("appdata"), true);
        // Every test starts with an existing, empty user preset folder, so the last test's count
        // of its files is exact.
        content.getRoot().getChildFile ("User Presets").createDirectory();
    }

    TemporaryContentFolder content;
};

// The processor's state as a preset file, told apart by its first host parameter.
juce::MemoryBlock presetFileOf (RumloAudioProcessor& processor, float firstParameter)
{
    // The first host parameter takes a normalised value; a different value per preset is what
    // later checks read back to tell which file was applied.
    processor.getParameters()[0]->setValue (firstParameter);
    juce::MemoryBlock block;
    // Serialises the processor's whole state, including the value just set, before the preset file
    // header is added in front of it.
    processor.writeStateChunk (block, true);
    PresetFile::addHeader (block);
    return block;
}

// Returns null when createEditor gives no editor or one of another type; otherwise the editor
// becomes its own desktop window, which gives it the peer that all synthetic input goes through.
std::unique_ptr<RumloAudioProcessorEditor> openInWindow (RumloAudioProcessor& processor)
{
    std::unique_ptr<RumloAudioProcessorEditor> editor (dynamic_cast<RumloAudioProcessorEditor*> (processor.createEditor()));
    if (editor != nullptr)
    {
        editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        editor->setVisible (true);
    }
    return editor;
}

// First row whose text equals name exactly, or null when no row shows it.
PMList::Item* rowNamed (PMList& list, const juce::String& name)
{
    for (int i = 0; i < list.getNumItems(); ++i)
        if (list.getItem (i)->getText() == name)
            return list.getItem (i);
    return nullptr;
}

// Command-A first selects all, so the typed text replaces whatever the field already holds, such
// as an offered name; then each character is sent as its own key press, with the character as both
// key code and text.
void typeInto (juce::ComponentPeer& peer, const juce::String& text)
{
    peer.handleKeyPress (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 'a'));
    for (auto c : text)
        peer.handleKeyPress (juce::KeyPress ((int) c, {}, c));
}
} // namespace

TEST_F (PresetNameBoxWindow, TakesTypedTextAndSavesItWithReturn)
{
    RumloAudioProcessor processor;
    auto editor = openInWindow (processor);
    ASSERT_NE (editor, nullptr);

    auto& view = editor->presetController.getView();
    auto& input = view.saveAs.input;
    const auto typed = juce::String ("Typed on X");
    const auto saved = content.getRoot().getChildFile ("User Presets/" + typed + ".rumlopreset");

    // A state machine advanced once per tick of runWindowScript; every case returns false to be
    // called again, and only confirming, done and failed reach the final return true that ends the
    // script.
    enum class Step { opening, focusing, typing, confirming, done, failed };
    auto step = Step::opening;
    int ticks = 0;

    runWindowScript ([&] {
        auto* peer = editor->getPeer();
        // After 200 ticks, or once the window has no peer, the step becomes failed, and the switch
        // falls through to return true so the script stops instead of running forever.
        if (++ticks > 200 || peer == nullptr)
            step = Step::failed;

        switch (step)
        {
            case Step::opening:
            {
                if (! editor->isShowing())
                    return false;
                // Centre of the name bar in the editor's coordinates, which is what the peer's
                // mouse events are given in.
                const auto bar = editor->getLocalArea (&view.revealButton, view.revealButton.getLocalBounds()).getCentre().toFloat();
                const auto now = juce::Time::currentTimeMillis();
                // A press and a release 10 ms apart make one click; it is repeated on each tick
                // until the panel reports that it is open.
                pressMouse (*peer, bar, true, now);
                pressMouse (*peer, bar, false, now + 10);
                if (view.isOpen())
                {
                    // The save-as box is opened by a direct call here, not by a click on its
                    // button.
                    view.saveAsClicked();
                    step = Step::focusing;
                }
                return false;
            }
            case Step::focusing:
            {
                // The user clicks into the field to type.
                const auto field = editor->getLocalArea (&input, input.getLocalBounds()).getCentre().toFloat();
                const auto now = juce::Time::currentTimeMillis();
                pressMouse (*peer, field, true, now);
                pressMouse (*peer, field, false, now + 10);
                // Stays in focusing, clicking again on later ticks, until the field really has
                // keyboard focus, so no typed key can go elsewhere.
                if (input.hasKeyboardFocus (true))
                    step = Step::typing;
                return false;
            }
            case Step::typing:
                // All keys go in on one tick; the field's text becomes exactly typed.
                typeInto (*peer, typed);
                step = Step::confirming;
                return false;
            case Step::confirming:
                // The field's change notification arrives through the message loop.
                if (! view.saveAs.saveButton.isButtonEnabled())
                    return false;
                // Return in the field confirms; the checks below expect the file on disk, the
                // library's current preset renamed to typed and the box taken off the view.
                peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
                step = Step::done;
                break;
            case Step::done:
            case Step::failed:
                break;
        }
        return true;
    });

    EXPECT_EQ (step, Step::done);
    EXPECT_EQ (input.getText(), typed);
    EXPECT_TRUE (saved.existsAsFile());
    EXPECT_EQ (processor.presetLibrary.getCurrentPreset().name, typed);
    EXPECT_EQ (view.saveAs.getParentComponent(), nullptr);
    editor.reset();
}

// The arrows of the name bar, clicked in the real window: they step over an
// empty factory category and over a user preset whose file cannot be loaded.
TEST_F (PresetNameBoxWindow, TheArrowsStepOverEmptyCategoriesAndPresetsThatCannotBeLoaded)
{
    RumloAudioProcessor processor;
    // Each preset gets its own first-parameter value, 0.1, 0.2 or 0.3, so after each click the
    // parameter shows which file was really loaded.
    content.write ("Factory Presets/05_Last/01_Echo.rumlopreset", presetFileOf (processor, 0.1f));
    content.getRoot().getChildFile ("Factory Presets/06_Empty").createDirectory();
    content.write ("User Presets/Foxtrot.rumlopreset", presetFileOf (processor, 0.2f));
    // A fixed seed gives the same 2000 random bytes on every run: a file with the preset extension
    // that cannot be loaded.
    juce::MemoryBlock randomBytes (2000);
    juce::Random (7).fillBitsRandomly (randomBytes.getData(), randomBytes.getSize());
    content.write ("User Presets/Golf Broken.rumlopreset", randomBytes);
    content.write ("User Presets/Golf.rumlopreset", presetFileOf (processor, 0.3f));
    auto& library = processor.presetLibrary;
    // Rescans after all files are written; the assertion two lines down shows the broken file is
    // listed, so it has to be skipped while stepping, not while scanning.
    library.rescanAll();
    ASSERT_TRUE (library.selectByName ("Last", "Echo"));
    ASSERT_EQ (library.getCategories()[library.getUserCategoryIndex()].presets.size(), 3) << "the broken file is listed";

    auto editor = openInWindow (processor);
    ASSERT_NE (editor, nullptr);
    auto& bar = editor->presetController.getView().revealButton;

    // One arrow click and what must hold after it: the preset reached, its first parameter and
    // whether the right arrow is enabled.
    struct Click
    {
        bool right;
        const char* to;
        float firstParameter;
        bool rightEnabled; // afterwards
    };
    // Golf is the last preset that can be loaded, so after reaching it the right arrow is off;
    // going left from Golf passes over the broken file again.
    const Click clicks[] = {
        { true, "Foxtrot", 0.2f, true }, // over the empty category
        { true, "Golf", 0.3f, false },   // over the broken file
        { false, "Foxtrot", 0.2f, true },
        { false, "Echo", 0.1f, true },
    };

    // The first step waits until the editor and the bar are showing; each click then gets its own
    // step, run only after the one before has returned true.
    std::vector<std::function<bool()>> steps { [&] { return editor->isShowing() && bar.isShowing(); } };
    // click is captured by reference to an element of clicks, which lives until the end of the
    // test, after the steps have run.
    for (const auto& click : clicks)
        steps.push_back ([&] {
            SCOPED_TRACE (click.to);
            auto& arrow = click.right ? bar.rightArrow : bar.leftArrow;
            EXPECT_TRUE (arrow.isButtonEnabled());
            clickCentre (*editor->getPeer(), *editor, arrow);
            EXPECT_EQ (library.getCurrentPreset().name, click.to);
            EXPECT_EQ (bar.getShownPreset().name, click.to);
            EXPECT_FLOAT_EQ (processor.getParameters()[0]->getValue(), click.firstParameter);
            EXPECT_EQ (bar.rightArrow.isButtonEnabled(), click.rightEnabled);
            return true;
        });
    // Every step must finish: the waiting step plus one per click.
    EXPECT_EQ (runWindowSteps (steps), steps.size());
    editor.reset();
}

// Save is offered only for a name the library can write: not for a user
// preset copied in by hand under a name starting with "~", nor for a typed
// name whose file name would be too long; every name that fits is saved.
TEST_F (PresetNameBoxWindow, SaveIsOfferedOnlyForNamesTheLibraryCanWrite)
{
    RumloAudioProcessor processor;
    const auto tildeImage = presetFileOf (processor, 0.4f);
    // A user preset whose name starts with "~"; it is listed, but Save must never write over it.
    const auto tilde = content.write ("User Presets/~Tilde.rumlopreset", tildeImage);
    processor.presetLibrary.rescanAll();

    auto editor = openInWindow (processor);
    ASSERT_NE (editor, nullptr);
    auto& view = editor->presetController.getView();
    auto& box = view.saveAs;
    // 243 characters plus the 12 bytes of ".rumlopreset" make the 255; the 244-character name
    // gives 256.
    const auto longest = juce::String::repeatedString ("a", 243);   // its file name is 255 bytes
    const auto tooLong = juce::String::repeatedString ("b", 244);
    const auto userFile = [&] (const juce::String& name) { return content.getRoot().getChildFile ("User Presets/" + name + ".rumlopreset"); };
    const auto peer = [&]() -> juce::ComponentPeer& { return *editor->getPeer(); };

    // Clicks the panel's Save As button and is done once the box has become a child of the view.
    const auto openSaveAs = [&] {
        clickCentre (peer(), *editor, view.panel.saveAsButton);
        return box.getParentComponent() == &view;
    };
    const auto focusField = [&] {
        clickCentre (peer(), *editor, box.input);
        return box.input.hasKeyboardFocus (true);
    };

    const auto done = runWindowSteps ({
        [&] { return editor->isShowing(); },
        [&] {
            clickCentre (peer(), *editor, view.revealButton);
            return view.isOpen();
        },
        [&] {
            // Clicks the user category if its row is there, then waits, clicking again on later
            // ticks, until the preset list shows ~Tilde.
            if (auto* row = rowNamed (view.categoryList, "User Presets"))
                clickCentre (peer(), *editor, *row);
            return rowNamed (view.presetList, "~Tilde") != nullptr;
        },
        [&] {
            clickCentre (peer(), *editor, *rowNamed (view.presetList, "~Tilde"));
            EXPECT_EQ (processor.presetLibrary.getCurrentPreset().name, "~Tilde");
            EXPECT_FALSE (view.panel.saveButton.isButtonEnabled());
            // A click on the disabled Save writes nothing.
            processor.getParameters()[0]->setValue (0.9f);
            clickCentre (peer(), *editor, view.panel.saveButton);
            juce::MemoryBlock onDisk;
            tilde.loadFileAsData (onDisk);
            EXPECT_EQ (onDisk, tildeImage);
            return true;
        },
        openSaveAs,
        focusField,
        [&] {
            typeInto (peer(), longest);
            return true;
        },
        [&] {
            if (! box.saveButton.isButtonEnabled())
                return false; // the field's change notification arrives through the message loop
            peer().handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
            return true;
        },
        [&] {
            if (box.getParentComponent() != nullptr)
                return false; // Return arrives through the message loop
            EXPECT_TRUE (userFile (longest).existsAsFile());
            EXPECT_EQ (processor.presetLibrary.getCurrentPreset().name, longest);
            // The current preset is now a user preset under a writable name, so the panel's Save
            // is offered again.
            EXPECT_TRUE (view.panel.saveButton.isButtonEnabled());
            return true;
        },
        openSaveAs, // offers the saved name, which is taken
        focusField,
        [&] {
            typeInto (peer(), tooLong);
            return true;
        },
        [&] {
            // The box opens showing Overwrite for the taken name; this waits until the too-long
            // text has arrived and Overwrite has given way to Save.
            if (box.overwriteButton.isVisible())
                return false;
            EXPECT_TRUE (box.saveButton.isVisible());
            EXPECT_FALSE (box.saveButton.isButtonEnabled());
            // Return while Save is disabled must leave the box open and the field unchanged.
            peer().handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
            return true;
        },
    });
    // 13 is the number of steps in the list above.
    EXPECT_EQ (done, 13u);
    EXPECT_EQ (box.getParentComponent(), &view) << "Return does nothing";
    EXPECT_EQ (box.input.getText(), tooLong);
    // Only ~Tilde and the 243-character preset: the 244-character name was never written.
    EXPECT_EQ (content.getRoot().getChildFile ("User Presets").getNumberOfChildFiles (juce::File::findFiles), 2);
    editor.reset();
}
