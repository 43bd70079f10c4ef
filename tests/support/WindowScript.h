#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace juce
{
// The one step of JUCE's own message loop (juce_MessageManager.cpp declares it
// the same way). MessageManager::runDispatchLoop runs only once per process:
// after stopDispatchLoop it returns at once, so a second window test would get
// no loop. Without modal loops there is no public way to run it again.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

// Window tests run their steps from a timer inside the message loop, so the
// window's own events are dispatched between two steps. `step` is called every
// `intervalMs` and returns true once the script has ended. Any number of
// scripts can run one after another in a process.
inline void runWindowScript (std::function<bool()> step, int intervalMs = 50)
{
    struct Ticker : juce::Timer
    {
        std::function<bool()> step;
        bool ended = false;
        void timerCallback() override
        {
            if (step())
            {
                stopTimer();
                ended = true;
            }
        }
    } ticker;

    ticker.step = std::move (step);
    ticker.startTimer (intervalMs);
    while (! ticker.ended)
        if (! juce::dispatchNextMessageOnSystemQueue (false))
            juce::Thread::sleep (1);
    // What the last step posted (a text field's notifications) arrives too.
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

// A left-button press or release at a point of the window, as the window system delivers it.
inline void pressMouse (juce::ComponentPeer& peer, juce::Point<float> at, bool down, juce::int64 time)
{
    peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at,
                           down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                           juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
}

// A click at the centre of `target`, through the peer of the window `top` it is shown in.
inline void clickCentre (juce::ComponentPeer& peer, juce::Component& top, juce::Component& target)
{
    const auto at = top.getLocalArea (&target, target.getLocalBounds()).getCentre().toFloat();
    const auto now = juce::Time::currentTimeMillis();
    pressMouse (peer, at, true, now);
    pressMouse (peer, at, false, now + 10);
}

// Runs the steps in order, one attempt per tick: a step returns true when it is
// done and false to be tried again on the next tick (waiting for the window).
// Returns how many steps were done before the steps ended or time ran out.
inline size_t runWindowSteps (const std::vector<std::function<bool()>>& steps, int maximumTicks = 400)
{
    size_t done = 0;
    int ticks = 0;
    runWindowScript ([&] {
        if (done < steps.size() && steps[done]())
            ++done;
        return done == steps.size() || ++ticks > maximumTicks;
    });
    return done;
}
