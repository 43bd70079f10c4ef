#pragma once

#include "ui/kit/BackgroundPlate.h"
#include "ui/kit/RevealButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A drop-down list. Its head sits on the owner's view; a click on the head
// opens the list itself as a popup over a plate that covers `popupParent`.
// Rows are reported when pressed and released on the same row. Every read of
// `items` and the icon tables checks the index, so a stale or corrupt index
// shows nothing instead of reading outside the table.
class MVList : public juce::Component,
               public RevealButton::Listener,
               public BackgroundPlate::Listener
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void listItemSelected (int listId, int index) = 0;
        // The popup's bounds in popupParent's coordinates.
        virtual juce::Rectangle<float> getListPopupBounds (int listId) = 0;
    };

    static constexpr int maxIcons = 16;
    static constexpr int instrumentIconCount = 8;

    MVList();
    ~MVList() override;

    // Shows an item in the head without reporting it. An index outside the
    // items is ignored.
    void select (int index);
    void closePopup();
    void loadIcons();
    void loadDarkIcons();

    // The row under a point in the list's coordinates, or -1 for none.
    int rowAt (float x, float y) const;

    // items[index], or an empty text for an index outside the table.
    juce::String itemText (int index) const;
    bool isOpen() const noexcept { return open; }

    bool revealToggled() override;
    void selectNext() override;
    void selectPrevious() override;
    bool canSelectPrevious() override;
    bool canSelectNext() override;
    void backgroundPlateClicked (const juce::MouseEvent& e) override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    BackgroundPlate plate;
    juce::Component* popupParent = nullptr;
    Delegate* delegate = nullptr;
    const char* const* items = nullptr;
    int itemCount = 0;
    int selectedIndex = 0;
    int listId = 0;
    int pressedRow = -1;
    RevealButton head;
    juce::Image icons[maxIcons];
    juce::Image darkIcons[maxIcons];
    bool hasIcons = false;
    bool gridLayout = false;
    juce::Image shadowImages[8];

private:
    bool isItem (int index) const noexcept { return index >= 0 && index < itemCount && items != nullptr; }
    const juce::Image* iconFor (int index) const noexcept;
    void showInHead (int index);
    void paintShadow (juce::Graphics& g) const;

    bool open = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MVList)
};
