#pragma once

#include "engine/patterns/SEQPatternData.h"
#include "ui/kit/MVButton.h"
#include "ui/kit/MVImageKnob.h"
#include "ui/kit/MVList.h"
#include "ui/kit/MVRadioButtons.h"
#include "ui/kit/MVSlider.h"
#include "ui/kit/RBToolTip.h"
#include "ui/slots/HumanizeEditor.h"

// The panel under a slot's pattern editor: six knobs and five faders for the
// slot's eleven host parameters, the instrument list over a gradient in the
// instrument's colour, the shuffle and sync modes, and the humanise popup.
// It writes the shuffle mode and the humanise amounts into the pattern
// itself; instrument, sync mode and closing go to its delegate (the editor).
class SlotParameterView : public juce::Component,
                          public MVList::Delegate,
                          public MVButton::Delegate,
                          public MVRadioButtons::Delegate,
                          public HumanizeEditor::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void instrumentChanged (int slot, int index) = 0;
        virtual float getParameterValue (int parameterIndex) = 0;
        virtual void syncModeChanged (int slot, int mode) = 0;
        virtual void closeSlotPage (int slot) = 0;
    };

    static constexpr int desktopWidth = 1024, desktopHeight = 168;
    static constexpr int numSlotLabels = 12;
    static const char* const noteLabelImageNames[numSlotLabels];
    static const char* const gradientImageNames[numInstruments];

    SlotParameterView();

    void setup (int slotNumber, SEQPatternData* slotPattern, Delegate* newDelegate, MVUICallback* newCallback,
                juce::Component* newEditorView, int newFirstParameterIndex);

    // Shows the pattern's instrument, shuffle mode and humanise amounts and the
    // host parameters' values. The sync mode is the editor's to select.
    void refresh();

    // The eleven value controls follow their host parameters.
    void poll();

    // MVList::Delegate
    void listItemSelected (int listId, int index) override;
    juce::Rectangle<float> getListPopupBounds (int listId) override;
    // MVButton::Delegate
    void buttonClicked (MVButton* button, int x, int y) override;
    // MVRadioButtons::Delegate
    void radioButtonSelected (MVRadioButtons* group, int index) override;
    void radioButtonEntered (MVRadioButtons* group, int index, float centreX) override;
    void radioButtonExited (MVRadioButtons* group, int index) override;
    // HumanizeEditor::Delegate
    void humanizeValueChanged (int popupId, int type, float value) override;
    juce::Rectangle<float> getHumanizePopupBounds (int popupId) override;
    float getHumanizeValue (int type) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The eleven value controls in member order.
    std::array<EComponent*, 11> valueControls();

    MVUICallback* callback = nullptr;
    Delegate* delegate = nullptr;
    juce::Component* editorView = nullptr;
    SEQPatternData* pattern = nullptr;
    int slot = 0;
    juce::Image noteLabel;
    int firstParameterIndex = 0;
    juce::Image controlsBackground;
    juce::Image gradient;
    MVImageKnob pitchKnob, durationKnob, humanizeKnob, shuffleKnob, panKnob, filterKnob;
    MVSlider delayFader, fadeInFader, fadeOutFader, reverbFader, gainFader;
    MVButton closeButton;
    MVList instrumentList;
    HumanizeEditor humanizeEditor;
    MVButton humanizeButton;
    MVRadioButtons shuffleModeButtons;
    MVRadioButtons syncModeButtons;
    RBToolTip syncTooltip;

private:
    void addKnob (MVImageKnob& knob, const char* imageName, int offset);
    void addFader (MVSlider& fader, int offset, const char* imageName, int handleWidth, int handleHeight, bool vertical);
    void loadGradient();
    bool isDesktop() const;
    juce::Point<float> editorOrigin() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlotParameterView)
};
