#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

// A fresh content folder for one test: RUMLO_CONTENT_DIR points at an empty
// temporary directory while the object lives.
class TemporaryContentFolder
{
public:
    TemporaryContentFolder()
    {
        const auto* previous = std::getenv ("RUMLO_CONTENT_DIR");
        hadPrevious = previous != nullptr;
        if (hadPrevious)
            previousValue = previous;
        root.createDirectory();
        setenv ("RUMLO_CONTENT_DIR", root.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryContentFolder()
    {
        if (hadPrevious)
            setenv ("RUMLO_CONTENT_DIR", previousValue.c_str(), 1);
        else
            unsetenv ("RUMLO_CONTENT_DIR");
        root.deleteRecursively();
    }

    const juce::File& getRoot() const { return root; }

    // Writes a file below the root, creating its folders.
    juce::File write (const juce::String& relativePath, const juce::MemoryBlock& data) const
    {
        const auto file = root.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithData (data.getData(), data.getSize());
        return file;
    }

private:
    juce::File root { juce::File::createTempFile ("rumlo-content") };
    bool hadPrevious = false;
    std::string previousValue;
};
