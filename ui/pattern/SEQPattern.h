#pragma once

#include "engine/patterns/SEQPatternData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The drawing and editing surface of a slot's pattern editor: one column per
// step, every event a bar whose height shows the value of the edit mode in use.
// The mouse creates, selects, re-values, moves, resets and deletes events.
//
// The canvas keeps copies of the pattern's settings, written by its Sequencer.
// It reads the event lists only as copies taken under the pattern's lock and
// addresses events by step and id, so a state restored on another thread can
// never leave it walking freed events.
class SEQPattern : public juce::Component
{
public:
    explicit SEQPattern (SEQPatternData& patternToEdit);

    // Copies the pattern's settings (length, grid, edit modes, switches, sound).
    void syncFromPattern();

    // An event under the pointer: its step, id and position within the step.
    struct Hit
    {
        int step = -1;
        int64_t id = -1;
        float offset = 0.0f;

        bool found() const noexcept { return step >= 0; }
    };

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // The nearest event within `maximumDistance` pixels of x, among the steps
    // below the length; the first of equally near events wins.
    Hit findEventAt (float x, float maximumDistance);

    // Pixels per grid cell while snapping (10 otherwise), and the hit radius.
    float cellWidth() const noexcept;
    float hitRadius() const noexcept { return 0.51f * cellWidth(); }

    // The edit mode in use: the secondary one while Ctrl is held.
    int modeInUse() const noexcept;

    // The x of a position in steps, and the normalised height of a y
    // (1 at the top of the drawing area, 0 at its bottom, beyond outside it).
    float xOfPosition (double steps) const noexcept;
    float normalizedHeightAt (float y) const noexcept;

    // The y at which pitch mode draws a pitch: the guide line for pitch 1.0
    // and each event's dot or bar end, on whole pixels.
    float pitchY (float pitch) const noexcept;

    struct Area
    {
        float left = 0.0f, top = 0.0f, width = 0.0f, height = 0.0f;
    };

    // Settings copied from the pattern; the Sequencer writes them.
    int mouseState = 0; // 0 pointer away, 1 hovering, 2 dragging
    int64_t selectedId = 0;
    int selectedStep = 0;
    double dragPosition = 0.0; // steps, accumulated while moving, never clamped
    bool dragging = false;
    bool moveMode = false;
    bool valueMode = true;
    bool snap = true;          // snapping in effect: the magnet, unless Shift is held
    bool snapSwitch = true;
    bool pendingDelete = false;
    bool useSecondaryMode = false;
    bool dragOffDelete = false;
    juce::Point<float> lastMouse;
    juce::Image capImages[numEditModes];
    juce::Image modeImages[numEditModes];
    juce::Image multipleNotesImage;
    juce::Image deleteButtonImage;
    SEQPatternData* pattern = nullptr;
    Area area;
    int length = 4;
    int grid = grid16;
    int editMode = editVelocity;
    int secondaryEditMode = editDuration;
    int sound = 1;

private:
    int steps() const noexcept { return juce::jlimit (1, numPatternSteps, length); }
    int snapDivisions() const noexcept;
    bool hasArea() const noexcept { return area.width > 0.0f && area.height > 0.0f; }
    bool accentLayer() const noexcept;
    double snapped (double x) const noexcept;
    double insidePattern (double x) const noexcept;

    void copyEvents();
    Hit nearestEvent (float x, float maximumDistance) const;
    void createEventAt (juce::Point<float> position);
    void resetValue (const Hit& hit);
    bool dragValue (float t, float dy, bool fine);
    void moveSelected (float x, bool fine);
    void removeSelected();
    void endDrag() noexcept;

    void paintGrid (juce::Graphics& g, int mode) const;
    void paintEvent (juce::Graphics& g, const SEQEventCopy& event, float opacity, int mode, float pitchGuideY) const;

    std::vector<SEQEventCopy> events; // the pattern's events as last copied
    juce::Point<float> downPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SEQPattern)
};
