#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Window tests run their steps from a timer inside the message loop, so the
// window's own events are dispatched between two steps. `step` is called every
// `intervalMs` and returns true once the script has ended. JUCE's loop cannot run
// again once stopped, so a process runs one script: ctest starts each window test
// in a process of its own.
inline void runWindowScript (std::function<bool()> step, int intervalMs = 50)
{
    struct Ticker : juce::Timer
    {
        std::function<bool()> step;
        void timerCallback() override
        {
            if (step())
            {
                stopTimer();
                juce::MessageManager::getInstance()->stopDispatchLoop();
            }
        }
    } ticker;

    ticker.step = std::move (step);
    ticker.startTimer (intervalMs);
    juce::MessageManager::getInstance()->runDispatchLoop();
}

// A left-button press or release at a point of the window, as the window system delivers it.
inline void pressMouse (juce::ComponentPeer& peer, juce::Point<float> at, bool down, juce::int64 time)
{
    peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at,
                           down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                           juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
}
