#pragma once

#include "engine/patterns/PatternTypes.h"
#include "ui/kit/MVList.h"
#include "ui/kit/MVRadioButtons.h"
#include "ui/kit/RBToolTip.h"

// The controls a pad and a slot panel share: the instrument list, and the
// sync-mode choice as three 24 x 24 radio buttons (none, beat, timeline) with
// the picture bubble that names the hovered one.
namespace SlotControls
{
// Width of each sync mode's bubble; all are 28 high.
inline constexpr int syncTooltipWidths[numSyncModes] = { 58, 68, 87 };
inline constexpr int tooltipHeight = 28;

// Gives the list the eight instruments with their icons, shows `selected`
// (the first one when outside the instruments) and puts its head on `owner`.
void setUpInstrumentList (MVList& list, juce::Component& owner, juce::Component* popupParent,
                          MVList::Delegate* delegate, int selected, bool iconLeft);

// Adds the three buttons to an empty group, in mode order.
void addSyncModeButtons (MVRadioButtons& group);

// Loads the three bubbles and adds the tooltip, hidden, to `owner`.
void setUpSyncTooltip (RBToolTip& tooltip, juce::Component& owner);

// Shows the bubble of `index` centred above the hovered button (the first one
// shifted 7 pixels right), `centreX` being the button's centre in the group.
// An index outside the modes hides it.
void showSyncTooltip (RBToolTip& tooltip, const MVRadioButtons& group, int index, float centreX);
} // namespace SlotControls
