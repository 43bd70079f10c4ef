// The editor's message-thread cost per 16 ms tick, with all twelve slots
// idle and with all twelve playing. Without a display only the tick's own
// work is measured; run under a display (xvfb-run) the editor also sits in a
// window and each tick's pending repaints are painted before the next.
#include "plugin/RumloAudioProcessor.h"
#include "tools/host/WindowManagerAtoms.h"
#include "ui/main/RumloAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace
{
// The built sample library, and on a virtual display the atoms its absent
// window manager would have made, before JUCE first looks at the display.
struct Environment
{
    Environment()
    {
        setenv ("RUMLO_CONTENT_DIR", RUMLO_BENCH_CONTENT_DIR, 1);
        if (std::getenv ("DISPLAY") != nullptr)
            ensureWindowManagerAtoms();
    }
};

struct Session
{
    Session()
    {
        editor.reset (dynamic_cast<RumloAudioProcessorEditor*> (processor.createEditor()));
        if (std::getenv ("DISPLAY") != nullptr)
        {
            editor->addToDesktop (0);
            editor->setVisible (true);
        }
    }

    // The audio thread's side of playing: every slot's position moves on by a
    // 16 ms tick at 120 bpm.
    void play (bool playing)
    {
        for (int slot = 0; slot < numSlots; ++slot)
        {
            auto& pattern = processor.synth.patterns[(size_t) slot];
            pattern.playing = playing;
            pattern.tempo = 120.0f;
            if (playing)
                pattern.position = std::fmod (pattern.position + 0.032, (double) pattern.safeLength());
        }
    }

    Environment environment;
    juce::ScopedJuceInitialiser_GUI juce;
    RumloAudioProcessor processor;
    std::unique_ptr<RumloAudioProcessorEditor> editor;
};

Session& session()
{
    static Session instance;
    return instance;
}

void tick (benchmark::State& state, bool playing, bool paint)
{
    auto& s = session();
    auto* peer = s.editor->getPeer();
    if (paint && peer == nullptr)
    {
        state.SkipWithError ("needs a display: run under xvfb-run");
        return;
    }

    s.play (false);
    s.editor->timerCallback();
    if (peer != nullptr)
        peer->performAnyPendingRepaintsNow();

    for (auto _ : state)
    {
        s.play (playing);
        s.editor->timerCallback();
        if (paint)
            peer->performAnyPendingRepaintsNow();
    }
    s.play (false);
}
} // namespace

static void BM_EditorTickIdle (benchmark::State& state) { tick (state, false, false); }
static void BM_EditorTickTwelvePlaying (benchmark::State& state) { tick (state, true, false); }
static void BM_EditorTickAndPaintIdle (benchmark::State& state) { tick (state, false, true); }
static void BM_EditorTickAndPaintTwelvePlaying (benchmark::State& state) { tick (state, true, true); }
BENCHMARK (BM_EditorTickIdle);
BENCHMARK (BM_EditorTickTwelvePlaying);
BENCHMARK (BM_EditorTickAndPaintIdle);
BENCHMARK (BM_EditorTickAndPaintTwelvePlaying);

BENCHMARK_MAIN();
