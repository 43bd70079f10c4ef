#pragma once

#include "ui/main/EditorView.h"
#include "ui/main/GeneralView.h"
#include "ui/main/MVChangeView.h"
#include "ui/kit/MVImageKnob.h"
#include "ui/kit/MVList.h"
#include "ui/kit/MVSlider.h"
#include "ui/kit/MVUICallback.h"
#include "ui/main/Meters.h"
#include "ui/presets/PresetManagerController.h"
#include "ui/slots/SlotPages.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

class RumloAudioProcessor;

// The plug-in's window, 1024 x 488: the main page with the twelve pads, the
// master controls, the reverb and room lists and the output meters, the slot
// page with the open slot's pattern editor and panel, and the value overlay
// above both. A 16 ms timer keeps it in step with the processor;
// a change message from the processor makes it reread everything.
class RumloAudioProcessorEditor : public juce::AudioProcessorEditor,
                                  public PresetManagerController::PresetDataProvider,
                                  public MVUICallback,
                                  public juce::Timer,
                                  public MVList::Delegate,
                                  public juce::ChangeListener
{
public:
    static constexpr int editorWidth = 1024;
    static constexpr int editorHeight = 488;
    static constexpr int timerIntervalMs = 16;

    enum ListId { reverbListId = 0, roomListId = 1 };

    static constexpr int reverbPresetCount = 9;
    static constexpr int roomTypeCount = 4;
    static const char* const reverbPresetLabels[reverbPresetCount];
    static const char* const roomTypeLabels[roomTypeCount];

    explicit RumloAudioProcessorEditor (RumloAudioProcessor& owner);
    ~RumloAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    // PresetManagerController::PresetDataProvider: the processor's state for
    // preset files, and a preset's state applied to it.
    std::unique_ptr<juce::MemoryBlock> getPresetState() override;
    bool setPresetState (const void* data, int size) override;
    bool canApplyPresetState (const void* data, int size) override;
    juce::Component* getEditorComponent() override;
    juce::Component* getDialogParentComponent() override;

    // MVList::Delegate
    void listItemSelected (int listId, int index) override;
    juce::Rectangle<float> getListPopupBounds (int listId) override;

    // MVUICallback: host parameter writes, gestures and the value overlay.
    void controlValueChanged (EComponent* source, int parameterIndex, float value) override;
    void controlMouseEnter (EComponent* source, int parameterIndex) override;
    void controlMouseExit (EComponent* source, int parameterIndex) override;
    void controlDragStarted (EComponent* source, int parameterIndex) override;
    void controlDragEnded (EComponent* source, int parameterIndex) override;
    void controlSpareNotification1() override;
    void controlSpareNotification2() override;
    juce::String getValueText (int parameterIndex) override;
    juce::String getParameterName (int parameterIndex) override;
    float getDefaultValue (int parameterIndex) override;
    float getParameterValue (int parameterIndex) override;
    void beginGesture (EComponent* source, int parameterIndex) override;
    void endGesture (EComponent* source, int parameterIndex) override;

    // Shows the display text of a parameter in the value overlay; a negative
    // index shows nothing.
    void formatParameterValue (int parameterIndex, float units);

    // The level a meter shows after a tick: the peak's level when it is
    // higher, else the old level less 1 dB.
    static float nextMeterLevel (float previousDb, float peak) noexcept;

    Meters meterLeft, meterRight;
    GeneralView generalView;
    EditorView editorView;
    MVImageKnob knobHiShelf, knobRoomLevel;
    MVSlider outputFader;
    MVList reverbPresetList, roomTypeList;
    MVImageKnob knobReverbLevel, knobReverbDecay;
    juce::Label versionLabel;
    MVChangeView changeView;
    std::vector<EComponent*> boundControls;
    SlotPages slotPages;

private:
    void bindMasterControl (MVImageKnob& knob, const char* imageName, int parameterIndex);
    void setUpList (MVList& list, int listId, const char* const* labels, int count, int selected);
    void acquireTypefaces();
    void followHostParameters();
    void updateMeters();
    juce::AudioProcessorParameter* parameter (int index) const;

    RumloAudioProcessor* processor = nullptr;

public:
    // The preset manager, the last member so that it goes first: its panel and
    // name bar leave the pages before those are destroyed.
    PresetManagerController presetController;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RumloAudioProcessorEditor)
};
