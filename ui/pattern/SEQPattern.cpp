/*
 * Draws one slot's pattern as bars over a step grid and turns mouse gestures into edits of the
 * shared pattern data. Each paint and each hit test first takes a fresh copy of the events, so
 * positions are read from that copy while every edit reaches the pattern by step and id. A press
 * decides the gesture: marking an event for deletion, resetting it, dragging an existing event or
 * creating one. Later drags re-value or move the selected event, and the release applies any
 * pending deletion and ends the drag. Snapping, length and edit modes come from the canvas's own
 * copies of the pattern's settings.
 */
#include "ui/pattern/SEQPattern.h"

#include "ui/kit/KitImages.h"
#include "ui/pattern/EditModeValues.h"

#include <cmath>

namespace
{
// Indexed by edit mode: the small cap image drawn on top of each event's bar in the mode in use.
const char* const capImageNames[numEditModes] = {
    "indicator_event_velocity", "indicator_event_duration", "indicator_event_pitch", "indicator_event_gain",
};

// Indexed by edit mode: the bar image for the mode in use, and the dot image for each other mode.
const char* const modeImageNames[numEditModes] = {
    "color_editmode_velocity", "color_editmode_duration", "color_editmode_pitch", "color_editmode_gain",
};

// Moving never takes an event closer to the pattern's end than this.
constexpr double endMargin = 0.0001;

// A move starts once the pointer is this far (strictly) from where it went down.
constexpr float moveThreshold = 2.0f;

// Dashes of 3 pixels on and 3 off along a vertical or horizontal line, filled
// as one list of rectangles: far cheaper than stroking each dash as a path.
void drawDashes (juce::Graphics& g, juce::Point<float> start, float length, bool vertical, float thickness)
{
    constexpr float dash = 3.0f;
    juce::RectangleList<float> dashes;
    // Each period is one dash plus one gap; the last dash is cut short so it never runs past
    // `length`.
    for (float d = 0.0f; d < length; d += 2.0f * dash)
    {
        const float l = juce::jmin (dash, length - d);
        dashes.addWithoutMerging (vertical ? juce::Rectangle<float> (start.x - thickness * 0.5f, start.y + d, thickness, l)
                                           : juce::Rectangle<float> (start.x + d, start.y - thickness * 0.5f, l, thickness));
    }
    g.fillRectList (dashes);
}

void drawStretched (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> target)
{
    // An image that failed to load, or a zero-sized target, is skipped rather than drawn.
    if (image.isValid() && ! target.isEmpty())
        g.drawImage (image, target, juce::RectanglePlacement::stretchToFit);
}
} // namespace

SEQPattern::SEQPattern (SEQPatternData& patternToEdit)
    : pattern (&patternToEdit)
{
    // Images are loaded once here, so painting never loads them.
    for (int m = 0; m < numEditModes; ++m)
    {
        capImages[m] = loadImage (capImageNames[m]);
        modeImages[m] = loadImage (modeImageNames[m]);
    }
    multipleNotesImage = loadImage ("indicator_multiple_notes");
    deleteButtonImage = loadImage ("button_pattern_deletenote_default");

    // The canvas starts from the pattern's settings; the Sequencer calls this again whenever a
    // state or slot file changes them.
    syncFromPattern();
}

void SEQPattern::syncFromPattern()
{
    length = pattern->length;
    grid = pattern->grid;
    editMode = pattern->editMode;
    secondaryEditMode = pattern->secondaryEditMode;
    // Sound numbers start at 1: instrument 0 becomes sound 1. Out-of-range instruments are clamped
    // first, and accentLayer subtracts the 1 again.
    sound = juce::jlimit (0, numInstruments - 1, (int) pattern->instrument) + 1;
    // The switch and the effective snap start equal; Shift can later clear `snap` alone while the
    // switch stays on.
    snapSwitch = pattern->snap;
    snap = pattern->snap;
    moveMode = pattern->moveMode;
    valueMode = pattern->valueMode;
}

//==============================================================================
// Geometry

