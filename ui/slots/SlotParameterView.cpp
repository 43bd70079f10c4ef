/*
 * Implements the slot panel. setup binds eleven value controls to host parameters at
 * firstParameterIndex plus each SlotParam offset, builds the instrument list, shuffle and sync
 * groups, humanise popup and close button, and ends with a refresh. Pattern settings are read
 * together as one snapshot under editLock through readShownSettings. Shuffle mode and humanise
 * amounts are written through the pattern's changeSettings, while instrument, sync mode and
 * closing go to the delegate. Drawing, layout and popup positions switch between a desktop and a
 * compact form according to the editor view's height.
 */
#include "ui/slots/SlotParameterView.h"

#include "engine/state/ParameterTables.h"
#include "ui/kit/KitImages.h"
#include "ui/kit/LayoutChoice.h"
#include "ui/slots/SlotControls.h"

// Indexed by slot number; setup loads a label only for a slot below numSlotLabels.
const char* const SlotParameterView::noteLabelImageNames[numSlotLabels] = {
    "label_pattern_selectednote_c", "label_pattern_selectednote_cc", "label_pattern_selectednote_d",
    "label_pattern_selectednote_dd", "label_pattern_selectednote_e", "label_pattern_selectednote_f",
    "label_pattern_selectednote_ff", "label_pattern_selectednote_g", "label_pattern_selectednote_gg",
    "label_pattern_selectednote_a", "label_pattern_selectednote_aa", "label_pattern_selectednote_b"
};

// Indexed by instrument; loadGradient leaves the gradient empty for an instrument outside this
// table.
const char* const SlotParameterView::gradientImageNames[numInstruments] = {
    "bg_gradient_egg", "bg_gradient_shaker", "bg_gradient_caxixi", "bg_gradient_tambourine",
    "bg_gradient_oneshot", "bg_gradient_ghungroos", "bg_gradient_calabash", "bg_gradient_seeds"
};

namespace
{
// Each setting read from the pattern indexes a table only when it lies in it.
bool isInstrument (int index) noexcept { return juce::isPositiveAndBelow (index, (int) numInstruments); }

// The settings the panel shows, read as one: a host may restore a state on its
// own thread, and it swaps the pattern's settings under editLock.
struct ShownSettings
{
    int instrument = 0;
    int shuffleMode = 0;
    std::array<float, HumanizeEditor::numAmounts> humanize {};
};

// Copies everything under one lock, so instrument, shuffle mode and humanise amounts always come
// from the same state. The amounts are laid out in the popup's order, so index 3 is pitch.
ShownSettings readShownSettings (SEQPatternData& pattern)
{
    const juce::ScopedLock reading (pattern.editLock);
    const auto& a = pattern.humanizeAmounts;
    return { pattern.instrument, pattern.shuffleMode, { a.timing, a.velocity, a.gain, a.pitch, a.duration, a.velocityFollow } };
}

// The humanise amount of a type, in the popup's order.
float& humanizeAmount (HumanizeAmounts& a, int type)
{
    // The field table has numAmounts entries, so type must be checked first; every caller does so.
    // For example, type 4 returns the duration amount.
    float* fields[HumanizeEditor::numAmounts] = { &a.timing, &a.velocity, &a.gain, &a.pitch, &a.duration, &a.velocityFollow };
    return *fields[type];
}

// One rectangle per layout form, chosen in resized.
struct Placement
{
    juce::Rectangle<int> desktop, compact;
};
} // namespace

SlotParameterView::SlotParameterView()
{
    // Loaded once here, but only drawn in the desktop form.
    controlsBackground = loadImage ("bg_pattern_controls_desktop");
}

