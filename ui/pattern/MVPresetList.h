#pragma once

#include "ui/kit/MVButton.h"
#include "ui/pattern/MVPresetListButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Told of what happens in one column of the pattern browser; `mode` names the
// column (0 categories, 1 patterns).
class PresetListDelegate
{
public:
    virtual ~PresetListDelegate() = default;
    virtual void presetListItemChosen (int mode, int index) = 0;
    virtual void presetListItemEntered (int) {}
    virtual void presetListItemExited (int) {}
    virtual void importClicked (int) {}
    virtual void exportClicked (int) {}
    virtual void newClicked (int) {}
};

// One column of the pattern browser: rows of text, optionally in two
// sub-columns, and up to three image buttons above them (import, export, new).
// The list paints nothing itself.
class MVPresetList : public juce::Component,
                     public MVPresetListButtonDelegate,
                     public MVButton::Delegate
{
public:
    static constexpr int rowHeight = 18;

    MVPresetList() = default;

    void build (const juce::StringArray& newNames, int newSelected, int newMode, PresetListDelegate* newOwner,
                bool withImportExport, bool withNew);
    void setItems (const juce::StringArray& newNames, int newSelected);
    void select (int index);

    int getNumRows() const noexcept { return rows.size(); }

    void presetListButtonClicked (int index) override;
    void presetListButtonEntered (int index) override;
    void presetListButtonExited (int index) override;
    void buttonClicked (MVButton* button, int x, int y) override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void resized() override;

    bool twoColumns = false;
    bool showImportExport = false;
    bool showNew = false;
    juce::OwnedArray<MVPresetListButton> rows;
    PresetListDelegate* owner = nullptr;
    int mode = 0;
    juce::StringArray names;
    int selected = -1;
    float rowOffset = 10.0f;
    MVButton importButton, exportButton, newButton;

private:
    void showButton (MVButton& button, const char* imageName);
    bool anyButtonShown() const noexcept { return showImportExport || showNew; }
};
