#include "plugin/RumloAudioProcessor.h"
#include "tests/engine/voices/EngineTestSupport.h"
#include "tests/support/WindowScript.h"
#include "tools/host/WindowManagerAtoms.h"
#include "ui/main/RumloAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace
{
// The name is typed into the file chooser without its extension; the question
// whether to replace the existing file is JUCE's real alert window.
class TypedNameThenRealQuestion : public OwnedFileChooser::NativeDialog
{
public:
    explicit TypedNameThenRealQuestion (juce::File typedToUse) : typed (std::move (typedToUse)) {}

    void chooseFile (const OwnedFileChooser::Request&, std::function<void (const juce::File&)> done) override
    {
        done (typed);
    }

private:
    juce::File typed;
};

juce::AlertWindow* visibleAlertWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)); alert != nullptr && alert->isVisible())
            return alert;
    return nullptr;
}

juce::Button* buttonNamed (juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}
} // namespace

// Run by ctest under xvfb-run: the editor in a real window, driven through its
// window's peer as the mouse would: a pad opens its slot page, and the mouse
// adds an event to the slot's pattern and drags its value up.
TEST (SlotPageWindow, APadOpensItsSlotPageWhereTheMouseEditsThePattern)
{
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X display (ctest runs it under xvfb-run)";
    ensureWindowManagerAtoms(); // before JUCE first looks at the display

    EngineTestSupport::NoLibrary noLibrary;
    RumloAudioProcessor processor;
    std::unique_ptr<RumloAudioProcessorEditor> editor (dynamic_cast<RumloAudioProcessorEditor*> (processor.createEditor()));
    ASSERT_NE (editor, nullptr);
    auto& pages = editor->slotPages;
    constexpr int slot = 3;
    pages.operations.resetSlot (slot);
    auto& pattern = processor.synth.patterns[slot];
    auto& canvas = pages.sequencers[slot]->canvas;

    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);

    enum class Step { opening, creating, dragging, done, failed };
    auto step = Step::opening;
    int ticks = 0;
    float velocityAtCreation = 0.0f;

    auto inEditor = [&] (juce::Component& c, juce::Point<float> p) { return editor->getLocalPoint (&c, p); };

    runWindowScript ([&] {
        auto* peer = editor->getPeer();
        if (++ticks > 200 || peer == nullptr)
            step = Step::failed;
        const auto now = juce::Time::currentTimeMillis();

        switch (step)
        {
            case Step::opening:
            {
                if (! editor->isShowing())
                    return false;
                auto& thumbnail = pages.pads[slot].thumbnail;
                const auto centre = inEditor (thumbnail, thumbnail.getLocalBounds().getCentre().toFloat());
                pressMouse (*peer, centre, true, now);
                pressMouse (*peer, centre, false, now + 10);
                if (pages.openSlot() == slot && canvas.isShowing())
                    step = Step::creating;
                return false;
            }
            case Step::creating:
            {
                // Into the second of four steps, half way up the drawing area.
                const auto spot = inEditor (canvas, { canvas.area.left + canvas.area.width * 0.4f,
                                                      canvas.area.top + canvas.area.height * 0.5f });
                pressMouse (*peer, spot, true, now);
                if (pattern.steps[1].events.size() != 1)
                    return false;
                velocityAtCreation = pattern.steps[1].events[0]->velocity;
                pressMouse (*peer, spot.translated (0.0f, -40.0f), true, now + 10); // dragged up
                pressMouse (*peer, spot.translated (0.0f, -40.0f), false, now + 20);
                step = Step::dragging;
                return false;
            }
            case Step::dragging:
                step = Step::done;
                break;
            case Step::done:
            case Step::failed:
                break;
        }
        return true;
    });

    EXPECT_EQ (step, Step::done);
    EXPECT_TRUE (editor->editorView.isVisible());
    EXPECT_FALSE (editor->generalView.isVisible());
    ASSERT_EQ (pattern.steps[1].events.size(), 1);
    EXPECT_GT (pattern.steps[1].events[0]->velocity, velocityAtCreation) << "the drag raised the new event's velocity";
    for (int s = 0; s < numPatternSteps; ++s)
        if (s != 1)
            EXPECT_EQ (pattern.steps[(size_t) s].events.size(), 0) << s;
    editor.reset();
}

// Saving a slot from its pad's browser under the name of an existing file,
// typed without the extension: the user is asked before it is replaced, and
// the answered question leaves the screen whatever the answer.
TEST (SlotPageWindow, TheQuestionBeforeReplacingASlotFileLeavesTheScreenWhenAnswered)
{
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X display (ctest runs it under xvfb-run)";
    ensureWindowManagerAtoms();

    EngineTestSupport::NoLibrary noLibrary;
    RumloAudioProcessor processor;
    std::unique_ptr<RumloAudioProcessorEditor> editor (dynamic_cast<RumloAudioProcessorEditor*> (processor.createEditor()));
    ASSERT_NE (editor, nullptr);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);

    const juce::TemporaryFile folderHolder;
    const auto folder = folderHolder.getFile();
    ASSERT_TRUE (folder.createDirectory());
    const auto existing = folder.getChildFile ("taken.rumloslot");
    auto& pages = editor->slotPages;
    constexpr int slot = 5;
    pages.operations.useDialog (std::make_unique<TypedNameThenRealQuestion> (folder.getChildFile ("taken")));

    for (const juce::String answer : { "Cancel", "Replace" })
    {
        SCOPED_TRACE (answer);
        ASSERT_TRUE (existing.replaceWithText ("old"));
        const auto done = runWindowSteps ({
            [&] { return editor->isShowing(); },
            [&] {
                pages.pads[slot].browser.exportClicked (0);
                return true;
            },
            [&] {
                auto* alert = visibleAlertWindow();
                auto* button = alert != nullptr ? buttonNamed (*alert, answer) : nullptr;
                if (button == nullptr || ! alert->isShowing() || alert->getPeer() == nullptr)
                    return false;
                clickCentre (*alert->getPeer(), *alert, *button);
                return true;
            },
            [&] { return ! pages.operations.isChoosing(); }, // the answer arrives through the message loop
        });
        EXPECT_EQ (done, 4u);
        EXPECT_EQ (visibleAlertWindow(), nullptr) << "the answered question is still on screen";
        EXPECT_EQ (existing.loadFileAsString() == "old", answer == "Cancel");
        juce::MemoryBlock written;
        existing.loadFileAsData (written);
        EXPECT_EQ (written == processor.captureSlot (slot).write(), answer == "Replace");
    }
    editor.reset();
    folder.deleteRecursively();
}
