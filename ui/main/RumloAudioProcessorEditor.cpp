/*
 * Builds the plug-in window: it loads the shared typefaces, puts the master knobs, fader, lists,
 * meters and preset controls on the general view, and has slotPages create the slot controls.
 * Controls report user edits through the MVUICallback methods, which write the host parameters and
 * feed the value overlay. A 16 ms timer pulls host changes back into the bound controls, decays
 * the meters and steps the overlay's fade. changeListenerCallback, also run once by the
 * constructor, rereads the preset name, list selections and slot pages. resized places every
 * control from one origin, so all of them stay in line with the centred artwork.
 */
#include "ui/main/RumloAudioProcessorEditor.h"

#include "ui/kit/KitImages.h"
#include "engine/state/ParameterTables.h"
#include "ui/main/ParameterValueText.h"
#include "resources/ResourceTable.h"
#include "plugin/RumloAudioProcessor.h"
#include "ui/kit/SharedTypefaceSet.h"

#include <cmath>
#include <type_traits>
#include <utility>

// The label order is the index stored in the processor's reverbPreset, so list selection and
// stored value share one numbering.
const char* const RumloAudioProcessorEditor::reverbPresetLabels[reverbPresetCount] = {
    "Small", "Medium", "Large", "Bright Small", "Bright Medium", "Bright Large",
    "Dark Small", "Dark Medium", "Dark Large"
};

const char* const RumloAudioProcessorEditor::roomTypeLabels[roomTypeCount] = {
    "Natural Room", "Bright Room", "Natural Booth", "Small Booth"
};

namespace
{

// An index from stored state, kept inside its table: anything outside becomes 0.
int indexWithin (int index, int count) noexcept
{
    // With 9 labels, both 9 and -1 become 0.
    return index >= 0 && index < count ? index : 0;
}

juce::Font fontFromResource (const char* resourceName)
{
    int size = 0;
    const char* data = findResource (resourceName, size);
    // An empty default font when the resource is missing or its data makes no typeface, so callers
    // need no check.
    if (data == nullptr)
        return {};
    if (auto typeface = juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size)))
        return juce::Font (typeface);
    return {};
}

juce::Image imageFromResource (const char* resourceName)
{
    int size = 0;
    const char* data = findResource (resourceName, size);
    // An invalid image when the resource is missing; ImageCache may return an image already
    // decoded from the same data.
    return data != nullptr ? juce::ImageCache::getFromMemory (data, size) : juce::Image();
}

// The preset-name bar's look. Its arrows are always the double-size pictures,
// drawn at 32 x 32 whatever the display scale.
PMStyle presetNameBarStyle()
{
    const auto left = imageFromResource ("button_preset_arrow_left2x_png");
    const auto right = imageFromResource ("button_preset_arrow_right2x_png");
    return { fontFromResource ("overpassregular_otf"), 16.0f, juce::Image(), juce::Colour (0xffffffff),
             juce::Colour (0xffd3d3d3), left, left, imageFromResource ("button_preset_arrow_left_disabled2x_png"),
             right, right, imageFromResource ("button_preset_arrow_right_disabled2x_png"), 32.0f, 32.0f };
}

// A layout position: the origin plus a constant, added in float and truncated.
int at (float origin, float offset) noexcept
{
    // Truncation, not rounding: an origin of 88.5 plus 903 places the component at 991.
    return static_cast<int> (origin + offset);
}
} // namespace

