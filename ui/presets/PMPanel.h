#pragma once

#include "presets/PresetInfo.h"
#include "ui/presets/PMSimpleButton.h"

// The preset panel's toolbar: Save and Save As on the left, Load (import)
// and Export on the right. Save is available only for a valid user preset
// whose name the library can write.
class PMPanel : public juce::Component,
                public PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void saveAsClicked() = 0;
        virtual void saveClicked() = 0;
        virtual void importPresetClicked() = 0;
        virtual void exportPresetClicked() = 0;
    };

    explicit PMPanel (Delegate* delegateToUse);

    void setPreset (const PresetInfo& info);

    void resized() override;
    void simpleButtonClicked (PMSimpleButton* button) override;

    PMSimpleButton saveAsButton, saveButton, importButton, exportButton;

private:
    Delegate* delegate;
};
