/*
 * Builds and runs a slot's humanise popup. setup must come first: it stores the parent and
 * delegate, then fills one slider and one value label per amount from the delegate. show asks the
 * delegate for the bounds and puts a full-size plate and then the popup on the parent. A click on
 * the plate calls hide. A slider move goes to the delegate tagged with popupId, and the row's text
 * is then reread from the delegate. paint draws a stretched eight-piece shadow frame, a light box
 * inside it, and the row names.
 */
#include "ui/slots/HumanizeEditor.h"

#include "ui/kit/KitImages.h"
#include "ui/kit/SharedTypefaceSet.h"

const char* const HumanizeEditor::humanizeLabels[numAmounts] = {
    "Time", "Velocity", "Gain", "Pitch", "Duration", "Smartness"
};

namespace
{
// The order must match shadowNames and the N, W, E, S, NW, NE, SW, SE layout of shadowImages,
// since paint indexes the images by these values.
enum ShadowPiece { north, west, east, south, northWest, northEast, southWest, southEast };

constexpr const char* shadowNames[8] = {
    "popupshadow_N", "popupshadow_W", "popupshadow_E", "popupshadow_S",
    "popupshadow_NW", "popupshadow_NE", "popupshadow_SW", "popupshadow_SE"
};

// Row tops are 33 pixels apart from y = 30, so row 0 is at 30 and row 5 at 195.
int rowY (int row) noexcept { return 30 + 33 * row; }
} // namespace

HumanizeEditor::HumanizeEditor()
{
    plate.listener = this;
    for (int i = 0; i < 8; ++i)
        shadowImages[i] = loadImage (shadowNames[i]);
}

void HumanizeEditor::setup (juce::Component* parentComponent, Delegate* newDelegate)
{
    popupId = 0;
    parent = parentComponent;
    delegate = newDelegate;

    for (int i = 0; i < numAmounts; ++i)
    {
        auto& slider = sliders[(size_t) i];
        slider.bind (i, this);
        slider.horizontal = true;
        slider.setImage ("fader_handle_horizontal_dark", 18, 38);
        slider.drawCentreLine = true;
        // Without a delegate every handle starts at 0.
        slider.setValueAndRepaint (delegate != nullptr ? delegate->getHumanizeValue (i) : 0.0f);
        addAndMakeVisible (slider);

        auto& label = valueLabels[(size_t) i];
        label.setFont (firstFaceAtHeight (14.0f));
        label.setJustificationType (juce::Justification::centredLeft);
        label.setColour (juce::Label::textColourId, juce::Colour (0xff4a4a4a));
        addAndMakeVisible (label);
        updateValueText (i);
    }
}

// The handles take `amounts`, but updateValueText reads the delegate's values, so the texts show
// what the delegate reports.
void HumanizeEditor::setValues (const float amounts[numAmounts])
{
    for (int i = 0; i < numAmounts; ++i)
        sliders[(size_t) i].setValueAndRepaint (amounts[i]);
    for (int i = 0; i < numAmounts; ++i)
        updateValueText (i);
}

void HumanizeEditor::updateValueText (int index)
{
    // Out-of-range indices, such as an unknown parameterIndex from controlValueChanged, leave
    // every label unchanged.
    if (! juce::isPositiveAndBelow (index, numAmounts))
        return;

    const float amount = delegate != nullptr ? delegate->getHumanizeValue (index) : 0.0f;
    // The amount is printed in percent with one decimal, so 0.125 becomes "12.5%".
    valueLabels[(size_t) index].setText (juce::String (amount * 100.0f, 1) + "%", juce::dontSendNotification);
}

void HumanizeEditor::show()
{
    // Without setup there is nothing to place the popup in, so show does nothing.
    if (parent == nullptr || delegate == nullptr)
        return;

    const auto r = delegate->getHumanizePopupBounds (popupId);
    setBounds (juce::roundToInt (r.getX()), juce::roundToInt (r.getY()),
               juce::roundToInt (r.getWidth()), juce::roundToInt (r.getHeight()));

    // The plate covers the whole parent, so any click outside the popup lands on it. It is added
    // before the popup so that the popup sits above it.
    plate.setBounds (0, 0, parent->getWidth(), parent->getHeight());
    parent->addAndMakeVisible (plate);
    parent->addAndMakeVisible (*this);
}

void HumanizeEditor::hide()
{
    // Each part is removed only while it is still the parent's child, so calling hide twice does
    // nothing the second time.
    for (auto* c : { static_cast<juce::Component*> (this), static_cast<juce::Component*> (&plate) })
        if (parent != nullptr && c->getParentComponent() == parent)
            parent->removeChildComponent (c);
}

void HumanizeEditor::backgroundPlateClicked (const juce::MouseEvent&)
{
    hide();
}

void HumanizeEditor::controlValueChanged (EComponent*, int parameterIndex, float value)
{
    if (delegate != nullptr)
        delegate->humanizeValueChanged (popupId, parameterIndex, value);
    updateValueText (parameterIndex);
}

void HumanizeEditor::resized()
{
    for (int i = 0; i < numAmounts; ++i)
    {
        sliders[(size_t) i].setBounds (100, rowY (i), 200, 25);
        valueLabels[(size_t) i].setBounds (300, rowY (i), 100, 25);
    }
}

void HumanizeEditor::paint (juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    const float m = margin;

    auto piece = [&] (ShadowPiece p, float x, float y, float pw, float ph)
    {
        // Pieces with no image are skipped, and so are edges whose length is not positive because
        // the popup is too small.
        if (shadowImages[p].isValid() && pw > 0.0f && ph > 0.0f)
            g.drawImage (shadowImages[p], { x, y, pw, ph }, juce::RectanglePlacement::stretchToFit);
    };
    piece (northWest, m, m, 11, 11);
    // Corners are 11 pixels square and edges are stretched between them. With w = 400 and m = 10,
    // the north edge runs from x = 21 and is 358 wide, ending where the NE corner starts at 379.
    piece (north, m + 11, m, w - 22 - 2 * m, 11);
    piece (northEast, w - 11 - m, m, 11, 11);
    piece (east, w - 11 - m, m + 11, 11, h - 22 - 2 * m);
    piece (southEast, w - 11 - m, h - 11 - m, 11, 11);
    piece (south, m + 11, h - 11 - m, w - 22 - 2 * m, 11);
    piece (southWest, m, h - 11 - m, 11, 11);
    piece (west, m, m + 11, 11, h - 22 - 2 * m);

    // The box starts 10 pixels inside the shadow's outer edge. With m = 10 it spans 20 to w - 20.
    const float d = (float) (int) (m + 10.0f);
    g.setColour (juce::Colour::fromFloatRGBA (0.94f, 0.92f, 0.90f, 1.0f));
    g.fillRoundedRectangle (d, d, w - 20 - 2 * m, h - 20 - 2 * m, 2.0f);

    // The row names use the widgets' face at juce's default height, so the
    // popup looks the same on every machine.
    g.setColour (juce::Colour (0xff000000));
    g.setFont (firstFaceAtHeight (juce::Font().getHeight()));
    for (int i = 0; i < numAmounts; ++i)
        g.drawText (humanizeLabels[i], 10, rowY (i), 80, 25, juce::Justification::centredRight, true);
}