void SEQPattern::resized()
{
    // Insets of 15 pixels left and right, 18 at the top and 15 at the bottom. The playhead strip
    // and its width minus 30 line up with these.
    area = { 15.0f, 18.0f, (float) getWidth() - 30.0f, (float) getHeight() - 33.0f };
}

int SEQPattern::snapDivisions() const noexcept
{
    // 0 means no snapping: either the magnet is off, or Shift suspends it.
    return snap ? EditModeValues::gridSubdivisions (grid) : 0;
}

float SEQPattern::cellWidth() const noexcept
{
    const int n = snapDivisions();
    // Example: an area 400 pixels wide, 4 steps and 4 subdivisions give 400 / 16 = 25 pixels, so
    // the hit radius is 12.75 pixels.
    return n > 0 ? area.width / (float) (steps() * n) : 10.0f;
}

int SEQPattern::modeInUse() const noexcept
{
    // An out-of-range stored mode is mapped to a valid one, so the image arrays and the mode
    // switches stay in range.
    return EditModeValues::validMode (useSecondaryMode ? secondaryEditMode : editMode);
}

float SEQPattern::xOfPosition (double position) const noexcept
{
    // Linear in steps: position 0 is the area's left edge, and position `steps()` is its right
    // edge.
    return area.left + (float) (position / (double) steps()) * area.width;
}

float SEQPattern::normalizedHeightAt (float y) const noexcept
{
    // Example: at the area's top this returns 1, at its bottom 0, and 10% of the height below the
    // bottom gives -0.1. That value is what drag-off deletion tests.
    return 1.0f - (y - area.top) / area.height;
}

bool SEQPattern::accentLayer() const noexcept
{
    // From the canvas's own copy: the pattern's fields may be rewritten by a
    // state restored on another thread.
    return EditModeValues::hasAccentLayer (sound - 1);
}

double SEQPattern::snapped (double x) const noexcept
{
    const int n = snapDivisions();
    if (n == 0)
        return x;

    // Rounds only the fraction within the step. With 4 divisions, 2.37 becomes 2 + round(1.48) / 4
    // = 2.25, while 2.9 rounds up to 3.0, the next step's start.
    const double step = std::floor (x);
    return step + std::round ((x - step) * n) / n;
}

double SEQPattern::insidePattern (double x) const noexcept
{
    // Step `length` lies outside the pattern (and past the step array at 16):
    // a position that reaches the end stays on the last grid point, or just
    // before the end without a grid.
    const int n = snapDivisions();
    const double end = (double) steps();
    if (x < end)
        return juce::jmax (0.0, x);

    // Example: with 4 steps and 4 divisions, 4.0 becomes 3.75; without a grid it becomes 3.9999.
    return n > 0 ? end - 1.0 / n : end - endMargin;
}

float SEQPattern::pitchY (float pitch) const noexcept
{
    // Whole pixels: the guide line and an event at its pitch meet exactly.
    return std::round (area.top + area.height * (1.0f - EditModeValues::normalizedFromValue (pitch, editPitch)));
}

//==============================================================================
// Events

void SEQPattern::copyEvents()
{
    // Only steps below the effective length are copied, so hits and painting ignore events beyond
    // the pattern's end.
    pattern->copyEvents (steps(), events);
}

SEQPattern::Hit SEQPattern::findEventAt (float x, float maximumDistance)
{
    copyEvents();
    return nearestEvent (x, maximumDistance);
}

SEQPattern::Hit SEQPattern::nearestEvent (float x, float maximumDistance) const
{
    Hit result;
    // Far larger than any hit radius, so the first event is always a candidate. The strict `<`
    // keeps the earlier of equally near events.
    float best = 10000.0f;

    for (const auto& e : events)
    {
        // Distance is horizontal only: a click anywhere in an event's column can hit it.
        const float d = std::abs (xOfPosition (e.step + (double) e.offset) - x);
        if (d < best)
        {
            best = d;
            result = { e.step, e.id, e.offset };
        }
    }

    // A nearest event that is farther than the radius counts as no hit.
    return result.found() && best <= maximumDistance ? result : Hit {};
}

