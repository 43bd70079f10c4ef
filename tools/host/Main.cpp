/*
 * A command-line host that loads one plug-in file and runs one of three commands on it. The info
 * command prints the plug-in's description, buses and parameter table. The editor command opens
 * its editor for a while. Any other command renders notes offline to a WAV file. main parses the
 * options, registers the formats, loads the plug-in and dispatches to the command's function,
 * whose return value becomes the exit code: 2 for bad arguments, 1 for any failure, else 0. Before
 * rendering, the state file, the preset file and the parameter settings are applied in that order,
 * so each can override the one before.
 */
#include "tools/host/HostOptions.h"
#include "tools/host/HostStateWrapping.h"
#include "tools/host/OfflineRenderer.h"
#include "tools/host/PluginLoading.h"
#include "tools/host/WindowManagerAtoms.h"
#include "presets/PresetFile.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
// Prints on standard error with the tool's prefix and returns 1, so a caller can end with return
// fail (...) and exit with that code.
int fail (const juce::String& message)
{
    std::cerr << "rumlo-host: " << message << std::endl;
    return 1;
}

juce::String describeBus (const juce::AudioProcessor::Bus& bus)
{
    return bus.getName() + " (" + juce::String (bus.getNumberOfChannels()) + " channels, "
           + bus.getCurrentLayout().getDescription() + ")";
}

// Writes plain "key: value" lines, then one line per bus for each side, then a tab-separated
// parameter table with a header row; it always returns 0.
int printInfo (juce::AudioPluginInstance& plugin)
{
    const auto description = plugin.getPluginDescription();
    std::cout << "name: " << plugin.getName() << "\n"
              << "manufacturer: " << description.manufacturerName << "\n"
              << "version: " << description.version << "\n"
              << "format: " << description.pluginFormatName << "\n"
              << "instrument: " << (description.isInstrument ? "yes" : "no") << "\n";

    // The input side comes first and the output side second; each side gets its bus count, one
    // indented line per bus and its total channel count.
    for (bool isInput : { true, false })
    {
        const int count = plugin.getBusCount (isInput);
        std::cout << (isInput ? "input buses: " : "output buses: ") << count << "\n";
        for (int i = 0; i < count; ++i)
            std::cout << "  " << describeBus (*plugin.getBus (isInput, i)) << "\n";
        std::cout << (isInput ? "input channels: " : "output channels: ")
                  << (isInput ? plugin.getTotalNumInputChannels() : plugin.getTotalNumOutputChannels()) << "\n";
    }

    std::cout << "accepts midi: " << (plugin.acceptsMidi() ? "yes" : "no") << "\n"
              << "produces midi: " << (plugin.producesMidi() ? "yes" : "no") << "\n"
              << "tail seconds: " << plugin.getTailLengthSeconds() << "\n";

    const auto& parameters = plugin.getParameters();
    // VST 2.4 has no defaults: JUCE reports 0 there, and the value column shows the value at load.
    std::cout << "parameters: " << parameters.size() << "\n"
              << "index\tid\tname\tdefault\tlabel\tvalue\n";
    for (auto* parameter : parameters)
    {
        // Parameters that carry a host ID show it; any other parameter shows its index in the id
        // column, so every row has an id.
        const auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);
        const auto id = hosted != nullptr ? hosted->getParameterID() : juce::String (parameter->getParameterIndex());
        // Name is asked for up to 1024 characters; default and current value are printed with six
        // decimals, in the normalised form JUCE parameters report.
        std::cout << parameter->getParameterIndex() << "\t" << id << "\t" << parameter->getName (1024) << "\t"
                  << juce::String (parameter->getDefaultValue(), 6) << "\t" << parameter->getLabel() << "\t"
                  << juce::String (parameter->getValue(), 6) << "\n";
    }
    return 0;
}

// Hands the file's bytes to the plug-in unchanged, unlike readPreset, which wraps them first;
// false only when the file cannot be read, since setStateInformation reports nothing back.
bool readState (juce::AudioPluginInstance& plugin, const juce::File& file)
{
    juce::MemoryBlock state;
    if (! file.loadFileAsData (state))
        return false;
    plugin.setStateInformation (state.getData(), (int) state.getSize());
    return true;
}

// Applies a preset file's state chunk, as the plug-in's preset manager would.
bool readPreset (juce::AudioPluginInstance& plugin, const juce::File& file)
{
    // An empty result from either reading the file or extracting its chunk makes the whole read
    // fail before the plug-in is touched.
    const auto data = PresetFile::readWholeFile (file);
    if (! data)
        return false;
    const auto chunk = PresetFile::extractState (data->getData(), data->getSize());
    if (! chunk)
        return false;
    const auto wrapped = wrapStateForHost (plugin, *chunk);
    plugin.setStateInformation (wrapped.getData(), (int) wrapped.getSize());
    return true;
}

// Peak and RMS are taken over the whole buffer of each channel and shown both linear and in dB; a
// silent channel shows -100.0 dB, JUCE's default floor for gainToDecibels.
void printLevels (const juce::AudioBuffer<float>& audio)
{
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        const auto peak = audio.getMagnitude (ch, 0, audio.getNumSamples());
        const auto rms = audio.getRMSLevel (ch, 0, audio.getNumSamples());
        std::cout << "channel " << ch << ": peak " << juce::String (peak, 6) << " ("
                  << juce::String (juce::Decibels::gainToDecibels (peak), 1) << " dB), rms " << juce::String (rms, 6)
                  << " (" << juce::String (juce::Decibels::gainToDecibels (rms), 1) << " dB)\n";
    }
}

