/*
 * Draws one text row of a browser column and reports pointer events to its delegate by index. The
 * row highlights while it is selected or hovered, and it reports a click when the mouse is
 * released inside it. The owning list sets `selected` directly and repaints.
 */
#include "ui/pattern/MVPresetListButton.h"

#include "ui/kit/SharedTypefaceSet.h"

void MVPresetListButton::setup (MVPresetListButtonDelegate* newDelegate, const juce::String& newText, int newIndex,
                                bool isCategoryRow)
{
    delegate = newDelegate;
    text = newText;
    index = newIndex;
    categoryStyle = isCategoryRow;
    // Clears all three flags; the owning list sets `selected` after this call.
    hover = selected = pressed = false;
}

void MVPresetListButton::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    if (delegate != nullptr)
        delegate->presetListButtonEntered (index);
    repaint();
}

void MVPresetListButton::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    if (delegate != nullptr)
        delegate->presetListButtonExited (index);
    repaint();
}

void MVPresetListButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void MVPresetListButton::mouseUp (const juce::MouseEvent& e)
{
    // Any release clears pressed; unlike the preset button, the press need not have started on
    // this row.
    pressed = false;
    const auto p = e.getPosition();

    // The right and bottom edges are outside the row.
    if (getLocalBounds().contains (p) && delegate != nullptr)
        delegate->presetListButtonClicked (index);

    repaint();
}

void MVPresetListButton::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    // Row height minus 4, capped at 20: the 18-pixel rows of MVPresetList get 14.
    g.setFont (firstFaceAtHeight ((float) juce::jmin (20, h - 4)));

    // A category row's highlight runs on to the column's right edge (clipped).
    const int highlightWidth = categoryStyle ? w + 10 : w - 10;
    // Category rows get a lighter highlight than pattern rows.
    const float grey = categoryStyle ? 0.98f : 0.88f;

    if (selected || hover)
    {
        g.setColour (juce::Colour::fromFloatRGBA (grey, grey, grey, 1.0f));
        // A pattern row's highlight spans x 5 to w - 5: a 160-pixel row covers 5 to 155.
        g.fillRoundedRectangle (5.0f, 0.0f, (float) highlightWidth, (float) h, 2.0f);
    }

    g.setColour (juce::Colour (0xff0a0f15));
    // Text starts 10 pixels in and is clipped to the highlight's width.
    g.drawText (text, 10, 0, highlightWidth - 10, h, juce::Justification::centredLeft, true);
}