RumloAudioProcessorEditor::RumloAudioProcessorEditor (RumloAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner),
      slotPages (owner, *this, generalView, editorView, *this),
      presetController (&owner.presetLibrary, this, this, presetNameBarStyle())
{
    processor = &owner;

    processor->addChangeListener (this);
    // The shared typefaces must exist before the version label below asks SharedTypefaceSet for
    // one; the destructor releases them.
    acquireTypefaces();

    addAndMakeVisible (generalView);
    addAndMakeVisible (editorView);
    generalView.setVisible (true);
    // The editor page starts hidden, so a new window opens on the general page.
    editorView.setVisible (false);

    versionLabel.setText ("v1.0.4x", juce::dontSendNotification);
    if (auto* set = SharedTypefaceSet::get())
    {
        set->third.setHeight (10.0f);
        versionLabel.setFont (set->third);
    }
    versionLabel.setJustificationType (juce::Justification::topLeft);
    versionLabel.setColour (juce::Label::textColourId, juce::Colour (0xffdcdcdc));
    generalView.addAndMakeVisible (versionLabel);

    bindMasterControl (knobReverbLevel, "knob_master_reverb_level_front", ReverbLevel);
    bindMasterControl (knobReverbDecay, "knob_master_rever_decay_front", ReverbDecay);
    bindMasterControl (knobHiShelf, "knob_hishelf_front", HiShelf);
    bindMasterControl (knobRoomLevel, "knob_master_room_level_front", RoomLevel);

    outputFader.bind (OutputVolume, this);
    outputFader.setImage ("fader_handle_vertical_light", 38, 18);
    generalView.addAndMakeVisible (outputFader);
    // Each bound control is listed so the timer can pull host parameter changes back into it.
    boundControls.push_back (&outputFader);

    // A stored preset or room outside its table selects the first entry.
    setUpList (reverbPresetList, reverbListId, reverbPresetLabels, reverbPresetCount, processor->reverbPreset.load());
    setUpList (roomTypeList, roomListId, roomTypeLabels, roomTypeCount, processor->roomType.load());

    slotPages.create();

    // Clearing the peaks keeps the first tick from showing a peak collected before the window
    // opened.
    processor->meterPeakLeft.store (0.0f);
    processor->meterPeakRight.store (0.0f);
    for (auto* meter : { &meterLeft, &meterRight })
    {
        // 30 LEDs stacked in a column, to fit the 2-wide, 107 to 110 high meter slots set in
        // resized.
        meter->ledCount = 30;
        meter->horizontal = false;
        meter->ledSize = 2.0f;
        generalView.addAndMakeVisible (*meter);
    }

    presetController.refresh();
    generalView.addAndMakeVisible (presetController.getView().revealButton);

    // setSize lays the children out through resized; the value overlay is added last so it lies
    // above both pages.
    setSize (editorWidth, editorHeight);
    addAndMakeVisible (changeView);

    startTimer (timerIntervalMs);
    // One tick and one full reread right away, so the first paint already shows the current
    // parameters, meters and selections.
    timerCallback();
    changeListenerCallback (processor);
}

RumloAudioProcessorEditor::~RumloAudioProcessorEditor()
{
    processor->removeChangeListener (this);
    // Releases the typefaces acquired in the constructor.
    SharedTypefaceSet::release();
    stopTimer();
}

void RumloAudioProcessorEditor::acquireTypefaces()
{
    const auto rubik = fontFromResource ("RubikRegular_ttf");
    const auto overpass = fontFromResource ("overpassregular_otf");
    const auto overpassAgain = fontFromResource ("overpassregular_otf");
    SharedTypefaceSet::acquire (overpass, overpassAgain, rubik);
}

void RumloAudioProcessorEditor::bindMasterControl (MVImageKnob& knob, const char* imageName, int parameterIndex)
{
    knob.setup (parameterIndex, imageName, this);
    boundControls.push_back (&knob);
    generalView.addAndMakeVisible (knob);
    // The knob starts at the host parameter's current value; later host changes reach it through
    // the timer.
    knob.setValueAndRepaint (getParameterValue (parameterIndex));
}

void RumloAudioProcessorEditor::setUpList (MVList& list, int listId, const char* const* labels, int count, int selected)
{
    list.popupParent = this;
    list.delegate = this;
    list.items = labels;
    list.itemCount = count;
    // The selection passes through indexWithin before it indexes labels on the next line, so a
    // stored value cannot read past the table.
    list.selectedIndex = indexWithin (selected, count);
    list.listId = listId;
    list.head.setText (labels[list.selectedIndex], nullptr);
    list.head.fontHeight = 14;
    generalView.addAndMakeVisible (list.head);
}

//==============================================================================
void RumloAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff555555));
}

void RumloAudioProcessorEditor::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const bool desktop = PageView::isDesktop (h);
    // One origin for both pages; at 1024 x 488 with the desktop layout it is (0, 0), so the
    // desktop offsets are editor coordinates.
    const auto origin = PageView::origin (w, h);
    const float X = origin.x, Y = origin.y;

    // Both pages fill the editor, so their coordinates match the editor's; controlDragStarted
    // relies on this for master controls.
    generalView.setBounds (0, 0, w, h);
    editorView.setBounds (0, 0, w, h);

    // Positions from the origin, in the page that holds each component.
    struct Placement
    {
        juce::Component* component;
        juce::Rectangle<float> desktop, compact;
    };
    // A 1200 x 600 window with the desktop layout has origin (88, 56), which puts the version
    // label at (991, 77).
    const Placement placements[] = {
        { &versionLabel, { 903, 21, 39, 17 }, { 788, 273, 39, 17 } },
        { &knobHiShelf, { 800, 373, 48, 48 }, { 875, 256, 48, 48 } },
        { &knobRoomLevel, { 952, 241, 48, 48 }, { 896, 160, 48, 48 } },
        { &roomTypeList.head, { 783, 267, 132, 23 }, { 727, 187, 132, 23 } },
        { &knobReverbDecay, { 895, 145, 48, 48 }, { 839, 72, 48, 48 } },
        { &knobReverbLevel, { 952, 145, 48, 48 }, { 896, 72, 48, 48 } },
        { &reverbPresetList.head, { 782, 170, 100, 23 }, { 726, 99, 100, 23 } },
        { &outputFader, { 909, 336, 36, 120 }, { 960, 195, 36, 120 } },
        { &meterLeft, { 960, 341, 2, 110 }, { 1003, 198, 2, 107 } },
        { &meterRight, { 963, 341, 2, 110 }, { 1006, 198, 2, 107 } },
        { &presetController.getView().revealButton, { 776, 72, 226, 31 }, { 752, 17, 228, 31 } },
        { &presetController.getView(), { 655, 40, 370, 335 }, { 655, 10, 370, 305 } }, // opens over the editor
    };
    for (const auto& p : placements)
    {
        const auto& r = desktop ? p.desktop : p.compact;
        p.component->setBounds (at (X, r.getX()), at (Y, r.getY()),
                                static_cast<int> (r.getWidth()), static_cast<int> (r.getHeight()));
    }

    // Slot controls are placed by slotPages from the same origin and layout choice.
    slotPages.layOut (origin, desktop);
}