void SlotParameterView::setup (int slotNumber, SEQPatternData* slotPattern, Delegate* newDelegate,
                               MVUICallback* newCallback, juce::Component* newEditorView, int newFirstParameterIndex)
{
    slot = slotNumber;
    if (juce::isPositiveAndBelow (slot, numSlotLabels))
        noteLabel = loadImage (noteLabelImageNames[slot]);
    // Callback and delegate are stored before the knobs and faders are added, because addKnob and
    // addFader bind to the callback and read starting values through the delegate.
    callback = newCallback;
    editorView = newEditorView;
    firstParameterIndex = newFirstParameterIndex;
    pattern = slotPattern;
    delegate = newDelegate;

    addKnob (pitchKnob, "knob_pattern_pitch_front", (int) SlotParam::Pitch);
    addKnob (durationKnob, "knob_pattern_duration_front", (int) SlotParam::Duration);
    addKnob (humanizeKnob, "knob_pattern_humanize_front", (int) SlotParam::Humanize);
    addKnob (shuffleKnob, "knob_pattern_shuffle_front", (int) SlotParam::Shuffle);
    addKnob (panKnob, "knob_pattern_pan_front", (int) SlotParam::Pan);
    addKnob (filterKnob, "knob_pattern_filter_front", (int) SlotParam::Filter);

    // The delay fader is horizontal with a 14×38 handle; the other four are vertical with 38×15
    // handles.
    addFader (delayFader, (int) SlotParam::Delay, "fader_pattern_delay_front", 14, 38, false);
    addFader (fadeInFader, (int) SlotParam::FadeIn, "fader_pattern_fadein_front", 38, 15, true);
    addFader (fadeOutFader, (int) SlotParam::FadeOut, "fader_pattern_fadeout_front", 38, 15, true);
    addFader (reverbFader, (int) SlotParam::Reverb, "fader_pattern_reverb_front", 38, 15, true);
    addFader (gainFader, (int) SlotParam::Gain, "fader_pattern_gain_front", 38, 15, true);

    loadGradient();

    SlotControls::setUpInstrumentList (instrumentList, *this, editorView, this,
                                       pattern != nullptr ? readShownSettings (*pattern).instrument : 0, true);

    humanizeButton.delegate = this;
    humanizeButton.image = loadImage ("button_pattern_humanize_edit_default");
    humanizeButton.imageWidth = humanizeButton.imageHeight = 24.0f;
    addAndMakeVisible (humanizeButton);

    shuffleModeButtons.delegate = this;
    shuffleModeButtons.addButton ("buttongroup_shufflemode_18_default", "buttongroup_shufflemode_18_selected",
                                  "buttongroup_shufflemode_18_hover", 32.0f, 24.0f, 0.0f);
    shuffleModeButtons.addButton ("buttongroup_shufflemode_116_default", "buttongroup_shufflemode_116_selected",
                                  "buttongroup_shufflemode_116_hover", 32.0f, 24.0f, 0.0f);
    addAndMakeVisible (shuffleModeButtons);

    humanizeEditor.setup (editorView, this);

    closeButton.image = loadImage ("button_pattern_close_default");
    closeButton.imageWidth = closeButton.imageHeight = 24.0f;
    closeButton.delegate = this;
    addAndMakeVisible (closeButton);

    syncModeButtons.delegate = this;
    SlotControls::addSyncModeButtons (syncModeButtons);
    addAndMakeVisible (syncModeButtons);

    SlotControls::setUpSyncTooltip (syncTooltip, *this);

    // The final refresh shows the pattern's settings and the parameters' current values.
    refresh();
    poll();
}

void SlotParameterView::addKnob (MVImageKnob& knob, const char* imageName, int offset)
{
    // The host parameter index is firstParameterIndex plus the SlotParam offset. Without a
    // delegate, the knob's value is left untouched.
    const int index = firstParameterIndex + offset;
    knob.setup (index, imageName, callback);
    addAndMakeVisible (knob);
    if (delegate != nullptr)
        knob.setValueAndRepaint (delegate->getParameterValue (index));
}

void SlotParameterView::addFader (MVSlider& fader, int offset, const char* imageName, int handleWidth,
                                  int handleHeight, bool vertical)
{
    const int index = firstParameterIndex + offset;
    fader.bind (index, callback);
    // The horizontal flag is only ever set here, never cleared.
    if (! vertical)
        fader.horizontal = true;
    fader.setImage (imageName, handleWidth, handleHeight);
    addAndMakeVisible (fader);
    if (delegate != nullptr)
        fader.setValueAndRepaint (delegate->getParameterValue (index));
}

