#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// One MIDI note of a render: its key, start and length in beats, velocity 1..127.
struct NoteSpec
{
    int noteNumber = 60;
    double startBeat = 0.0;
    double lengthBeats = 1.0;
    int velocity = 100;
};

struct ParamSetting
{
    int index = 0;
    float value = 0.0f;
};

// What the command line asks for. parse() fills it or reports the first error.
struct HostOptions
{
    juce::String command;   // "info", "render" or "editor"
    juce::File plugin;
    juce::File outFile;
    juce::File stateFile;
    juce::File saveStateFile;
    juce::File presetFile;
    std::vector<NoteSpec> notes;
    std::vector<ParamSetting> params;
    double tempo = 120.0;
    double sampleRate = 48000.0;
    int blockSize = 512;
    std::optional<double> seconds;

    // Returns an error text, or an empty string when the arguments are valid.
    juce::String parse (const juce::StringArray& args);

    // The render length: --seconds, else the last note's end plus two seconds.
    double renderSeconds() const;
};

const char* hostUsage();

// "NOTE:STARTBEAT:LENBEATS:VELOCITY,..." into notes; false on any malformed entry.
bool parseNoteList (const juce::String& text, std::vector<NoteSpec>& notes);
