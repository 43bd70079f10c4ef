/*
 * Parses the host tool's command line into HostOptions and computes the render length. parse()
 * reads the command and plug-in path, then options as "--name value" pairs in any order, and
 * validates each value as it goes. It returns the first error text, or an empty string. Repeated
 * --notes and --param options add to their lists, while repeated single-valued options keep their
 * last value.
 */
#include "tools/host/HostOptions.h"

namespace
{
// Only digits and "-" are allowed, and the value must print back as the trimmed text. "64" passes;
// "064", "+64" and "6-4" fail.
bool parseInt (const juce::String& text, int& result)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("-0123456789"))
        return false;
    result = trimmed.getIntValue();
    return juce::String (result) == trimmed.trimCharactersAtStart ("+");
}

bool parseDouble (const juce::String& text, double& result)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("-+.0123456789eE"))
        return false;
    // strtod must consume the whole text and give a finite value. "1e999" overflows to infinity
    // and is rejected, and so is "1.2.3", because parsing stops early.
    char* end = nullptr;
    const auto utf8 = trimmed.toStdString();
    result = std::strtod (utf8.c_str(), &end);
    return end != nullptr && *end == 0 && std::isfinite (result);
}
} // namespace

const char* hostUsage()
{
    return "usage:\n"
           "  rumlo-host info PLUGIN\n"
           "  rumlo-host render PLUGIN --out FILE.wav [--notes NOTE:STARTBEAT:LENBEATS:VELOCITY,...]\n"
           "             [--tempo BPM] [--rate HZ] [--block N] [--seconds S] [--param INDEX=VALUE ...]\n"
           "             [--state FILE] [--preset FILE.rumlopreset] [--save-state FILE]\n"
           "  rumlo-host editor PLUGIN [--seconds S]\n";
}

// Entries are appended to notes as they pass. When a later entry is malformed, the earlier ones
// stay in the vector and the function returns false.
bool parseNoteList (const juce::String& text, std::vector<NoteSpec>& notes)
{
    juce::StringArray entries;
    entries.addTokens (text, ",", {});
    entries.removeEmptyStrings();
    if (entries.isEmpty())
        return false;

    for (const auto& entry : entries)
    {
        juce::StringArray fields;
        fields.addTokens (entry, ":", {});
        NoteSpec note;
        if (fields.size() != 4
            || ! parseInt (fields[0], note.noteNumber) || ! juce::isPositiveAndBelow (note.noteNumber, 128)
            || ! parseDouble (fields[1], note.startBeat) || note.startBeat < 0.0
            || ! parseDouble (fields[2], note.lengthBeats) || note.lengthBeats <= 0.0
            || ! parseInt (fields[3], note.velocity) || note.velocity < 1 || note.velocity > 127)
            return false;
        // Example: "60:0:1:100,64:1.5:0.5:90" appends two notes, the second one starting at beat
        // 1.5 and lasting half a beat.
        notes.push_back (note);
    }
    return true;
}

juce::String HostOptions::parse (const juce::StringArray& args)
{
    if (args.size() < 2)
        return "missing command or plug-in";

    command = args[0];
    if (command != "info" && command != "render" && command != "editor")
        return "unknown command \"" + command + "\"";

    plugin = juce::File::getCurrentWorkingDirectory().getChildFile (args[1]);

    for (int i = 2; i < args.size(); ++i)
    {
        const auto& option = args[i];
        // Every option takes exactly one following value. A bare word, or an option given as the
        // last argument, ends the parse with an error.
        const bool takesValue = option.startsWith ("--");
        if (! takesValue)
            return "unexpected argument \"" + option + "\"";
        if (i + 1 >= args.size())
            return "option " + option + " needs a value";

        const auto value = args[++i];
        const auto asFile = [&value] { return juce::File::getCurrentWorkingDirectory().getChildFile (value); };

        if (option == "--out")
            outFile = asFile();
        else if (option == "--notes")
        {
            // The notes are added to any earlier --notes list rather than replacing it.
            if (! parseNoteList (value, notes))
                return "malformed note list \"" + value + "\" (expected NOTE:STARTBEAT:LENBEATS:VELOCITY,...)";
        }
        else if (option == "--tempo")
        {
            if (! parseDouble (value, tempo) || tempo < 1.0 || tempo > 999.0)
                return "malformed tempo \"" + value + "\"";
        }
        else if (option == "--rate")
        {
            if (! parseDouble (value, sampleRate) || sampleRate < 8000.0 || sampleRate > 384000.0)
                return "malformed sample rate \"" + value + "\"";
        }
        else if (option == "--block")
        {
            if (! parseInt (value, blockSize) || blockSize < 1 || blockSize > 65536)
                return "malformed block size \"" + value + "\"";
        }
        else if (option == "--seconds")
        {
            double s = 0.0;
            if (! parseDouble (value, s) || s <= 0.0 || s > 3600.0)
                return "malformed length in seconds \"" + value + "\"";
            seconds = s;
        }
        else if (option == "--param")
        {
            ParamSetting setting;
            double v = 0.0;
            const auto index = value.upToFirstOccurrenceOf ("=", false, false);
            const auto number = value.fromFirstOccurrenceOf ("=", false, false);
            // Example: "3=0.25" sets parameter 3 to 0.25. Values outside 0..1, negative indices or
            // a missing "=" are rejected.
            if (! value.contains ("=") || ! parseInt (index, setting.index) || setting.index < 0
                || ! parseDouble (number, v) || v < 0.0 || v > 1.0)
                return "malformed parameter setting \"" + value + "\" (expected INDEX=VALUE, VALUE in 0..1)";
            setting.value = (float) v;
            params.push_back (setting);
        }
        else if (option == "--state")
            stateFile = asFile();
        else if (option == "--preset")
            presetFile = asFile();
        else if (option == "--save-state")
            saveStateFile = asFile();
        else
            return "unknown option " + option;
    }

    // A default-constructed File means --out was never given. Only render needs it.
    if (command == "render" && outFile == juce::File())
        return "render needs --out FILE.wav";

    return {};
}

double HostOptions::renderSeconds() const
{
    if (seconds)
        return *seconds;

    double lastBeat = 0.0;
    for (const auto& note : notes)
        lastBeat = juce::jmax (lastBeat, note.startBeat + note.lengthBeats);
    // Example: the notes end at beat 8 at a tempo of 120 BPM, which gives 8 * 60 / 120 + 2 = 6
    // seconds. With no notes and no --seconds, the length is 2 seconds.
    return lastBeat * 60.0 / tempo + 2.0;
}