void SlotParameterView::loadGradient()
{
    // Without a pattern the instrument is -1, so the gradient becomes an empty image, which paint
    // skips.
    const int instrument = pattern != nullptr ? readShownSettings (*pattern).instrument : -1;
    gradient = isInstrument (instrument) ? loadImage (gradientImageNames[instrument]) : juce::Image();
}

std::array<EComponent*, 11> SlotParameterView::valueControls()
{
    // Six knobs followed by five faders; poll walks them in this order.
    return { &pitchKnob, &durationKnob, &humanizeKnob, &shuffleKnob, &panKnob, &filterKnob,
             &delayFader, &fadeInFader, &fadeOutFader, &reverbFader, &gainFader };
}

void SlotParameterView::refresh()
{
    if (pattern != nullptr)
    {
        const auto shown = readShownSettings (*pattern);
        instrumentList.select (shown.instrument);
        // A shuffle mode outside the modes selects -1; the sync mode is not touched here.
        shuffleModeButtons.select (juce::isPositiveAndBelow (shown.shuffleMode, (int) numShuffleModes) ? shown.shuffleMode : -1);
        humanizeEditor.setValues (shown.humanize.data());
    }
    // The gradient and the parameter values are reloaded even when there is no pattern.
    loadGradient();
    poll();
    repaint();
}

void SlotParameterView::poll()
{
    for (auto* control : valueControls())
        control->syncFromCallback (false);
}

//==============================================================================
void SlotParameterView::listItemSelected (int, int index)
{
    if (delegate != nullptr)
        delegate->instrumentChanged (slot, index);
    instrumentList.closePopup();
    // The gradient is reloaded from the pattern rather than from index, so it shows whatever
    // instrument the pattern holds once the delegate is done.
    loadGradient();
    repaint();
}

juce::Point<float> SlotParameterView::editorOrigin() const
{
    if (editorView == nullptr)
        return {};
    // Centres a 1024×488 area in the editor view: a width of 1200 gives x = 600 - 512 = 88.
    // Without an editor view the origin is (0, 0).
    return { (float) (editorView->getWidth() * 0.5 - 512.0), (float) (editorView->getHeight() * 0.5 - 244.0) };
}

bool SlotParameterView::isDesktop() const
{
    // Having no editor view counts as the desktop form.
    return editorView == nullptr || LayoutChoice::isDesktop (editorView->getHeight());
}

juce::Rectangle<float> SlotParameterView::getListPopupBounds (int)
{
    const auto o = editorOrigin();
    // The popup is 230×155 either way, at (55, 198) from the origin on desktop and at (785, 113)
    // in compact form.
    return isDesktop() ? juce::Rectangle<float> (o.x + 55.0f, o.y + 198.0f, 230.0f, 155.0f)
                       : juce::Rectangle<float> (o.x + 785.0f, o.y + 113.0f, 230.0f, 155.0f);
}

void SlotParameterView::buttonClicked (MVButton* button, int, int)
{
    if (button == &humanizeButton)
        humanizeEditor.show();
    else if (button == &closeButton && delegate != nullptr)
        delegate->closeSlotPage (slot);
}

void SlotParameterView::radioButtonSelected (MVRadioButtons* group, int index)
{
    if (group == &syncModeButtons)
    {
        // Sync mode goes to the delegate, which checks the range; the shuffle mode is written
        // straight into the pattern.
        if (delegate != nullptr)
            delegate->syncModeChanged (slot, index);
    }
    else if (group == &shuffleModeButtons && pattern != nullptr)
    {
        pattern->changeSettings ([index] (SEQPatternData& p) { p.shuffleMode = index; });
    }
}

void SlotParameterView::radioButtonEntered (MVRadioButtons* group, int index, float centreX)
{
    // Only the sync group shows a tooltip, centred at the entered button.
    if (group == &syncModeButtons)
        SlotControls::showSyncTooltip (syncTooltip, syncModeButtons, index, centreX);
}

void SlotParameterView::radioButtonExited (MVRadioButtons* group, int)
{
    if (group == &syncModeButtons)
        syncTooltip.setVisible (false);
}

