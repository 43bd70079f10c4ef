#pragma once

// Told when the translucent layer behind the preset panel is clicked.
class BackgroundPlateDelegate
{
public:
    virtual ~BackgroundPlateDelegate() = default;
    virtual void backgroundClicked() = 0;
};
