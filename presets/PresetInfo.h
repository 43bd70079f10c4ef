#pragma once

#include <juce_core/juce_core.h>

// One preset as the library lists it; passed and returned by value.
struct PresetInfo
{
    bool valid = false;
    juce::String name;     // display name
    int32_t presetIndex = 0;   // among the presets of its category that passed the file check
    int32_t categoryIndex = 0;
    bool isUserPreset = false;
    juce::String filePath;
};

// One folder of presets: a factory category or the user category.
struct PresetCategory
{
    bool isUserCategory = false;
    juce::String displayName;
    juce::String folderName;
    int32_t index = 0;
    juce::Array<PresetInfo> presets; // in file-name order
};
