#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// A pad's pattern thumbnail: one short vertical mark per event, as opaque as
// the event is loud, and the moving play line while the slot's note is held.
// A click on it asks the pad to open the slot page.
class SeqRep : public juce::Component
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void seqRepClicked() = 0;
    };

    // Events shown at most; a pattern with more shows its first ones.
    static constexpr int capacity = 1024;

    SeqRep() = default;

    // Takes `count` events (positions in steps, velocities 1..127) of a pattern
    // `length` steps long; at most `capacity` of them are kept.
    void setData (const float* positionsInSteps, const float* velocities, int count, int length);

    // The play state of this tick and the heard position as a fraction of the
    // pattern. A tick that brings no new position moves the line on by the
    // last step, so it glides between the audio thread's updates.
    void setPosition (bool isPlaying, float x);

    // The opacity of an event of this velocity: 0.2 for the softest, 1 for 127.
    static float alphaForVelocity (float velocity) noexcept;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    Delegate* delegate = nullptr;
    std::array<float, capacity> positions {}; // fraction 0..1 of the pattern
    std::array<float, capacity> alphas {};
    float playPosition = 0.0f;
    bool playing = false;
    bool hover = false;
    float positionStep = 0.0f;
    int eventCount = 0;

private:
    int playLineX (float position) const noexcept;
    void repaintPlayLine (float position);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeqRep)
};
