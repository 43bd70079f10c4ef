#include "plugin/RumloAudioProcessor.h"
#include "tests/support/TemporaryContentFolder.h"
#include "tests/support/WindowScript.h"
#include "tools/host/WindowManagerAtoms.h"
#include "ui/main/RumloAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Run by ctest under xvfb-run: the editor in a real window on the X server,
// driven through its window's peer as the keyboard and mouse would.
TEST (PresetNameBoxWindow, TakesTypedTextAndSavesItWithReturn)
{
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X display (ctest runs it under xvfb-run)";

    ensureWindowManagerAtoms();

    // A content folder of our own that still finds the built sample archives.
    TemporaryContentFolder content;
    juce::File (RUMLO_BUILD_CONTENT_DIR).getChildFile ("appdata").createSymbolicLink (content.getRoot().getChildFile ("appdata"), true);
    content.getRoot().getChildFile ("User Presets").createDirectory();

    RumloAudioProcessor processor;
    std::unique_ptr<RumloAudioProcessorEditor> editor (dynamic_cast<RumloAudioProcessorEditor*> (processor.createEditor()));
    ASSERT_NE (editor, nullptr);
    editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    editor->setVisible (true);

    auto& view = editor->presetController.getView();
    auto& input = view.saveAs.input;
    const auto typed = juce::String ("Typed on X");
    const auto saved = content.getRoot().getChildFile ("User Presets/" + typed + ".rumlopreset");

    enum class Step { opening, focusing, typing, confirming, done, failed };
    auto step = Step::opening;
    int ticks = 0;

    runWindowScript ([&] {
        auto* peer = editor->getPeer();
        if (++ticks > 200 || peer == nullptr)
            step = Step::failed;

        switch (step)
        {
            case Step::opening:
            {
                if (! editor->isShowing())
                    return false;
                const auto bar = editor->getLocalArea (&view.revealButton, view.revealButton.getLocalBounds()).getCentre().toFloat();
                const auto now = juce::Time::currentTimeMillis();
                pressMouse (*peer, bar, true, now);
                pressMouse (*peer, bar, false, now + 10);
                if (view.isOpen())
                {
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
                if (input.hasKeyboardFocus (true))
                    step = Step::typing;
                return false;
            }
            case Step::typing:
                peer->handleKeyPress (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 'a'));
                for (auto c : typed)
                    peer->handleKeyPress (juce::KeyPress ((int) c, {}, c));
                step = Step::confirming;
                return false;
            case Step::confirming:
                // The field's change notification arrives through the message loop.
                if (! view.saveAs.saveButton.isButtonEnabled())
                    return false;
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