void SEQPattern::resetValue (const Hit& hit)
{
    // Read outside the lambda so the edit uses the mode in use when the reset happens.
    const int mode = modeInUse();
    pattern->changeEventValues (hit.step, hit.id, [mode] (SEQEventValues& v) {
        EditModeValues::setField (v, mode, EditModeValues::defaultValue (mode));
    });
}

void SEQPattern::createEventAt (juce::Point<float> position)
{
    const int mode = modeInUse();
    const float t = normalizedHeightAt (position.y);

    // Clicks outside the area horizontally are pulled onto its left or right edge before being
    // turned into steps.
    const float p = juce::jlimit (0.0f, area.width, position.x - area.left);
    const double pos = (double) p / (double) area.width * steps();
    const double step = std::floor (pos);
    // A click at the very right edge reaches `steps()` here, and insidePattern moves it back onto
    // the last grid point.
    const double x = insidePattern (snapped (step + (pos - step)));

    SEQEventValues values;
    values.sound = sound;
    float value = EditModeValues::valueFromNormalized (t, mode);
    // Velocity is snapped to its discrete levels, which depend on whether the sound has an accent
    // layer.
    if (mode == editVelocity)
        value = EditModeValues::quantizeVelocity (value, accentLayer());
    EditModeValues::setField (values, mode, value);

    // Nothing is created where an event already stands (the end of the
    // pattern holds every click beyond its last grid point there).
    const auto createdId = pattern->insertEventAt (x, values);
    // A refused insert leaves the selection and drag state untouched.
    if (createdId < 0)
        return;

    dragging = true;
    selectedId = createdId;
    selectedStep = (int) std::floor (x);
    dragPosition = x;
    repaint();
}

bool SEQPattern::dragValue (float t, float dy, bool fine)
{
    const int mode = modeInUse();
    const bool accents = accentLayer();
    // More than 10% of the height below the area, outside fine mode, marks the event for deletion;
    // mouseUp applies it. Moving back up clears the mark.
    dragOffDelete = t < -0.1f && ! fine;

    return pattern->changeEventValues (selectedStep, selectedId, [=] (SEQEventValues& v) {
        const float target = EditModeValues::valueFromNormalized (t, mode);
        switch (mode)
        {
            case editDuration:
                // Fine mode adjusts relative to the pointer's vertical motion instead of jumping
                // to the pointer's height. Here upward motion shortens the duration.
                v.duration = fine ? juce::jlimit (0.2f, 8.0f, v.duration - dy) : target;
                break;
            case editPitch:
                v.pitch = fine ? juce::jlimit (0.1f, 1.9999f, v.pitch + 0.2f * dy) : target;
                break;
            case editGain:
                v.gain = fine ? juce::jlimit (0.0f, 1.0f, v.gain + 0.1f * dy) : target;
                break;
            default:
                // Velocity ignores fine mode and always follows the pointer's height.
                v.velocity = EditModeValues::quantizeVelocity (target, accents);
                break;
        }
    });
}

void SEQPattern::moveSelected (float x, bool fine)
{
    // Pixel motion since the last drag event, turned into steps. Example: 25 pixels across a
    // 400-pixel area of 4 steps gives 0.25 steps, or 0.025 with Alt.
    double d = (double) (x - lastMouse.x) / (double) area.width * steps();
    if (fine)
        d *= 0.1;
    // The running position stays unclamped, so dragging back from beyond an edge has to travel the
    // same distance again.
    dragPosition += d;

    const double end = (double) steps();
    double target = juce::jmax (0.0, dragPosition);
    if (target >= end)
        target = end - endMargin;
    // Snapping can round up to the end again, so insidePattern runs after it.
    target = insidePattern (snapped (target));

    // Where another event stands, the moved one waits at its last free place.
    const auto place = pattern->moveEventWithId (selectedStep, selectedId, target);
    if (! place.found())
    {
        endDrag(); // the event is gone or the move was refused
        return;
    }

    // A move may change the event's step and id, so the selection follows the event's new
    // identity.
    selectedStep = place.step;
    selectedId = place.id;
}

void SEQPattern::removeSelected()
{
    pattern->removeEventWithId (selectedStep, selectedId);
}

