#pragma once

#include <juce_core/juce_core.h>

// Runs a program to completion and keeps what it printed (stdout and stderr).
struct ChildRun
{
    int exitCode = -1;
    juce::String output;

    static ChildRun run (const juce::StringArray& command, int timeoutMs = 120000)
    {
        ChildRun result;
        juce::ChildProcess child;
        if (! child.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            return result;
        result.output = child.readAllProcessOutput();
        if (child.waitForProcessToFinish (timeoutMs))
            result.exitCode = (int) child.getExitCode();
        return result;
    }
};
