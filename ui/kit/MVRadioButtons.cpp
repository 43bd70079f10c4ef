/*
 * A horizontal group of picture buttons laid out by their declared widths, left to right. Each
 * inner RadioButton reports hover and clicks to the group. The group marks a single button
 * selected and tells its delegate, adding the hovered button's centre x.
 */
#include "ui/kit/MVRadioButtons.h"

#include "ui/kit/KitImages.h"

void MVRadioButtons::RadioButton::setup (const char* defaultImageName, const char* selectedImageName,
                                         const char* hoverImageName, RadioButtonDelegate* newDelegate,
                                         int newIndex, float newInset)
{
    index = newIndex;
    delegate = newDelegate;
    inset = newInset;
    // Every setup starts from an unpressed, unselected, unhovered button.
    pressed = selected = hovered = false;
    defaultImage = loadImage (defaultImageName);
    selectedImage = loadImage (selectedImageName);
    hoverImage = loadImage (hoverImageName);
}

void MVRadioButtons::RadioButton::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;

    if (delegate != nullptr)
        delegate->radioEntered (index);

    repaint();
}

void MVRadioButtons::RadioButton::mouseExit (const juce::MouseEvent&)
{
    hovered = false;

    if (delegate != nullptr)
        delegate->radioExited (index);

    repaint();
}

void MVRadioButtons::RadioButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void MVRadioButtons::RadioButton::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;
    const auto position = e.getPosition();
    // Unlike MVButton, the right and bottom edges are outside. On a 40-pixel-wide button a release
    // at x 40 doesn't count.
    const bool inside = position.x >= 0 && position.x < getWidth() && position.y >= 0 && position.y < getHeight();

    // Clicking the button that is already selected reports nothing.
    if (inside && ! selected && delegate != nullptr)
        delegate->radioClicked (index);

    repaint();
}

void MVRadioButtons::RadioButton::paint (juce::Graphics& g)
{
    const juce::Image* picture = &defaultImage;
    float opacity = 1.0f;

    // The selected picture wins over hover. The 0.8 opacity for a press applies only to a hovered
    // button that isn't selected.
    if (selected)
    {
        picture = &selectedImage;
    }
    else if (hovered)
    {
        picture = &hoverImage;
        opacity = pressed ? 0.8f : 1.0f;
    }

    // A missing picture draws nothing rather than falling back to the default picture.
    if (picture->isNull())
        return;

    g.setOpacity (opacity);
    // The inset is split between top and bottom. Height 30 with inset 4 draws from y 2 to 28.
    const juce::Rectangle<float> target (0.0f, inset * 0.5f, (float) getWidth(), (float) getHeight() - inset);
    g.drawImage (*picture, target, juce::RectanglePlacement::stretchToFit);
}

void MVRadioButtons::addButton (const char* defaultImageName, const char* selectedImageName,
                                const char* hoverImageName, float buttonWidth, float buttonHeight, float inset)
{
    // Buttons beyond maxButtons are dropped without notice.
    if (buttonCount >= maxButtons)
        return;

    auto& button = buttons[buttonCount];
    button.width = buttonWidth;
    button.height = buttonHeight;
    button.inset = inset;
    // Each button's index is its position, which radioClicked and radioEntered use.
    button.setup (defaultImageName, selectedImageName, hoverImageName, this, buttonCount, inset);
    addAndMakeVisible (button);
    ++buttonCount;
}

void MVRadioButtons::select (int index)
{
    selectedIndex = index;
    // The stored index isn't clamped, but the marked button is. With 3 buttons, select(5) marks
    // button 2, and a negative index marks none. The delegate isn't told.
    const int marked = juce::jmin (index, buttonCount - 1);

    for (int i = 0; i < buttonCount; ++i)
    {
        buttons[i].selected = i == marked;
        buttons[i].repaint();
    }
}

float MVRadioButtons::getTotalWidth() const
{
    float total = 0.0f;

    for (int i = 0; i < buttonCount; ++i)
        total += buttons[i].width;

    return total;
}

float MVRadioButtons::getTotalHeight() const
{
    float tallest = 0.0f;

    for (int i = 0; i < buttonCount; ++i)
        tallest = juce::jmax (tallest, buttons[i].height + buttons[i].inset);

    // The tallest button's height plus its inset, matching the bounds set in resized.
    return tallest;
}

void MVRadioButtons::radioClicked (int index)
{
    for (int i = 0; i < buttonCount; ++i)
    {
        buttons[i].selected = i == index;
        buttons[i].repaint();
    }

    // The delegate hears of the selection only after every button has been marked.
    selectedIndex = index;

    if (delegate != nullptr)
        delegate->radioButtonSelected (this, index);
}

void MVRadioButtons::radioEntered (int index)
{
    if (delegate == nullptr || ! isButton (index))
        return;

    const auto& button = buttons[index];
    // The centre x is in the group's coordinates and uses the declared width, not the bounds.
    delegate->radioButtonEntered (this, index, (float) button.getX() + button.width * 0.5f);
}

void MVRadioButtons::radioExited (int index)
{
    if (delegate != nullptr)
        delegate->radioButtonExited (this, index);
}

void MVRadioButtons::resized()
{
    float x = 0.0f;

    for (int i = 0; i < buttonCount; ++i)
    {
        auto& button = buttons[i];
        // Positions come from a float running total truncated to pixels. Widths of 30.5 place
        // buttons at 0, 30 and 61.
        button.setBounds ((int) x, 0, juce::jmax (0, (int) button.width), juce::jmax (0, (int) (button.height + button.inset)));
        x += button.width;
    }
}