void SEQPattern::endDrag() noexcept
{
    // A drag-off deletion belongs to the drag: it ends with it.
    dragging = false;
    dragOffDelete = false;
}

//==============================================================================
// Mouse

void SEQPattern::mouseMove (const juce::MouseEvent& e)
{
    // Hover state makes paint show the delete button over the nearest event.
    mouseState = 1;
    lastMouse = e.position;
    repaint();
}

void SEQPattern::mouseExit (const juce::MouseEvent&)
{
    mouseState = 0;
    repaint();
}

void SEQPattern::mouseDown (const juce::MouseEvent& e)
{
    if (! hasArea())
        return; // no layout yet: positions would divide by a zero width

    dragOffDelete = false;
    lastMouse = e.getPosition().toFloat();
    downPosition = lastMouse;

    // A fresh copy is taken here because the events may have changed since the last paint.
    const auto hit = findEventAt (lastMouse.x, hitRadius());

    // Pressing above the drawing area, or right-clicking an event, only marks it. mouseUp deletes
    // it if the release is still on that event.
    if (hit.found() && (lastMouse.y < area.top || e.mods.isRightButtonDown()))
    {
        selectedId = hit.id;
        selectedStep = hit.step;
        pendingDelete = true;
        dragging = false;
        repaint();
        return;
    }
    pendingDelete = false;

    // Ctrl is also what switches the canvas to the secondary mode, so this resets that mode's
    // value.
    if (valueMode && hit.found() && e.mods.isCtrlDown())
    {
        resetValue (hit);
        endDrag();
        repaint();
        return;
    }

    if (hit.found())
    {
        dragging = true;
        selectedId = hit.id;
        selectedStep = hit.step;
        // The drag starts from the event's own position, not the pointer's, so the first move has
        // no jump.
        dragPosition = hit.step + (double) hit.offset;
        return;
    }

    // An empty spot creates an event there, which becomes the selected drag target at once.
    createEventAt (lastMouse);
}

void SEQPattern::mouseDrag (const juce::MouseEvent& e)
{
    if (pendingDelete || ! hasArea())
        return;

    mouseState = 2;
    const auto position = e.position;
    // Positive when the pointer moves up, as a fraction of the area's height.
    const float dy = (lastMouse.y - position.y) / area.height;
    const bool fine = e.mods.isAltDown();

    if (valueMode)
    {
        // Ctrl-dragging across events resets each one under the pointer without starting a drag.
        if (! dragging && e.mods.isCtrlDown())
        {
            const auto hit = findEventAt (position.x, hitRadius());
            if (hit.found())
                resetValue (hit);
            repaint();
        }
        else if (! moveMode)
        {
            // Value-only: the drag re-values whichever event is under the pointer.
            const auto hit = findEventAt (position.x, hitRadius());
            if (hit.found())
            {
                selectedStep = hit.step;
                selectedId = hit.id;
                dragging = true;
            }
            else
            {
                endDrag();
            }
        }
    }

    if (dragging)
    {
        // Vertical motion re-values, horizontal motion moves the same event;
        // an event that has gone ends the drag.
        if (valueMode && ! dragValue (normalizedHeightAt (position.y), dy, fine))
            endDrag();
        else if (moveMode && std::abs (position.x - downPosition.x) > moveThreshold)
            moveSelected (position.x, fine);

        repaint();
    }

    // Updated at the end so both dy and moveSelected measure from the previous drag event.
    lastMouse = position;
}

void SEQPattern::mouseUp (const juce::MouseEvent& e)
{
    if (pendingDelete)
    {
        const auto hit = findEventAt (e.position.x, hitRadius());
        // The marked event must still be under the pointer at release, so sliding off cancels the
        // deletion.
        const bool onMarked = hit.found() && hit.step == selectedStep && hit.id == selectedId;

        if (onMarked && (e.mods.isRightButtonDown() || e.position.y < area.top))
            removeSelected();
    }

    // Set only while dragging below the area, and cleared by endDrag just after.
    if (dragOffDelete)
        removeSelected();

    pendingDelete = false;
    endDrag();
    repaint();
}

