/*
 * Drives one note slot's pad. setup stores the slot, pattern, callback and delegate, then builds
 * the instrument list, sync buttons, tooltip, browser offsets and the pan and gain knobs, and ends
 * with refresh. refresh copies the pattern's events under its editLock into the thumbnail. poll,
 * called per timer tick, moves the play line and syncs the knobs. resized picks which controls
 * show for the owner's layout and anchors the browser in the parent's coordinates. Every user
 * choice is passed on to the delegate together with the slot number.
 */
#include "ui/slots/PadButton.h"

#include "engine/voices/ShakerVoice.h"
#include "ui/kit/KitImages.h"
#include "ui/kit/LayoutChoice.h"
#include "ui/pattern/SEQPlayhead.h"
#include "ui/slots/SlotControls.h"

namespace
{
// Matches the listId 0 that SlotControls::setUpInstrumentList gives the list. Other ids are
// ignored.
constexpr int instrumentListId = 0;
// Pads are laid out four to a row: slot 6 is row 1, column 2.
constexpr int columns = 4;
} // namespace

PadButton::PadButton()
{
    browser.fillWithFactoryPatterns (this, false);

    patternsButton.image = loadImage ("button_patterns_default");
    patternsButton.imageWidth = patternsButton.imageHeight = 24.0f;
    patternsButton.delegate = this;
    addAndMakeVisible (patternsButton);

    addAndMakeVisible (thumbnail);
    thumbnail.delegate = this;
}

void PadButton::setup (juce::Component* ownerComponent, int slotNumber, Delegate* newDelegate,
                       SEQPatternData* slotPattern, MVUICallback* newCallback)
{
    pattern = slotPattern;
    callback = newCallback;
    delegate = newDelegate;
    slot = slotNumber;
    owner = ownerComponent;

    // The list starts on the first instrument with its icon on the right, and its popup opens on
    // the owner.
    SlotControls::setUpInstrumentList (instrumentList, *this, owner, this, 0, false);

    syncModeButtons.delegate = this;
    SlotControls::addSyncModeButtons (syncModeButtons);
    addAndMakeVisible (syncModeButtons);

    SlotControls::setUpSyncTooltip (syncTooltip, *this);

    // The browser opens beside the pad: above it for the top row, below for the bottom one.
    const int row = slot / columns;
    browser.offsetX = 0;
    browser.offsetY = row == 0 ? -120 : row == 2 ? 40 : 0;

    // Each slot owns 11 consecutive parameters, with pan at offset 5 and gain at 6. Slot 2 uses 27
    // and 28.
    panIndex = 11 * slot + 5;
    gainIndex = 11 * slot + 6;
    for (auto [knob, index] : { std::pair { &panKnob, panIndex }, std::pair { &gainKnob, gainIndex } })
    {
        knob->setup (index, "knob_front_xxs", callback);
        addAndMakeVisible (*knob);
        // Without a callback the knobs keep their own starting values.
        if (callback != nullptr)
            knob->setValueAndRepaint (callback->getParameterValue (index));
    }

    refresh();
}

void PadButton::refresh()
{
    if (pattern != nullptr)
    {
        // A state restored on the host's thread swaps patterns under editLock.
        const juce::ScopedLock reading (pattern->editLock);
        // The length is read under the same lock as the events, so positions and length describe
        // one pattern.
        const int length = pattern->safeLength();
        pattern->copyEvents (length, events);

        // The thumbnail buffers hold thumbnailCapacity events; the thumbnail shows fewer still.
        float* positions = pattern->thumbnailBuffers[0].get();
        float* velocities = pattern->thumbnailBuffers[1].get();
        int n = 0;
        for (const auto& e : events)
        {
            if (n == thumbnailCapacity)
                break;
            // The position in steps includes the sub-step offset, so step 3 with offset 0.25 gives
            // 3.25. SeqRep later divides it by the length.
            positions[n] = (float) e.step + e.offset;
            velocities[n] = e.values.velocity;
            ++n;
        }
        // n is at most thumbnailCapacity. SeqRep keeps at most its own capacity of these.
        thumbnail.setData (positions, velocities, n, length);
    }

    panKnob.syncFromCallback (false);
    gainKnob.syncFromCallback (false);
}

float PadButton::playFraction (const SEQPatternData& pattern) noexcept
{
    // Look-ahead time is converted to beats: at 120 BPM, 0.05 seconds is 0.1 beats.
    const double lookAheadBeats = (double) pattern.tempo / 60.0 * (double) lookAheadSeconds;
    return (float) SEQPlayhead::heardFraction (pattern.length, pattern.position, lookAheadBeats);
}

