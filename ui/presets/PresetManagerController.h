#pragma once

#include "ui/kit/OwnedFileChooser.h"
#include "ui/presets/PresetManagerView.h"

#include <memory>

class PresetLibrary;

// Owns the preset panel and joins it to the processor's state (through the
// editor's PresetDataProvider), the processor's preset library and the file
// system for import and export. The choosers are its own: closing the editor
// while one is open drops it, and nothing is read or written afterwards.
class PresetManagerController : public PresetManagerView::Delegate
{
public:
    // Implemented by the editor.
    class PresetDataProvider
    {
    public:
        virtual ~PresetDataProvider() = default;
        // The current state as a preset file holds it; the caller owns the block.
        virtual std::unique_ptr<juce::MemoryBlock> getPresetState() = 0;
        // Applies a state; false when it is not one, and then nothing changed.
        virtual bool setPresetState (const void* data, int size) = 0;
        // Whether setPresetState would apply this state, without applying it.
        // The arrows step over presets it refuses.
        virtual bool canApplyPresetState (const void* /*data*/, int /*size*/) { return true; }
        virtual juce::Component* getEditorComponent() = 0;
        virtual juce::Component* getDialogParentComponent() = 0;
    };

    // A dialog of null shows JUCE's own file choosers.
    PresetManagerController (PresetLibrary* libraryToUse, juce::Component* overlayParent, PresetDataProvider* providerToUse,
                             PMStyle style, std::unique_ptr<OwnedFileChooser::Dialog> dialog = nullptr);
    ~PresetManagerController() override;

    // Shows the category of the library's current preset, valid or not.
    void refresh();

    PresetManagerView& getView() noexcept { return view; }

    // PresetManagerView::Delegate
    bool loadPreset (int categoryIndex, int presetIndex) override;
    bool canLoadPreset (int categoryIndex, int presetIndex) override;
    std::unique_ptr<juce::MemoryBlock> getPresetState() override;
    void importPreset() override;
    void exportPreset() override;
    void deletePreset (int categoryIndex, int presetIndex) override;

    // What follows the choosers: true when the file was applied or written.
    bool importFrom (const juce::File& file);
    bool exportTo (const juce::File& file);

private:
    PresetDataProvider* provider;
    PresetLibrary* library;
    PresetManagerView view;
    OwnedFileChooser chooser;

    JUCE_DECLARE_NON_COPYABLE (PresetManagerController)
};
