#pragma once

#include "engine/patterns/PatternTypes.h"
#include "ui/kit/MVRadioButtons.h"
#include "ui/kit/RBToolTip.h"

// The sync-mode choice as the pads and the slot panels show it: three 24 x 24
// radio buttons (none, beat, timeline) and the picture bubble that names the
// hovered one.
namespace SyncModeButtons
{
// Width of each mode's bubble; all are 28 high.
inline constexpr int syncTooltipWidths[numSyncModes] = { 58, 68, 87 };
inline constexpr int tooltipHeight = 28;

// Adds the three buttons to an empty group, in mode order.
void addButtons (MVRadioButtons& group);

// Loads the three bubbles and adds the tooltip, hidden, to `owner`.
void setUpTooltip (RBToolTip& tooltip, juce::Component& owner);

// Shows the bubble of `index` centred above the hovered button (the first one
// shifted 7 pixels right), `centreX` being the button's centre in the group.
// An index outside the modes hides it.
void showTooltip (RBToolTip& tooltip, const MVRadioButtons& group, int index, float centreX);
} // namespace SyncModeButtons