//==============================================================================
void RumloAudioProcessorEditor::timerCallback()
{
    slotPages.poll();
    followHostParameters();
    updateMeters();
    changeView.fadeStep();
}

void RumloAudioProcessorEditor::followHostParameters()
{
    for (auto* control : boundControls)
        control->syncFromCallback (false);
}

float RumloAudioProcessorEditor::nextMeterLevel (float previousDb, float peak) noexcept
{
    // The same floor as gainToDecibels: a silent peak reads -100 dB.
    const float peakDb = peak <= 0.00001f ? -100.0f : 20.0f * std::log10 (peak);
    const float fallen = previousDb - 1.0f;
    // The meter rises at once and falls 1 dB per tick: at -20 dB, a peak of 0.01 (-40 dB) leaves
    // it at -21 dB, while a peak of 0.5 lifts it to about -6 dB.
    return peakDb > fallen ? peakDb : fallen;
}

void RumloAudioProcessorEditor::updateMeters()
{
    // Exchange, so a peak the audio thread raises between read and reset is kept.
    const float peakLeft = processor->meterPeakLeft.exchange (0.0f);
    const float peakRight = processor->meterPeakRight.exchange (0.0f);

    meterLeft.levelDb = nextMeterLevel (meterLeft.levelDb, peakLeft);
    meterLeft.repaint();
    meterRight.levelDb = nextMeterLevel (meterRight.levelDb, peakRight);
    meterRight.repaint();
}

void RumloAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Also run by the constructor, so this is the one place that rereads processor state into the
    // page.
    presetController.refresh();

    // A state was applied: the lists show the stored reverb preset and room.
    reverbPresetList.select (indexWithin (processor->reverbPreset.load(), reverbPresetCount));
    roomTypeList.select (indexWithin (processor->roomType.load(), roomTypeCount));
    slotPages.refreshAfterStateChange();
    repaint();
}

std::unique_ptr<juce::MemoryBlock> RumloAudioProcessorEditor::getPresetState()
{
    auto block = std::make_unique<juce::MemoryBlock>();
    // The whole processor state goes into the block the preset manager saves.
    processor->writeStateChunk (*block, true);
    return block;
}

bool RumloAudioProcessorEditor::setPresetState (const void* data, int size)
{
    // The processor's result is passed on unchanged.
    return processor->readStateChunk (data, size, true);
}

bool RumloAudioProcessorEditor::canApplyPresetState (const void* data, int size)
{
    return RumloAudioProcessor::canReadStateChunk (data, size);
}

// The editor serves both as the preset manager's view host and as its dialog parent.
juce::Component* RumloAudioProcessorEditor::getEditorComponent() { return this; }
juce::Component* RumloAudioProcessorEditor::getDialogParentComponent() { return this; }

//==============================================================================
void RumloAudioProcessorEditor::listItemSelected (int listId, int index)
{
    if (listId == reverbListId)
    {
        // The popup closes before the choice is applied.
        reverbPresetList.closePopup();
        // The reverb preset goes through the processor's selectReverbPreset, while the room type
        // below is only stored in its atomic.
        processor->selectReverbPreset (indexWithin (index, reverbPresetCount));
    }
    else if (listId == roomListId)
    {
        roomTypeList.closePopup();
        processor->roomType.store (indexWithin (index, roomTypeCount));
    }
}