// Applies the state file, the preset and then each parameter setting, renders with a prepared
// plug-in, writes the WAV and reports its levels. When asked, it then saves the plug-in's state as
// it stands after the render.
int render (juce::AudioPluginInstance& plugin, const HostOptions& options)
{
    // A default-constructed File means the option was not given, so the step is skipped.
    if (options.stateFile != juce::File() && ! readState (plugin, options.stateFile))
        return fail ("cannot read state file " + options.stateFile.getFullPathName());
    if (options.presetFile != juce::File() && ! readPreset (plugin, options.presetFile))
        return fail ("cannot read preset file " + options.presetFile.getFullPathName());

    const auto& parameters = plugin.getParameters();
    for (const auto& setting : options.params)
    {
        // An index at or past the parameter count stops the render with an error before any audio
        // is made; settings before it have already been applied.
        if (setting.index >= parameters.size())
            return fail ("no parameter with index " + juce::String (setting.index));
        // The value is handed over as given, in the normalised range JUCE parameters use.
        parameters[setting.index]->setValueNotifyingHost (setting.value);
    }

    // Buses are enabled before prepareToPlay so the plug-in prepares for every channel, and
    // renderNotes sizes its buffers from the total output channel count this yields.
    plugin.enableAllBuses();
    plugin.prepareToPlay (options.sampleRate, options.blockSize);
    const auto audio = renderNotes (plugin, options);
    // Pairs with prepareToPlay; the rendered audio is already in the returned buffer.
    plugin.releaseResources();

    if (! writeWav (options.outFile, audio, options.sampleRate))
        return fail ("cannot write " + options.outFile.getFullPathName());

    std::cout << "wrote " << options.outFile.getFullPathName() << ": " << audio.getNumSamples() << " frames, "
              << audio.getNumChannels() << " channels at " << options.sampleRate << " Hz\n";
    printLevels (audio);

    // The saved bytes are whatever getStateInformation returns after rendering, so they include
    // the state file, preset and parameter changes; the state option can read them back unchanged.
    if (options.saveStateFile != juce::File())
    {
        juce::MemoryBlock state;
        plugin.getStateInformation (state);
        if (! options.saveStateFile.replaceWithData (state.getData(), state.getSize()))
            return fail ("cannot write state file " + options.saveStateFile.getFullPathName());
        std::cout << "saved state: " << state.getSize() << " bytes\n";
    }
    return 0;
}
// A plain window around a hosted editor; closing it ends the dispatch loop.
class EditorWindow : public juce::DocumentWindow
{
public:
    // The editor is not owned by the window, because showEditor's unique_ptr keeps it;
    // resize-to-fit sizes the window to the editor.
    EditorWindow (const juce::String& title, juce::Component& editor)
        : juce::DocumentWindow (title, juce::Colours::black, juce::DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar (false);
        setContentNonOwned (&editor, true);
    }

    // Closing only ends the dispatch loop in showEditor; the window itself is destroyed when that
    // function's scope ends.
    void closeButtonPressed() override { juce::MessageManager::getInstance()->stopDispatchLoop(); }
};


// Opens the editor in a window and runs the message loop until the window is closed or the time
// runs out. The window, then the editor, is torn down before returning, so the plug-in outlives
// both.
int showEditor (juce::AudioPluginInstance& plugin, const HostOptions& options)
{
    // Without a primary display, no editor is created at all.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        return fail ("no display to open the editor on");

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    if (editor == nullptr)
        return fail ("the plug-in has no editor");

    {
        // The window lives in its own block so it is destroyed before the editor is reset below.
        EditorWindow window (plugin.getName(), *editor);
        window.setVisible (true);
        std::cout << "editor open: " << editor->getWidth() << " x " << editor->getHeight() << std::endl;

        // The seconds option defaults to 3; for example, 2.5 gives 2500 ms.
        const auto milliseconds = (int) std::lround (options.seconds.value_or (3.0) * 1000.0);
        // Whichever comes first, this timeout or the close button, stops the loop; the other then
        // has no effect on the run.
        juce::Timer::callAfterDelay (milliseconds, [] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
        juce::MessageManager::getInstance()->runDispatchLoop();
        // Detaches the editor before the window's destructor runs, since the window does not own
        // it.
        window.clearContentComponent();
    }

    // The editor refers to its processor, so it must go while the plug-in still exists; main
    // resets the plug-in only after this returns.
    editor.reset(); // always before the plug-in
    std::cout << "editor closed" << std::endl;
    return 0;
}
} // namespace

// Exit code 2 for a parse error (with usage on standard error), 1 when loading fails, else the
// command's own result.
int main (int argc, char* argv[])
{
    juce::StringArray args;
    // Arguments are taken as UTF-8, without the program name.
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    HostOptions options;
    if (const auto error = options.parse (args); error.isNotEmpty())
    {
        std::cerr << "rumlo-host: " << error << "\n" << hostUsage();
        return 2;
    }

    // Must run before the GUI initialiser below, so the atoms exist before any window is created.
    if (options.command == "editor")
        ensureWindowManagerAtoms();

    // Kept for all of main; the plug-in is reset explicitly below, so it is gone before the
    // formats and this initialiser are destroyed.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::AudioPluginFormatManager formats;
    addHostFormats (formats);

    juce::String error;
    auto plugin = loadPlugin (formats, options.plugin, options.sampleRate, options.blockSize, error);
    if (plugin == nullptr)
        return fail (error);

    // Only "info" and "editor" are matched by name; every other command renders.
    const int result = options.command == "info"     ? printInfo (*plugin)
                       : options.command == "editor" ? showEditor (*plugin, options)
                                                     : render (*plugin, options);
    plugin.reset();
    return result;
}
