#include "engine/patterns/PatternBlob.h"
#include "plugin/RumloAudioProcessor.h"
#include "tests/engine/voices/EngineTestSupport.h"
#include "tests/support/WindowScript.h"
#include "tools/host/WindowManagerAtoms.h"
#include "ui/main/RumloAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
// The editor of a new processor, to be shown in a real window.
struct SlotPageWindow : ::testing::Test
{
    void SetUp() override
    {
        if (std::getenv ("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display (ctest runs it under xvfb-run)";
        ensureWindowManagerAtoms(); // before JUCE first looks at the display

        processor = std::make_unique<RumloAudioProcessor>();
        editor.reset (dynamic_cast<RumloAudioProcessorEditor*> (processor->createEditor()));
        ASSERT_NE (editor, nullptr);
    }

    EngineTestSupport::NoLibrary noLibrary;
    std::unique_ptr<RumloAudioProcessor> processor;
    std::unique_ptr<RumloAudioProcessorEditor> editor; // goes before its processor
};
} // namespace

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
TEST_F (SlotPageWindow, APadOpensItsSlotPageWhereTheMouseEditsThePattern)
{
    auto& pages = editor->slotPages;
    constexpr int slot = 3;
    pages.operations.resetSlot (slot);
    auto& pattern = processor->synth.patterns[slot];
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

// In a real window: a factory pattern of 12 steps keeps all its steps when its
// length is stepped down and up again, and clicks at the right edge of a new
// pattern leave one event where the end holds them, not a stack of them.
TEST_F (SlotPageWindow, LongPatternsStepBackToTheirLengthAndTheEdgeTakesOneEvent)
{
    auto& pages = editor->slotPages;
    constexpr int slot = 6;
    auto& pattern = processor->synth.patterns[slot];
    auto& sequencer = *pages.sequencers[slot];
    auto& stepper = sequencer.header.lengthStepper;
    auto& canvas = sequencer.canvas;
    const auto eventsSaved = [&pattern] { return (int) ((serializePattern (pattern).getSize() - 60) / 32); };

    pages.openSlotPage (slot);
    sequencer.header.factoryPatternChosen (4, 4); // "Joropot": 12 steps, 24 events
    ASSERT_EQ (pattern.length, 12);
    ASSERT_EQ (eventsSaved(), 24);
    EXPECT_TRUE (stepper.rightButton.enabled);

    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);

    const auto centreOf = [&] (juce::Component& c) { return editor->getLocalPoint (&c, c.getLocalBounds().getCentre().toFloat()); };
    const auto edge = [&] (float height) {
        return editor->getLocalPoint (&canvas, juce::Point<float> (canvas.area.left + canvas.area.width,
                                                                     canvas.area.top + canvas.area.height * height));
    };
    // A press and a release per tick, each pair a second later than the one before: never a double-click.
    std::vector<juce::Point<float>> clicks;
    std::vector<juce::String> seen;
    int ticks = 0, savedAfterStepping = 0;
    bool failed = false;
    juce::int64 clockMs = juce::Time::currentTimeMillis();

    runWindowScript ([&] {
        auto* peer = editor->getPeer();
        if (++ticks > 200 || peer == nullptr)
            return failed = true;
        if (! canvas.isShowing())
            return false;

        if (seen.empty())
            clicks = { centreOf (stepper.leftButton), centreOf (stepper.rightButton) };
        if (seen.size() == 2 && clicks.empty())
        {
            savedAfterStepping = eventsSaved();
            pages.operations.resetSlot (slot); // New: 4 steps, grid 1/16
            clicks = { edge (0.5f), edge (0.3f) };
        }
        if (clicks.empty())
            return true;

        clockMs += 1000;
        pressMouse (*peer, clicks.front(), true, clockMs);
        pressMouse (*peer, clicks.front(), false, clockMs + 10);
        clicks.erase (clicks.begin());
        seen.push_back (stepper.currentText());
        return false;
    });

    EXPECT_FALSE (failed);
    ASSERT_EQ (seen.size(), 4u);
    EXPECT_EQ (seen[0], "11");
    EXPECT_EQ (seen[1], "12") << "the right arrow brings the length back";
    EXPECT_EQ (savedAfterStepping, 24) << "the twelfth step's events are saved again";
    EXPECT_EQ (pattern.length, 4);

    int events = 0;
    for (int s = 0; s < numPatternSteps; ++s)
        events += pattern.steps[(size_t) s].events.size();
    EXPECT_EQ (events, 1) << "the second click at the edge adds no event under the first";
    ASSERT_EQ (pattern.steps[3].events.size(), 1);
    EXPECT_FLOAT_EQ (pattern.steps[3].events[0]->offset, 0.75f);
    editor.reset();
}

// Saving a slot from its pad's browser under the name of an existing file,
// typed without the extension: the user is asked before it is replaced, and
// the answered question leaves the screen whatever the answer.
TEST_F (SlotPageWindow, TheQuestionBeforeReplacingASlotFileLeavesTheScreenWhenAnswered)
{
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
        EXPECT_EQ (written == processor->captureSlot (slot).write(), answer == "Replace");
    }
    editor.reset();
    folder.deleteRecursively();
}
