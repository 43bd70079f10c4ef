#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Builds a sample archive in the layout MVArchive reads. Used by the content
// tool and the tests, never by the plug-in.
class MVArchiveWriter
{
public:
    // False when the name is empty or does not fit a name slot with its NUL.
    bool addEntry (const juce::String& name, const juce::MemoryBlock& data);

    // The whole archive; empty when it would not fit 32-bit offsets.
    juce::MemoryBlock write() const;

private:
    struct Entry
    {
        juce::String name;
        juce::MemoryBlock data;
    };
    std::vector<Entry> entries;
};