juce::Rectangle<float> RumloAudioProcessorEditor::getListPopupBounds (int listId)
{
    // The same x as the layout origin, and the y of the desktop layout, recomputed from the editor
    // size.
    const auto X = static_cast<float> (getWidth() * 0.5 - 512.0);
    const auto Yd = static_cast<float> (getHeight() * 0.5 - 244.0);

    if (listId == reverbListId)
        return { X + 705.0f, Yd + 75.0f, 145.0f, 210.0f };
    if (listId == roomListId)
        return { X + 705.0f, Yd + 225.0f, 145.0f, 145.0f };
    // An unknown list gets a fixed 100 x 100 box at the top left.
    return { 0.0f, 0.0f, 100.0f, 100.0f };
}

//==============================================================================
juce::AudioProcessorParameter* RumloAudioProcessorEditor::parameter (int index) const
{
    const auto& parameters = processor->getParameters();
    // An out-of-range index gives nullptr, which turns each caller below into a no-op or a 0
    // result.
    return index >= 0 && index < parameters.size() ? parameters[index] : nullptr;
}

void RumloAudioProcessorEditor::controlValueChanged (EComponent*, int parameterIndex, float value)
{
    if (auto* p = parameter (parameterIndex))
        p->setValueNotifyingHost (value);
    formatParameterValue (parameterIndex, value); // every host parameter runs 0..1: units equal value
}

void RumloAudioProcessorEditor::controlMouseEnter (EComponent*, int) {}
void RumloAudioProcessorEditor::controlMouseExit (EComponent*, int) {}
void RumloAudioProcessorEditor::controlSpareNotification1() {}
void RumloAudioProcessorEditor::controlSpareNotification2() {}

void RumloAudioProcessorEditor::controlDragStarted (EComponent* source, int parameterIndex)
{
    if (source == nullptr)
        return;

    // Master controls lie on the main page at editor coordinates; slot controls
    // on the open slot panel or on their pad.
    const bool master = parameterIndex < numMasterParams;
    // Slot controls sit inside a slot page, so slotPages supplies the offset that brings their
    // bounds into editor coordinates.
    const auto base = master ? juce::Point<int>() : slotPages.overlayBase (parameterIndex);
    const auto bounds = source->getBounds();
    // A 50 x 18 overlay centred above the control: a master knob at (952, 145, 48, 48) gives x =
    // 952 + 24 - 25 = 951 and y = 145 - 22 = 123.
    const int x = base.x + static_cast<int> (bounds.getX() + bounds.getWidth() * 0.5 - 25.0);
    const int y = base.y + bounds.getY() - (master ? 22 : 25);
    changeView.setBounds (x, y, 50, 18);
    // The text starts at the parameter's current value, before any drag movement.
    formatParameterValue (parameterIndex, getParameterValue (parameterIndex));
    changeView.showing = true;
}

void RumloAudioProcessorEditor::controlDragEnded (EComponent*, int)
{
    changeView.showing = false;
}

juce::String RumloAudioProcessorEditor::getValueText (int parameterIndex)
{
    return getParameterName (parameterIndex);
}

juce::String RumloAudioProcessorEditor::getParameterName (int parameterIndex)
{
    // Names come from the hostParamSpecs table, bounds-checked so an unknown index gives an empty
    // name.
    const auto& specs = hostParamSpecs();
    if (parameterIndex < 0 || parameterIndex >= static_cast<int> (specs.size()))
        return {};
    return specs[static_cast<size_t> (parameterIndex)].name;
}

float RumloAudioProcessorEditor::getDefaultValue (int parameterIndex)
{
    const auto& specs = hostParamSpecs();
    if (parameterIndex < 0 || parameterIndex >= static_cast<int> (specs.size()))
        return 0.0f;
    // The spec's normalised default, on the same 0..1 scale as getParameterValue.
    return specs[static_cast<size_t> (parameterIndex)].normalisedDefault();
}

float RumloAudioProcessorEditor::getParameterValue (int parameterIndex)
{
    if (auto* p = parameter (parameterIndex))
        return p->getValue();
    return 0.0f;
}

void RumloAudioProcessorEditor::beginGesture (EComponent*, int parameterIndex)
{
    // Gestures bracket a drag so the host can group its writes; a missing parameter skips both
    // ends alike.
    if (auto* p = parameter (parameterIndex))
        p->beginChangeGesture();
}

void RumloAudioProcessorEditor::endGesture (EComponent*, int parameterIndex)
{
    if (auto* p = parameter (parameterIndex))
        p->endChangeGesture();
}

void RumloAudioProcessorEditor::formatParameterValue (int parameterIndex, float units)
{
    if (parameterIndex < 0)
        return;
    // The leading :: calls the free function from ParameterValueText, which this member's own name
    // would otherwise hide.
    changeView.show (::formatParameterValue (parameterIndex, units));
}
