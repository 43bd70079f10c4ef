#pragma once

#include "engine/samples/MVContentFolder.h"
#include "presets/PresetFile.h"
#include "presets/PresetInfo.h"

#include <memory>

// The presets found in the content folder, grouped in categories (one per
// sub-folder of "Factory Presets", then "User Presets"), and the current preset.
//
// Used from the message thread and from whatever thread the host calls the
// state functions on: every operation holds the library's own lock and hands
// out copies, so a rescan never races a state save.
class PresetLibrary
{
public:
    PresetLibrary();

    // Selection and lookups.
    void rescanAll();
    bool rescanCategory (int categoryIndex);
    bool selectByIndex (int categoryIndex, int presetIndex);
    bool selectByName (const juce::String& categoryName, const juce::String& presetName);
    bool selectByHash (int32_t categoryNameHash, int32_t presetNameHash);
    PresetInfo getCurrentPreset() const;
    juce::Array<PresetCategory> getCategories() const;
    // Next and previous step across categories, over empty ones, but not
    // around the ends; with nowhere to go they return a record named "error".
    bool canSelectNext() const;
    PresetInfo selectNext();
    PresetInfo selectPrevious();
    // The preset one step from (categoryIndex, presetIndex), direction 1 next
    // and -1 previous, as the steps above take it; not valid when there is none.
    PresetInfo neighbour (int categoryIndex, int presetIndex, int direction) const;
    int getUserCategoryIndex() const;
    PresetInfo findPresetByName (const juce::String& name, int categoryIndex) const;
    bool isValidIndex (int categoryIndex, int presetIndex) const;

    // Preset files. Returned blocks belong to the caller.
    std::unique_ptr<juce::MemoryBlock> readPresetFile (int categoryIndex, int presetIndex) const;
    std::unique_ptr<juce::MemoryBlock> loadPresetData (int categoryIndex, int presetIndex) const;
    bool isValidPresetFile (const juce::File& file) const;
    std::unique_ptr<juce::MemoryBlock> validatePresetData (const void* data, int size) const;
    void addFileHeader (juce::MemoryBlock& block) const;
    bool savePreset (juce::MemoryBlock& block, const juce::String& name, int categoryIndex);
    bool deletePreset (int categoryIndex, int presetIndex);
    void setCurrentName (const juce::String& fileName);
    juce::String getPresetName (int categoryIndex, int presetIndex) const;

    // Whether a user preset file of this name is on disk now, whatever the
    // lists say (on a case-insensitive disk, names differing in case are one file).
    bool userPresetFileExists (const juce::String& name) const;

    // Marks the current preset not valid; its name stays for display.
    void invalidateCurrent();

    // "Default" from "01_Default.rumlopreset"; "Unknown name" for a factory name without "_".
    static juce::String displayNameFromFileName (const juce::String& fileName, bool keepWhole);

    // The rule for a typed preset name, shared with the name entry: it must be a
    // file name in "User Presets" and nothing else. Refused: empty or blank names,
    // names starting with "." or "~", names holding "/", "\\" or control characters,
    // and names whose file name (with ".rumlopreset") the file system cannot hold.
    static bool isAcceptableUserPresetName (const juce::String& name);

    static constexpr const char* factoryFolderName = "Factory Presets";
    static constexpr const char* userFolderName = "User Presets";
    static constexpr int expectedStateSize = -1; // a bare state of any size is accepted

private:
    bool isValidIndexLocked (int categoryIndex, int presetIndex) const;
    PresetInfo neighbourLocked (int categoryIndex, int presetIndex, int direction) const;
    PresetInfo findPresetByNameLocked (const juce::String& name, int categoryIndex) const;
    std::unique_ptr<juce::MemoryBlock> loadChecked (const juce::String& path) const;
    static PresetInfo errorRecord();

    juce::CriticalSection lock;
    PresetInfo current;
    juce::Array<PresetCategory> categories;
    MVContentFolder contentFolder;

    JUCE_DECLARE_NON_COPYABLE (PresetLibrary)
};
