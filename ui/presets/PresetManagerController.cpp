/*
 * Answers the preset panel's requests. The library reads preset data and checks imported files,
 * and the editor's provider applies the state. Import and export run through the owned chooser,
 * whose callbacks call importFrom and exportTo.
 */
#include "ui/presets/PresetManagerController.h"

#include "engine/samples/MVContentFolder.h"
#include "presets/PresetFile.h"
#include "presets/PresetLibrary.h"

// The view is built with this controller as its delegate and reads the library in its own
// constructor.
PresetManagerController::PresetManagerController (PresetLibrary* libraryToUse, juce::Component* overlayParent,
                                                  PresetDataProvider* providerToUse, PMStyle style,
                                                  std::unique_ptr<OwnedFileChooser::Dialog> dialog)
    : provider (providerToUse),
      library (libraryToUse),
      view (libraryToUse, overlayParent, this, std::move (style)),
      chooser (std::move (dialog))
{
}

PresetManagerController::~PresetManagerController() = default;

void PresetManagerController::refresh()
{
    view.refreshLists (library->getCurrentPreset().categoryIndex);
}

bool PresetManagerController::loadPreset (int categoryIndex, int presetIndex)
{
    const auto state = library->loadPresetData (categoryIndex, presetIndex);
    // A preset that cannot be read, or a missing provider, gives false and nothing is applied.
    if (state == nullptr || provider == nullptr)
        return false;
    return provider->setPresetState (state->getData(), (int) state->getSize());
}

bool PresetManagerController::canLoadPreset (int categoryIndex, int presetIndex)
{
    const auto state = library->loadPresetData (categoryIndex, presetIndex);
    // Reads the whole preset just as loadPreset does, but only asks the provider whether it would
    // apply it.
    return state != nullptr && provider != nullptr && provider->canApplyPresetState (state->getData(), (int) state->getSize());
}

std::unique_ptr<juce::MemoryBlock> PresetManagerController::getPresetState()
{
    return provider != nullptr ? provider->getPresetState() : nullptr;
}

void PresetManagerController::importPreset()
{
    chooser.chooseFileToOpen ("Import Preset", PresetFile::extension, [this] (const juce::File& file) { importFrom (file); });
}

bool PresetManagerController::importFrom (const juce::File& file)
{
    // Refuses a file above the preset size limit before reading it.
    const auto data = PresetFile::readWholeFile (file);
    if (! data || provider == nullptr)
        return false;

    // The library checks the file's bytes and returns the state to apply; a null result rejects
    // the file before the provider sees it.
    const auto state = library->validatePresetData (data->getData(), (int) data->getSize());
    if (state == nullptr || ! provider->setPresetState (state->getData(), (int) state->getSize()))
        return false;

    // Reached only after the state applied: the name bar shows the file's name and no row of the
    // preset list stays selected.
    library->setCurrentName (file.getFileName());
    view.showPreset (library->getCurrentPreset());
    view.presetList.selectItem (-1);
    return true;
}

void PresetManagerController::exportPreset()
{
    chooser.chooseFileToSave ("Export Preset", PresetFile::extension, [this] (const juce::File& file) { exportTo (file); });
}

bool PresetManagerController::exportTo (const juce::File& file)
{
    // The state when the file is chosen: the chooser does not block the editor.
    auto state = getPresetState();
    if (state == nullptr)
        return false;
    // The header goes into the block just taken from the provider, which this call owns.
    library->addFileHeader (*state);
    // Written beside the target and moved over it: a failed write keeps the old file.
    return MVContentFolder::replaceFile (file, state->getData(), state->getSize());
}

void PresetManagerController::deletePreset (int categoryIndex, int presetIndex)
{
    // The lists are rebuilt for that category only when the library reports that the deletion
    // succeeded.
    if (library->deletePreset (categoryIndex, presetIndex))
        view.refreshLists (categoryIndex);
}