void PadButton::poll()
{
    if (pattern != nullptr)
    {
        // The lock keeps playing and position from changing between the two reads.
        const juce::ScopedLock reading (pattern->editLock);
        thumbnail.setPosition (pattern->playing, playFraction (*pattern));
    }

    panKnob.syncFromCallback (false);
    gainKnob.syncFromCallback (false);
}

bool PadButton::isDesktop() const
{
    // Without an owner the pad takes the desktop layout.
    return owner == nullptr || LayoutChoice::isDesktop (owner->getHeight());
}

void PadButton::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const bool desktop = isDesktop();
    const int column = slot % columns;
    const int row = slot / columns;

    // The desktop layout shows pan and gain. The other layout shows the sync buttons in the same
    // place.
    panKnob.setVisible (desktop);
    gainKnob.setVisible (desktop);
    syncModeButtons.setVisible (! desktop);

    panKnob.setBounds (68, h - 32, 24, 24);
    gainKnob.setBounds (8, h - 32, 24, 24);
    syncModeButtons.setBounds (desktop ? 9 : 7, h - 31, 72, 24);
    patternsButton.setBounds (w - 32, h - 31, 24, 24);
    instrumentList.head.setBounds (0, desktop ? 8 : 4, w, 25);
    thumbnail.setBounds (desktop ? juce::Rectangle<int> (8, h - 84, w - 16, 32) : juce::Rectangle<int> (7, 31, w - 14, 24));

    // The browser places its columns from this anchor, in the pad's parent's coordinates.
    const int dx = desktop ? (column == 3 ? 40 : 160) : (column == 3 ? 140 : 260);
    // The offset is indexed by layout, then by row clamped to 0..2. On the desktop, slot 4 (row 1,
    // column 0) anchors at getX() + 160, getY() - 140.
    const int rowOffsets[2][3] = { { 0, -140, -300 }, { 30, -140, -300 } };
    browser.presetButton.setBounds (getX() + dx, getY() + rowOffsets[desktop ? 0 : 1][juce::jlimit (0, 2, row)], w, h);

    // The browser overlays the whole parent, so its own placement relies on the anchor set just
    // above.
    if (auto* parent = getParentComponent())
        browser.setBounds (parent->getLocalBounds());
}

//==============================================================================
void PadButton::buttonClicked (MVButton* button, int, int)
{
    auto* parent = getParentComponent();
    if (button != &patternsButton || parent == nullptr)
        return;

    browser.prepareToShow();
    // Re-laying out before showing refreshes the anchor and sizes the browser to the parent's
    // current bounds.
    resized();
    parent->addAndMakeVisible (browser);
}

void PadButton::listItemSelected (int listId, int index)
{
    if (listId != instrumentListId)
        return;

    if (delegate != nullptr)
        delegate->instrumentChanged (slot, index);
    // The popup closes only for the instrument list, after the delegate has the choice.
    instrumentList.closePopup();
}

juce::Rectangle<float> PadButton::getListPopupBounds (int listId)
{
    if (listId != instrumentListId)
        return {};
    // The popup opens 90 pixels right of and 30 above the pad's origin, in the owner's
    // coordinates.
    return { (float) getX() + 90.0f, (float) getY() - 30.0f, 230.0f, 155.0f };
}

void PadButton::radioButtonSelected (MVRadioButtons*, int index)
{
    if (delegate != nullptr)
        delegate->syncModeChanged (slot, index);
}

void PadButton::radioButtonEntered (MVRadioButtons* group, int index, float centreX)
{
    SlotControls::showSyncTooltip (syncTooltip, *group, index, centreX);
}

void PadButton::radioButtonExited (MVRadioButtons*, int)
{
    syncTooltip.setVisible (false);
}

void PadButton::factoryPatternChosen (int category, int index)
{
    if (delegate != nullptr)
        delegate->factoryPatternChosen (slot, category, index);
}

void PadButton::loadSlotRequested()
{
    if (delegate != nullptr)
        delegate->loadSlot (slot);
}

void PadButton::saveSlotRequested()
{
    if (delegate != nullptr)
        delegate->saveSlot (slot);
}

void PadButton::seqRepClicked()
{
    if (delegate != nullptr)
        delegate->openSlotPage (slot);
}
