#pragma once

#include "ui/main/PageView.h"

// The slot page: its artwork lies behind the open slot's pattern editor; on
// the desktop the slot panel below the top 320 rows draws its own background.
class EditorView : public PageView
{
public:
    EditorView() : PageView ("bg_pattern_canvas_desktop", 320, "bg_pattern_ipad") {}
};
