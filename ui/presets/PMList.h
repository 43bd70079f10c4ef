#pragma once

#include "ui/presets/PMSimpleButton.h"

#include <memory>
#include <vector>

// Told by a row about a click on it or on its delete button.
class PMListItemDelegate
{
public:
    virtual ~PMListItemDelegate() = default;
    virtual void itemClicked (int id) = 0;
    virtual void itemDeleteClicked (int id) = 0;
};

// A column of 24-pixel rows with texts and ids it is given (categories in
// mode 0, presets in mode 1). A click highlights its row and is reported with
// the mode and the row's id. The owner lays the rows out (resized) after
// refilling the list.
class PMList : public juce::Component,
               public PMListItemDelegate
{
public:
    static constexpr int rowHeight = 24;

    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void listItemClicked (int mode, int id) = 0;
        virtual void listItemDeleteClicked (int mode, int id) = 0;
    };

    // One row: its text, and a delete button when it is deletable.
    class Item : public juce::Component,
                 public PMSimpleButton::Delegate
    {
    public:
        // Sets the list's font to the rows' height before copying it.
        Item (juce::String name, int id, bool deletable, bool selected, PMListItemDelegate* owner, juce::Font& listFont);

        int getId() const noexcept { return id; }
        const juce::String& getText() const noexcept { return name; }
        bool isSelected() const noexcept { return selected; }
        bool isDeletable() const noexcept { return deletable; }
        void setSelected (bool shouldBeSelected);

        void mouseDown (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;
        void resized() override;
        void simpleButtonClicked (PMSimpleButton* button) override;

        PMSimpleButton deleteButton;

    private:
        // The list's position in its viewport: it moves as the list scrolls.
        int listY() const;

        juce::Font font;
        int pressY = 0;
        bool pressed = false;
        PMListItemDelegate* owner;
        juce::String name;
        int id;
        bool deletable;
        bool selected;
    };

    PMList (Delegate* delegateToUse, int listMode);
    ~PMList() override;

    void addItem (const juce::String& name, int id, bool deletable, bool selected);
    void clearItems();
    // Highlights the row with that id and no other; an id no row has clears all.
    void selectItem (int id);

    int getNumItems() const noexcept { return (int) items.size(); }
    Item* getItem (int index) const;
    int getMode() const noexcept { return mode; }

    void itemClicked (int id) override;
    void itemDeleteClicked (int id) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Font font;
    int mode;
    Delegate* delegate;
    std::vector<std::unique_ptr<Item>> items;
};
