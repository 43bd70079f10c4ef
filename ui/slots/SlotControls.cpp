/*
 * Holds shared setup for the instrument list and the sync-mode radio buttons with their tooltip
 * bubble. A single table of image names per sync mode supplies both the buttons and the bubbles.
 * Because of this, button index i and bubble index i always refer to the same mode.
 */
#include "ui/slots/SlotControls.h"

#include "ui/kit/KitImages.h"
#include "ui/pattern/InstrumentLabels.h"

namespace
{
struct ModeImages
{
    const char* defaultImage;
    const char* selectedImage;
    const char* hoverImage;
    const char* tooltipImage;
};

// Rows must follow the mode order, since addSyncModeButtons adds buttons in table order and the
// tooltip images are loaded by the same index.
constexpr ModeImages modeImages[numSyncModes] = {
    { "buttongroup_syncmode_none_default", "buttongroup_syncmode_none_selected", "buttongroup_syncmode_none_hover",
      "tooltip_slots_none" },
    { "buttongroup_syncmode_beat_default", "buttongroup_syncmode_beat_selected", "buttongroup_syncmode_beat_hover",
      "tooltip_slots_beat" },
    { "buttongroup_syncmode_timeline_default", "buttongroup_syncmode_timeline_selected",
      "buttongroup_syncmode_timeline_hover", "tooltip_slots_timeline" },
};
} // namespace

void SlotControls::setUpInstrumentList (MVList& list, juce::Component& owner, juce::Component* popupParent,
                                        MVList::Delegate* delegate, int selected, bool iconLeft)
{
    // A selection outside the instruments shows the first one, so -1 or numInstruments both show
    // index 0.
    const int shown = juce::isPositiveAndBelow (selected, (int) numInstruments) ? selected : 0;
    list.popupParent = popupParent;
    list.delegate = delegate;
    list.items = instrumentLabels;
    list.itemCount = numInstruments;
    list.selectedIndex = shown;
    // Owners that check list ids rely on this being 0.
    list.listId = 0;
    list.head.setText (instrumentLabels[shown], nullptr);
    list.head.iconLeft = iconLeft;
    list.loadIcons();
    list.loadDarkIcons();
    owner.addAndMakeVisible (list.head);
}

void SlotControls::addSyncModeButtons (MVRadioButtons& group)
{
    for (const auto& mode : modeImages)
        group.addButton (mode.defaultImage, mode.selectedImage, mode.hoverImage, 24.0f, 24.0f, 0.0f);
}

void SlotControls::setUpSyncTooltip (RBToolTip& tooltip, juce::Component& owner)
{
    for (int i = 0; i < numSyncModes; ++i)
        tooltip.images[i] = loadImage (modeImages[i].tooltipImage);
    tooltip.imageCount = numSyncModes;
    tooltip.index = 0;
    // The tooltip is added hidden and becomes visible only through showSyncTooltip.
    owner.addChildComponent (tooltip);
    tooltip.setVisible (false);
}

void SlotControls::showSyncTooltip (RBToolTip& tooltip, const MVRadioButtons& group, int index, float centreX)
{
    // An index outside the modes hides the bubble rather than reading past the widths table.
    if (! juce::isPositiveAndBelow (index, (int) numSyncModes))
    {
        tooltip.setVisible (false);
        return;
    }

    tooltip.index = index;
    tooltip.repaint();

    const float w = (float) syncTooltipWidths[index];
    // The bubble is centred on the button. With group x = 9, centreX = 36 and index 1 (width 68),
    // it starts at 9 + 36 - 34 = 11. Index 0 is shifted 7 pixels further right.
    const float x = (float) group.getX() + centreX - w * 0.5f + (index == 0 ? 7.0f : 0.0f);
    // The bubble's bottom edge sits on the group's top edge.
    tooltip.setBounds ((int) x, group.getY() - tooltipHeight, (int) w, tooltipHeight);
    tooltip.setVisible (true);
}
