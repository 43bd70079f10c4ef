#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>

// HOME points at an empty temporary folder while the object lives, so that a
// path JUCE expands from "~" lands where a test can see it.
class ScratchHome
{
public:
    ScratchHome()
    {
        if (const auto* previous = std::getenv ("HOME"))
        {
            hadPrevious = true;
            previousValue = previous;
        }
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScratchHome()
    {
        if (hadPrevious)
            setenv ("HOME", previousValue.c_str(), 1);
        else
            unsetenv ("HOME");
        folder.deleteRecursively();
    }

    const juce::File& getFolder() const { return folder; }

    // Everything below the scratch home, as relative paths.
    juce::StringArray entries() const
    {
        juce::StringArray paths;
        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
            paths.add (entry.getFile().getRelativePathFrom (folder));
        paths.sort (false);
        return paths;
    }

private:
    juce::File folder { juce::File::createTempFile ("rumlo-home") };
    bool hadPrevious = false;
    std::string previousValue;
};
