#pragma once

#include "ui/pattern/MVPresetButton.h"
#include "ui/pattern/MVPresetList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The pattern browser of one slot: a popup over its parent with a category
// column (and the import, export and new buttons) and, beside it, the patterns
// of the category being browsed in two sub-columns. Browsing a category
// changes nothing; choosing a pattern tells the delegate and, with
// `twoColumnPatterns`, leaves the browser open. A click beside the columns
// closes it.
//
// The selection (category, entry) is either a pattern of the tables or none
// (-1, -1): a pair from outside the tables shows no selection.
class MVPopupFactoryList : public juce::Component,
                           public MVPresetButton::Listener,
                           public PresetListDelegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void factoryPatternChosen (int category, int index) = 0;
        virtual void browserOpened() = 0;
        virtual void loadSlotRequested() {}
        virtual void saveSlotRequested() {}
        virtual void resetSlotRequested() {}
    };

    static constexpr float factoryCategoryWidth = 150.0f;
    static constexpr float factoryPatternWidth = 320.0f;

    MVPopupFactoryList();

    void fill (const juce::StringArray& newCategoryNames, const juce::Array<juce::StringArray>& newPatternNames,
               Delegate* newDelegate, float newCategoryWidth, float newPatternWidth, bool withNewButton);

    // Fills the browser with the factory pattern catalogue, as every slot's
    // browsers show it: both columns' widths, patterns in two sub-columns.
    void fillWithFactoryPatterns (Delegate* newDelegate, bool withNewButton);

    // Shows a selection made elsewhere without telling the delegate.
    void select (int category, int entry, bool force);
    void clearSelection();
    void prepareToShow();

    // The chosen pattern's name, or "---" without a selection.
    juce::String entryName() const;

    void presetButtonClicked() override;
    void nextPreset() override;
    void previousPreset() override;
    bool hasNext() override;
    bool hasPrevious() override;

    void presetListItemChosen (int mode, int index) override;
    void importClicked (int mode) override;
    void exportClicked (int mode) override;
    void newClicked (int mode) override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    int offsetX = 0;
    int offsetY = 0;
    bool twoColumnPatterns = false;
    juce::Image shadowImages[8];
    float categoryWidth = 0.0f;
    float patternWidth = 0.0f;
    MVPresetButton presetButton;
    Delegate* delegate = nullptr;
    juce::Array<juce::StringArray> patternNames;
    juce::StringArray categoryNames;
    bool showNewButton = false;
    MVPresetList categoryColumn;
    MVPresetList patternColumn;
    int browsedCategory = -1;
    int selectedEntry = -1;
    int selectedCategory = -1;

private:
    struct Entry
    {
        int category, entry;
    };

    bool isCategory (int category) const noexcept { return juce::isPositiveAndBelow (category, categoryNames.size()) && category < patternNames.size(); }
    bool isEntry (int category, int entry) const noexcept;
    bool hasSelection() const noexcept { return isEntry (selectedCategory, selectedEntry); }
    std::optional<Entry> neighbour (int direction) const;
    void choose (const Entry& entry);
    void close();
    void paintFrame (juce::Graphics& g, juce::Rectangle<float> r) const;
};