void SEQPattern::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown() || ! hasArea())
        return;

    const auto hit = findEventAt (e.position.x, hitRadius());
    if (hit.found())
        resetValue (hit);
    repaint();
}

void SEQPattern::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! hasArea())
        return;

    const auto hit = findEventAt (e.position.x, hitRadius());
    if (! hit.found())
        return;

    const int mode = modeInUse();
    const bool accents = accentLayer();
    // Non-velocity modes step in proportion to the wheel delta; Alt makes the steps ten times
    // finer.
    const float step = wheel.deltaY * (e.mods.isAltDown() ? 0.02f : 0.2f);
    const bool up = wheel.deltaY > 0.0f;

    pattern->changeEventValues (hit.step, hit.id, [=] (SEQEventValues& v) {
        const float value = EditModeValues::fieldOf (v, mode);
        if (mode == editVelocity)
        {
            // One velocity level up or down.
            const float n = EditModeValues::normalizedFromValue (value, mode) + (up ? 15.0f : -15.0f) / 127.0f;
            v.velocity = EditModeValues::quantizeVelocity (EditModeValues::valueFromNormalized (n, mode), accents);
        }
        else
        {
            const float n = EditModeValues::normalizedFromValue (value, mode) + step;
            EditModeValues::setField (v, mode, EditModeValues::valueFromNormalized (n, mode));
        }
    });
    repaint();
}

//==============================================================================
// Paint

void SEQPattern::paint (juce::Graphics& g)
{
    // Before the first layout the area is empty and every x would divide by zero.
    if (! hasArea())
        return;

    const int mode = modeInUse();
    copyEvents();
    paintGrid (g, mode);

    const float pitchGuideY = pitchY (1.0f);
    // With the pointer away no event counts as hovered, so no delete button is drawn.
    const auto hovered = mouseState != 0 ? nearestEvent (lastMouse.x, hitRadius()) : Hit {};

    for (size_t i = 0; i < events.size(); ++i)
    {
        const auto& e = events[i];
        const bool isSelected = e.step == selectedStep && e.id == selectedId;
        const bool isHovered = hovered.found() && e.step == hovered.step && e.id == hovered.id;
        const float x = xOfPosition (e.step + (double) e.offset);

        float opacity = 0.8f;
        // While not dragging, every event is drawn at 0.8 except the hovered one at full opacity.
        // During a drag only the selected event changes.
        if (! dragging)
        {
            if (isHovered)
            {
                opacity = 1.0f;
                g.setOpacity (1.0f);
                drawStretched (g, deleteButtonImage, { x - 4.0f, 4.0f, 8.0f, 8.0f });
            }
        }
        else if (isSelected)
        {
            opacity = dragOffDelete ? 0.3f : 1.0f;
        }
        // An event marked for deletion is dimmed whatever the drag state.
        if (pendingDelete && isSelected)
            opacity = 0.3f;

        paintEvent (g, e, opacity, mode, pitchGuideY);

        // Compares only with the following copied event: a second event in the same step at an
        // almost equal offset gets a small marker under the area.
        const bool nextAtSamePlace = i + 1 < events.size() && events[i + 1].step == e.step
                                     && std::abs (events[i + 1].offset - e.offset) < samePlaceOffset;
        if (nextAtSamePlace)
        {
            g.setColour (juce::Colour (0xffff0000));
            drawStretched (g, multipleNotesImage, { x - 2.0f, (float) getHeight() - 8.0f, 4.0f, 4.0f });
        }
    }
}

