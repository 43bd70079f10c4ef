/*
 * Registers VST3 and VST 2.4 with a format manager and loads a plug-in file. Each format is tried
 * in registration order: it must think the file may hold its type, and it must find a type there.
 * The first type found is then instantiated, and the first instance made is returned.
 */
#include "tools/host/PluginLoading.h"

void addHostFormats (juce::AudioPluginFormatManager& formats)
{
    // VST3 is added first, so loadPlugin tries it before VST 2.4.
    formats.addFormat (new juce::VST3PluginFormat());
    formats.addFormat (new juce::VSTPluginFormat());
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (juce::AudioPluginFormatManager& formats,
                                                       const juce::File& file,
                                                       double sampleRate,
                                                       int blockSize,
                                                       juce::String& error)
{
    if (! file.exists())
    {
        error = "no plug-in at " + file.getFullPathName();
        return nullptr;
    }

    for (auto* format : formats.getFormats())
    {
        if (! format->fileMightContainThisPluginType (file.getFullPathName()))
            continue;

        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, file.getFullPathName());
        if (found.isEmpty())
            continue;

        // A failing format may set error; a later format may overwrite it or return an instance.
        auto instance = formats.createPluginInstance (*found.getFirst(), sampleRate, blockSize, error);
        if (instance != nullptr)
            return instance;
    }

    // An error text from a format is kept; the generic message is used only when none was set.
    if (error.isEmpty())
        error = "cannot load a plug-in from " + file.getFullPathName();
    return nullptr;
}
