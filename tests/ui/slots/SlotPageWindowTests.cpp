#include "plugin/RumloAudioProcessor.h"
#include "tests/engine/voices/EngineTestSupport.h"
#include "tests/support/WindowScript.h"
#include "tools/host/WindowManagerAtoms.h"
#include "ui/main/RumloAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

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
