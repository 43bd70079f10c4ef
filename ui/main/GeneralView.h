#pragma once

#include "ui/main/PageView.h"

// The main page: its artwork carries the pads' and master section's panels
// and every caption; the pads, master controls, meters and lists sit on it.
class GeneralView : public PageView
{
public:
    GeneralView() : PageView ("slots_main_desktop", 488, "slots_main_ipad") {}
};
