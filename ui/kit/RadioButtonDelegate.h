#pragma once

// How a radio button tells its group about clicks and hover.
class RadioButtonDelegate
{
public:
    virtual ~RadioButtonDelegate() = default;
    virtual void radioClicked (int index) = 0;
    virtual void radioEntered (int index) = 0;
    virtual void radioExited (int index) = 0;
};
