#pragma once

#include "engine/samples/MVContentFolder.h"

#include <juce_core/juce_core.h>

// One subcommand of rumlo-content. Each command's file registers itself with a
// static ContentCommand::Registration, so Main.cpp never changes.
struct ContentCommand
{
    const char* name;
    const char* usage;                          // arguments after the name
    int (*run) (const juce::StringArray& args); // args after the name; returns the exit code

    static juce::Array<const ContentCommand*>& all()
    {
        static juce::Array<const ContentCommand*> commands;
        return commands;
    }

    struct Registration
    {
        explicit Registration (const ContentCommand& command) { all().add (&command); }
    };
};

// Writes a whole file, creating its folder; prints one line and returns false on failure.
inline bool writeContentFile (const juce::File& file, const void* data, size_t size)
{
    if (! file.getParentDirectory().createDirectory() || ! MVContentFolder::replaceFile (file, data, size))
    {
        std::cerr << "rumlo-content: cannot write " << file.getFullPathName() << std::endl;
        return false;
    }
    return true;
}