//==============================================================================
void SlotParameterView::humanizeValueChanged (int, int type, float value)
{
    // The type is checked before humanizeAmount uses it as an index.
    if (pattern == nullptr || ! juce::isPositiveAndBelow (type, HumanizeEditor::numAmounts))
        return;

    pattern->changeSettings ([type, value] (SEQPatternData& p) { humanizeAmount (p.humanizeAmounts, type) = value; });
}

juce::Rectangle<float> SlotParameterView::getHumanizePopupBounds (int)
{
    const auto o = editorOrigin();
    // A 370×250 popup at y 120, with x 225 on desktop or 445 in compact form.
    return { o.x + (isDesktop() ? 225.0f : 445.0f), o.y + 120.0f, 370.0f, 250.0f };
}

float SlotParameterView::getHumanizeValue (int type)
{
    // With no pattern or an out-of-range type, the value reads as 0.
    if (pattern == nullptr || ! juce::isPositiveAndBelow (type, HumanizeEditor::numAmounts))
        return 0.0f;

    return readShownSettings (*pattern).humanize[(size_t) type];
}

//==============================================================================
void SlotParameterView::paint (juce::Graphics& g)
{
    // Invalid images are skipped, so a missing label or gradient draws nothing.
    auto draw = [&g] (const juce::Image& image, juce::Rectangle<float> target)
    {
        if (image.isValid())
            g.drawImage (image, target, juce::RectanglePlacement::stretchToFit);
    };

    if (isDesktop())
    {
        draw (controlsBackground, getLocalBounds().toFloat());
        draw (gradient, { 0.0f, 0.0f, 304.0f, 168.0f });
        draw (noteLabel, { 20.0f, 17.0f, 48.0f, 48.0f });
    }
    else
    {
        // The compact form draws only the note label; the background and gradient are drawn on
        // desktop only.
        draw (noteLabel, { 40.0f, 2.0f, 48.0f, 48.0f });
    }
}

void SlotParameterView::resized()
{
    const bool desktop = isDesktop();
    const int w = getWidth();
    const int shuffleW = (int) shuffleModeButtons.getTotalWidth();
    const int shuffleH = (int) shuffleModeButtons.getTotalHeight();

    // The sync group exists only on desktop and the close button only in compact form.
    syncModeButtons.setVisible (desktop);
    closeButton.setVisible (! desktop);

    const struct
    {
        juce::Component* component;
        Placement where;
    } placements[] = {
        { &syncModeButtons, { { 72, 120, 72, 24 }, { 72, 120, 72, 24 } } },
        { &closeButton, { { w - 34, 12, 24, 24 }, { w - 34, 12, 24, 24 } } },
        { &instrumentList.head, { { 64, 21, 160, 40 }, { 100, 4, 144, 40 } } },
        { &delayFader, { { 68, 71, 154, 38 }, { 11, 48, 154, 38 } } },
        { &pitchKnob, { { 288, 32, 32, 32 }, { 177, 48, 32, 32 } } },
        { &durationKnob, { { 288, 96, 32, 32 }, { 233, 48, 32, 32 } } },
        { &humanizeButton, { { 396, 45, 24, 24 }, { 73, 117, 24, 24 } } },
        { &humanizeKnob, { { 384, 80, 48, 48 }, { 17, 104, 48, 48 } } },
        { &shuffleModeButtons, { { 487, 45, shuffleW, shuffleH }, { 201, 117, shuffleW, shuffleH } } },
        { &shuffleKnob, { { 496, 80, 48, 48 }, { 145, 104, 48, 48 } } },
        { &fadeInFader, { { 621, 31, 40, 112 }, { 14, 198, 40, 112 } } },
        { &fadeOutFader, { { 669, 31, 40, 112 }, { 62, 198, 40, 112 } } },
        { &panKnob, { { 792, 32, 32, 32 }, { 121, 201, 32, 32 } } },
        { &filterKnob, { { 784, 88, 48, 48 }, { 113, 257, 48, 48 } } },
        { &reverbFader, { { 877, 31, 40, 112 }, { 182, 198, 40, 112 } } },
        { &gainFader, { { 933, 31, 40, 112 }, { 230, 198, 40, 112 } } },
    };
    for (const auto& p : placements)
        p.component->setBounds (desktop ? p.where.desktop : p.where.compact);
}
