/*
 * Writes pictures of the editor into a folder: the working directory by default, or the folder
 * after `--out`, taken relative to the working directory. Each display scale is run in turn, first
 * 1 and then 2, and the path of every file written is printed. Any other argument exits with 2,
 * and a scale that writes nothing exits with 1.
 */
#include "tools/shot/EditorSnapshots.h"

#include <iostream>

// rumlo-shot [--out FOLDER]: pictures of the editor at display scale 1 and 2.
int main (int argc, char** argv)
{
    // Must outlive every juce object below, so it is declared first and destroyed last.
    const juce::ScopedJuceInitialiser_GUI juce;

    juce::File folder = juce::File::getCurrentWorkingDirectory();
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg == "--out" && i + 1 < argc)
            folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else
        {
            std::cerr << "usage: rumlo-shot [--out FOLDER]" << std::endl;
            return 2;
        }
    }

    EditorSnapshots snapshots (folder);
    // Scale 1 finishes before scale 2 starts, so a failure at scale 2 leaves the scale-1 pictures
    // on disk and already printed.
    for (double scale : { 1.0, 2.0 })
    {
        const auto files = snapshots.writeAll (scale);
        if (files.isEmpty())
        {
            std::cerr << "rumlo-shot: could not write the pictures into " << folder.getFullPathName() << std::endl;
            return 1;
        }
        for (const auto& file : files)
            std::cout << file.getFullPathName() << "\n";
    }
    return 0;
}
