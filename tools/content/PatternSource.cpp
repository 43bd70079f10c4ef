/*
 * Parses the pattern text notation into PatternSource records and turns a record into pattern
 * data. SourceReader reads a file line by line, drops "#" comments and tracks the pattern being
 * read. Outside a pattern only "pattern NAME" is accepted; inside one, each line is a setting or
 * an event until "end". The first error stops reading and is reported as "file:line: message".
 * Keyword tables map words to the stored value by their position in the table, and the same tables
 * give the reverse lookups used for listing.
 */
#include "tools/content/PatternSource.h"

#include "engine/state/SlotFile.h"

#include <cmath>
#include <functional>

namespace
{
// A word's position is the value stored: "calabash" sets instrument to 6.
const char* const instrumentKeywords[numInstruments] = { "egg", "shaker", "caxixi", "tambourine",
                                                         "single-shot", "ghungroos", "calabash", "seeds" };
const char* const gridKeywords[numGridIndices] = { "off", "1/8", "1/12", "1/16", "1/20", "1/24", "1/28", "1/32" };
const char* const syncKeywords[numSyncModes] = { "none", "beat", "timeline" };
const char* const shuffleKeywords[numShuffleModes] = { "8th", "16th" };
// The position is the index into slotParameters: "pan" writes element 0, "shuffle" element 10.
const char* const slotKeywords[numSlotParams] = { "pan", "gain", "filter", "reverb", "fade-in", "fade-out",
                                                  "pitch", "duration", "delay", "humanize", "shuffle" };

// Exact, case-sensitive linear search; returns -1 when the word is absent.
template <size_t N>
int indexOf (const char* const (&words)[N], const juce::String& word)
{
    for (size_t i = 0; i < N; ++i)
        if (word == words[i])
            return (int) i;
    return -1;
}

// The whole text must be consumed: "1.5x" fails because the pointer stops at "x". Empty text and
// infinite or NaN results are rejected too.
bool parseNumber (const juce::String& text, double& value)
{
    auto t = text.getCharPointer();
    const auto parsed = juce::CharacterFunctions::readDoubleValue (t);
    if (! t.isEmpty() || ! std::isfinite (parsed) || text.isEmpty())
        return false;
    value = parsed;
    return true;
}

class SourceReader
{
public:
    // The reader only appends to the caller's vector, so patterns from earlier files stay in front
    // of it.
    SourceReader (const juce::File& fileToRead, std::vector<PatternSource>& target) : file (fileToRead), into (target) {}

    bool read (juce::String& error)
    {
        juce::StringArray lines;
        lines.addLines (file.loadFileAsString());
        // lineNumber is a member so that here() can name the line of an error. After the loop it
        // is one past the last line, and that is where an unclosed pattern is reported.
        for (lineNumber = 1; lineNumber <= lines.size(); ++lineNumber)
        {
            // Everything from the first "#" on is dropped, including a "#" inside a display name.
            auto line = lines[lineNumber - 1].upToFirstOccurrenceOf ("#", false, false).trim();
            if (line.isNotEmpty() && ! readLine (line))
            {
                error = here() + ": " + message;
                return false;
            }
        }
        if (current != nullptr)
        {
            error = here() + ": pattern " + current->name + " has no end";
            return false;
        }
        return true;
    }

private:
    juce::String here() const { return file.getFileName() + ":" + juce::String (lineNumber); }

    bool fail (const juce::String& text)
    {
        message = text;
        return false;
    }

