/*
 * Entry point of rumlo-content: turns the arguments into a StringArray, takes the first as the
 * command name and runs the registered command of that name on the rest. An empty or unknown name
 * prints the usage of every registered command and exits with 2.
 */
#include "tools/content/ContentCommand.h"

#include <iostream>

namespace
{
void printUsage()
{
    std::cerr << "usage: rumlo-content COMMAND [ARGS]\ncommands:\n";
    for (const auto* command : ContentCommand::all())
        std::cerr << "  " << command->name << " " << command->usage << "\n";
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    if (args.isEmpty())
    {
        printUsage();
        return 2;
    }

    const auto name = args[0];
    args.remove (0);

    for (const auto* command : ContentCommand::all())
        if (name == command->name)
            return command->run (args);

    std::cerr << "rumlo-content: unknown command \"" << name << "\"" << std::endl;
    printUsage();
    return 2;
}