void SEQPattern::paintGrid (juce::Graphics& g, int mode) const
{
    const float left = area.left, top = area.top, width = area.width, height = area.height;
    // Steps use the effective length, so the grid always matches the events' x positions.
    const float stepWidth = width / (float) steps();

    g.setColour (juce::Colour::fromFloatRGBA (0.3f, 0.3f, 0.3f, 1.0f));
    g.drawHorizontalLine ((int) (top + height), left, left + width);
    g.drawVerticalLine ((int) (left + width), top, top + height);

    const int n = EditModeValues::gridSubdivisions (grid);
    const bool accents = accentLayer();
    // Without accents nothing is drawn above velocity 119: the grid starts there.
    const float gridTop = top + (mode == editVelocity && ! accents ? height * 8.0f / 127.0f : 0.0f);

    g.setColour (juce::Colour::fromFloatRGBA (0.35f, 0.35f, 0.35f, 1.0f));
    for (int i = 0; i < steps(); ++i)
    {
        const float stepX = left + (float) i * stepWidth;
        g.drawVerticalLine ((int) stepX, top, top + height);

        // The loop draws dashed lines only at the subdivisions inside each step. With n of 1 or
        // less it draws none, and it ignores the snap switch.
        for (int j = 1; j < n; ++j)
        {
            const float x = stepX + (float) j * stepWidth / (float) n;
            drawDashes (g, { x, gridTop }, top + height - gridTop, true, 1.0f);
        }
    }

    if (mode == editVelocity)
    {
        // Without an accent layer the top velocity level gets no guide line.
        const int levels = accents ? EditModeValues::numVelocityLevels : EditModeValues::numVelocityLevels - 1;
        for (int l = 0; l < levels; ++l)
        {
            const float y = top + height * (1.0f - EditModeValues::velocityLevels[l] / 127.0f);
            drawDashes (g, { left, y }, width, false, 0.5f);
        }
    }
    else if (mode == editPitch)
    {
        g.setColour (juce::Colour::fromFloatRGBA (0.35f, 0.35f, 0.35f, 0.5f));
        g.drawHorizontalLine ((int) pitchY (1.0f), left, left + width);
    }
}

void SEQPattern::paintEvent (juce::Graphics& g, const SEQEventCopy& e, float opacity, int mode, float pitchGuideY) const
{
    const float x = xOfPosition (e.step + (double) e.offset);
    const float bottom = area.top + area.height;

    // A small dot for each value that is not being edited.
    g.setOpacity (0.6f);
    for (int other = 0; other < numEditModes; ++other)
    {
        if (other == mode)
            continue;
        const float ym = bottom - EditModeValues::normalizedFromValue (EditModeValues::fieldOf (e.values, other), other) * area.height;
        drawStretched (g, modeImages[other], { x - 1.5f, ym - 2.0f, 4.0f, 4.0f });
    }

    const float n = EditModeValues::normalizedFromValue (EditModeValues::fieldOf (e.values, mode), mode);
    // Bars in every mode but pitch grow up from the bottom to this height.
    float yv = bottom - n * area.height;

    if (mode == editPitch)
    {
        g.setColour (juce::Colour::fromFloatRGBA (0.7f, 0.7f, 1.0f, opacity));
        const float yb = pitchGuideY;
        yv = pitchY (e.values.pitch);
        // An event at pitch 1.0 is drawn as a dot on the guide line instead of a bar.
        if (std::abs (yv - yb) < 0.05f)
        {
            drawStretched (g, modeImages[mode], { x - 1.5f, yb - 1.5f, 3.0f, 3.0f });
        }
        else if (yv < yb)
        {
            // A gap of less than one pixel is widened to one, so a pitch just off 1.0 still shows
            // as a bar.
            if (yb - yv < 1.0f)
                yv -= 1.0f;
            drawStretched (g, modeImages[mode], { x - 0.5f, yv, 2.0f, yb - yv });
        }
        else
        {
            if (yv - yb < 1.0f)
                yv += 1.0f;
            drawStretched (g, modeImages[mode], { x - 0.5f, yb, 2.0f, yv - yb });
        }
        return;
    }

    const auto colour = mode == editDuration ? juce::Colour::fromFloatRGBA (1.0f, 0.7f, 0.7f, opacity)
                                             : juce::Colour::fromFloatRGBA (1.0f, 1.0f, 1.0f, opacity);
    g.setColour (colour);
    drawStretched (g, modeImages[mode], { x - 0.5f, yv, 2.0f, n * area.height });
    // The cap straddles the bar's top edge, two pixels above it.
    drawStretched (g, capImages[mode], { x - 6.0f, yv - 2.0f, 12.0f, 3.0f });
}