    bool readLine (const juce::String& line)
    {
        // Splits on spaces and tabs; removeEmptyStrings drops the empty tokens left by runs of
        // whitespace. The trimmed line is not empty, so words[0] exists.
        auto words = juce::StringArray::fromTokens (line, " \t", "");
        words.removeEmptyStrings();
        const auto key = words[0];

        if (current == nullptr)
        {
            if (key != "pattern" || words.size() != 2 || ! words[1].containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"))
                return fail ("expected \"pattern NAME\" (letters, digits, underscores)");
            into.emplace_back();
            current = &into.back();
            current->name = words[1];
            current->where = here();
            // Slot parameters start from SlotFile defaults, so a "slot" line overrides only the
            // values it names.
            current->slotParameters = SlotFile::defaultParameters();
            return true;
        }
        if (key == "end")
        {
            current = nullptr;
            return true;
        }
        if (key == "name")
        {
            // The display name is the rest of the line after the keyword, trimmed, so it may
            // contain spaces.
            current->displayName = line.fromFirstOccurrenceOf ("name", false, false).trim();
            return true;
        }
        if (key == "instrument")
            return readChoice (words, instrumentKeywords, current->instrument);
        if (key == "grid")
            return readChoice (words, gridKeywords, current->grid);
        if (key == "sync")
            return readChoice (words, syncKeywords, current->syncMode);
        if (key == "shuffle")
            return readChoice (words, shuffleKeywords, current->shuffleMode);
        if (key == "length")
        {
            double value;
            // "4" is accepted and "2.5" fails the floor check. Events are checked against the
            // length in effect when they are read, so a longer length must come before events
            // beyond the old one.
            if (words.size() != 2 || ! parseNumber (words[1], value) || value != std::floor (value) || value < 1 || value > numPatternSteps)
                return fail ("length must be a whole number of steps, 1 to 16");
            current->length = (int32_t) value;
            return true;
        }
        if (key == "humanise")
            return readHumanise (words);
        if (key == "slot")
            return readSlot (words);
        // Any other line must be an event; a misspelt keyword therefore gets the event error.
        return readEvent (words);
    }

    template <size_t N>
    bool readChoice (const juce::StringArray& words, const char* const (&choices)[N], int32_t& into_)
    {
        // A wrong word count gives -1, so "grid" with no value or with two values is rejected.
        const int index = words.size() == 2 ? indexOf (choices, words[1]) : -1;
        if (index < 0)
            return fail ("unknown " + words[0] + " \"" + words[1] + "\"");
        into_ = index;
        return true;
    }

    bool readPairs (const juce::StringArray& words, const std::function<bool (const juce::String&, double)>& take)
    {
        // Key plus whole pairs gives an odd count: "slot pan 0.5 gain" has four words and is
        // rejected.
        if (words.size() % 2 != 1)
            return fail (words[0] + " takes pairs of a name and a value");
        for (int i = 1; i < words.size(); i += 2)
        {
            double value;
            if (! parseNumber (words[i + 1], value))
                return fail ("\"" + words[i + 1] + "\" is not a number");
            // take reports its own error through fail, so only the failure is passed on here.
            if (! take (words[i], value))
                return false;
        }
        return true;
    }

    bool readHumanise (const juce::StringArray& words)
    {
        auto& h = current->humanize;
        return readPairs (words, [&] (const juce::String& name, double value)
        {
            // Maps each amount name to its field; "follow" sets velocityFollow. Any other name
            // leaves the pointer null.
            float* target = name == "timing" ? &h.timing : name == "velocity" ? &h.velocity : name == "gain" ? &h.gain
                          : name == "pitch" ? &h.pitch : name == "duration" ? &h.duration : name == "follow" ? &h.velocityFollow : nullptr;
            if (target == nullptr)
                return fail ("unknown humanise amount \"" + name + "\"");
            // Both ends are inclusive: 0 and 1 are accepted.
            if (value < 0 || value > 1)
                return fail ("humanise amounts lie in 0..1");
            *target = (float) value;
            return true;
        });
    }

    bool readSlot (const juce::StringArray& words)
    {
        return readPairs (words, [&] (const juce::String& name, double value)
        {
            const int index = indexOf (slotKeywords, name);
            if (index < 0)
                return fail ("unknown slot value \"" + name + "\"");
            if (value < 0 || value > 1)
                return fail ("slot values are normalised, 0..1");
            current->slotParameters[(size_t) index] = (float) value;
            return true;
        });
    }

    // "at velocity pitch duration gain [flam]"
    bool readEvent (const juce::StringArray& words)
    {
        double v[5];
        // A sixth word is accepted only when it is exactly "flam".
        const bool flam = words.size() == 6 && words[5] == "flam";
        if (words.size() != 5 && ! flam)
            return fail ("unknown line; an event is: at velocity pitch duration gain [flam]");
        for (int i = 0; i < 5; ++i)
            if (! parseNumber (words[i], v[i]))
                return fail ("\"" + words[i] + "\" is not a number");
        // Positions may be fractional: with length 4, 3.75 is accepted and 4 is rejected.
        if (v[0] < 0 || v[0] >= current->length)
            return fail ("event at " + words[0] + " lies outside the pattern length " + juce::String (current->length));
        if (v[1] < 1 || v[1] > 127 || v[2] < 0.1 || v[2] > 1.9999 || v[3] < 0.2 || v[3] > 8 || v[4] < 0 || v[4] > 1)
            return fail ("event values out of range (velocity 1..127, pitch 0.1..1.9999, duration 0.2..8, gain 0..1)");
        // Values are stored in Event field order: at, velocity, pitch, duration, gain, flam.
        current->events.push_back ({ v[0], (float) v[1], (float) v[2], (float) v[3], (float) v[4], flam });
        return true;
    }

    const juce::File file;
    std::vector<PatternSource>& into;
    // Points into into. The vector only grows while no pattern is open, so this pointer stays
    // valid until "end" resets it.
    PatternSource* current = nullptr;
    int lineNumber = 0;
    juce::String message;
};
} // namespace

void PatternSource::fillPattern (SEQPatternData& pattern) const
{
    // Clears all steps first so that no events from an earlier use of the pattern remain.
    pattern.clearAllSteps();
    pattern.instrument = instrument;
    pattern.length = length;
    pattern.grid = grid;
    pattern.syncMode = syncMode;
    pattern.shuffleMode = shuffleMode;
    pattern.humanizeAmounts = humanize;

    for (const auto& event : events)
    {
        SEQEventValues values;
        values.sound = instrument + 1;
        values.velocity = event.velocity;
        values.pitch = event.pitch;
        values.duration = event.duration;
        values.gain = event.gain;
        // The whole part of the position selects the step: at 2.5 goes to step 2, and
        // offsetWithinStep supplies the position inside it.
        const int step = (int) std::floor (event.at);
        pattern.steps[(size_t) step].insertEvent (values, offsetWithinStep (event.at), pattern.lock);
    }
}

// A missing file fails at once; otherwise patterns from several files accumulate in into, one call
// per file.
bool parsePatternSources (const juce::File& file, std::vector<PatternSource>& into, juce::String& error)
{
    if (! file.existsAsFile())
    {
        error = file.getFullPathName() + ": cannot read";
        return false;
    }
    return SourceReader (file, into).read (error);
}

const char* instrumentKeyword (int instrument) noexcept
{
    // Values outside the table give "?" instead of reading past it.
    return instrument >= 0 && instrument < numInstruments ? instrumentKeywords[instrument] : "?";
}

const char* gridKeyword (int grid) noexcept
{
    return grid >= 0 && grid < numGridIndices ? gridKeywords[grid] : "?";
}

int gridSubdivisions (int grid) noexcept
{
    // Values above gridOff and below numGridIndices give grid + 1 (3 gives 4); every other value
    // gives 0.
    return grid > gridOff && grid < numGridIndices ? grid + 1 : 0;
}
