#pragma once

#include "presets/PresetInfo.h"
#include "ui/presets/BackgroundPlateDelegate.h"
#include "ui/presets/PMList.h"
#include "ui/presets/PMModalDialogue.h"
#include "ui/presets/PMPanel.h"
#include "ui/presets/PMRevealButton.h"
#include "ui/presets/PMSaveAs.h"
#include "ui/presets/PMScrollableList.h"

#include <array>
#include <memory>

class PresetLibrary;

// The preset panel: the category list, the presets of one category, the
// toolbar, and on demand the name-entry and delete boxes. It owns the
// preset-name bar, which its owner places elsewhere. Opening puts a
// translucent background over the whole overlay parent and the panel above
// it; a click on that background closes both.
//
// It reads the library and moves its selection; everything that touches the
// processor's state or a file dialog goes through its delegate.
class PresetManagerView : public juce::Component,
                          public PMRevealButton::Delegate,
                          public BackgroundPlateDelegate,
                          public PMList::Delegate,
                          public PMPanel::Delegate,
                          public PMSaveAs::Delegate,
                          public PMModalDialogue::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        // True when the preset was applied; false leaves the state as it was.
        virtual bool loadPreset (int categoryIndex, int presetIndex) = 0;
        // Whether loadPreset would apply the preset, without applying it.
        virtual bool canLoadPreset (int categoryIndex, int presetIndex) = 0;
        // The current state for a preset file; the caller owns it.
        virtual std::unique_ptr<juce::MemoryBlock> getPresetState() = 0;
        virtual void importPreset() = 0;
        virtual void exportPreset() = 0;
        // Deletes a user preset and, when that succeeded, refreshes the lists.
        virtual void deletePreset (int categoryIndex, int presetIndex) = 0;
    };

    // The translucent layer over the overlay parent while the panel is open.
    class Background : public juce::Component
    {
    public:
        explicit Background (BackgroundPlateDelegate* ownerToTell) : owner (ownerToTell) {}
        void paint (juce::Graphics& g) override;
        void mouseDown (const juce::MouseEvent& e) override;

    private:
        BackgroundPlateDelegate* owner;
    };

    PresetManagerView (PresetLibrary* libraryToUse, juce::Component* parentToOpenOver, Delegate* delegateToUse,
                       PMStyle style);
    ~PresetManagerView() override;

    // Shows the presets of a category (an index the library lacks shows none).
    void refreshLists (int categoryIndex);
    // Shows a preset in the name bar and switches the toolbar's Save.
    void showPreset (PresetInfo info);

    bool isOpen() const;
    int getShownCategory() const noexcept { return shownCategory; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    // PMRevealButton::Delegate
    void revealButtonClicked() override;
    void nextPresetRequested() override;
    void previousPresetRequested() override;
    bool hasNextPreset() override;
    bool hasPreviousPreset() override;

    // BackgroundPlateDelegate
    void backgroundClicked() override;

    // PMList::Delegate
    void listItemClicked (int mode, int id) override;
    void listItemDeleteClicked (int mode, int id) override;

    // PMPanel::Delegate
    void saveAsClicked() override;
    void saveClicked() override;
    void importPresetClicked() override;
    void exportPresetClicked() override;

    // PMSaveAs::Delegate
    bool presetNameExists (int categoryIndex, const juce::String& name) override;
    void saveAsClosed() override;
    void saveAsConfirmed (int categoryIndex, const juce::String& name, juce::MemoryBlock* state) override;
    bool presetFileExists (int categoryIndex, const juce::String& name) override;

    // PMModalDialogue::Delegate
    void modalDialogueClosed (int result, int categoryIndex, int presetIndex) override;

    PMModalDialogue dialogue;
    PMSaveAs saveAs;
    PMRevealButton revealButton; // placed by the owner, on its main page
    PMScrollableList categoryScroll, presetScroll;
    PMList categoryList, presetList;
    PMPanel panel;

private:
    // Loads the nearest preset in the direction (1 next, -1 previous) that
    // loads, stepping over those that do not, and only then moves the selection.
    void stepTo (int direction);
    // The nearest preset after `from` in the direction that the delegate can
    // load; not valid when none is left.
    PresetInfo nearestLoadable (const PresetInfo& from, int direction);

    Delegate* delegate;
    Background background;
    int shownCategory = -1;
    PresetLibrary* library;
    juce::Component* overlayParent;
    juce::Image categoryHeaderImage, presetHeaderImage;
    std::array<juce::Image, 9> frameImages; // clockwise from the top-left corner, then the centre
};
