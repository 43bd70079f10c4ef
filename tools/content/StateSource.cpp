/*
 * Compiles the line-based state source into a StateChunk. compile() first sets every parameter to
 * its table default. It then splits each line into words, cuts the words at the first "#" word and
 * dispatches on the keyword. Slot statements go to compileSlot, which loads a factory pattern
 * through the PatternLookup, applies the requested edits and checks that no event was lost. It
 * then writes the pattern blob, the slot's parameters and its remembered selection. A later
 * statement for the same slot overwrites everything the earlier one set. Every slot must appear at
 * least once.
 */
#include "tools/content/StateSource.h"

#include "engine/state/FactoryPatternLibrary.h"
#include "engine/patterns/PatternBlob.h"
#include "engine/state/ReverbPresets.h"
#include "engine/state/SlotFile.h"

namespace
{
// The array position is the slot number, so "C" is slot 0 and "B" is slot 11. The word lists are
// matched case-sensitively.
const char* const slotNotes[numSlots] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
const char* const slotParamWords[numSlotParams] = { "Pan",     "Gain",     "Filter", "Reverb", "FadeIn",  "FadeOut",
                                                    "Pitch",   "Duration", "Delay",  "Humanize", "Shuffle" };
const char* const instrumentWords[numInstruments] = { "egg",       "shaker",   "caxixi",   "tambourine",
                                                      "one-shot",  "ghungroos", "calabash", "seeds" };
const char* const syncWords[numSyncModes] = { "none", "beat", "timeline" };
const char* const shuffleModeWords[numShuffleModes] = { "eighth", "sixteenth" };

// Returns the array position of an exact match, or -1 when no entry matches.
template <size_t N>
int indexOfWord (const char* const (&words)[N], const juce::String& word)
{
    for (size_t i = 0; i < N; ++i)
        if (word == words[i])
            return (int) i;
    return -1;
}

// "0x" followed by hex digits is read as a hex value, keeping only its low 32 bits, so 0x00010000
// gives 65536. Decimal text must print back identically: "42" and "-3" pass, while "007" and "-0"
// fail, and so does "+5", because of the character check.
bool parseInt (const juce::String& text, int& result)
{
    const auto t = text.trim();
    if (t.startsWithIgnoreCase ("0x") && t.length() > 2 && t.substring (2).containsOnly ("0123456789abcdefABCDEF"))
    {
        result = (int) (uint32_t) t.substring (2).getHexValue64();
        return true;
    }
    if (t.isEmpty() || ! t.containsOnly ("-0123456789"))
        return false;
    result = t.getIntValue();
    return juce::String (result) == t;
}

// Only digits and dots are accepted, so there are no signs or exponents, and the value must lie in
// 0..1. "0.75" passes; "1.5" and "-0.1" fail.
bool parseUnit (const juce::String& text, float& result)
{
    const auto t = text.trim();
    if (t.isEmpty() || ! t.containsOnly ("0123456789."))
        return false;
    result = t.getFloatValue();
    return result >= 0.0f && result <= 1.0f;
}

// Scales the pattern's time so that all its events fall inside `newLength`
// steps: a two-bar figure becomes the same figure at double speed.
void fitIntoLength (SEQPatternData& pattern, int newLength)
{
    struct Placed
    {
        int step;
        float offset;
        SEQEventValues values;
    };
    // Example: an 8-step pattern fitted into 4 steps gives a scale of 0.5. An event at step 5 with
    // offset 0.5 lands at x = 2.75, so in step 2. The step is clamped to newLength - 1, so x never
    // indexes past the new end.
    const double scale = (double) newLength / (double) pattern.safeLength();
    std::vector<Placed> placed;
    for (int step = 0; step < pattern.safeLength(); ++step)
        for (const auto* event : pattern.steps[(size_t) step].events)
        {
            const double x = ((double) step + (double) event->offset) * scale;
            placed.push_back ({ juce::jmin ((int) x, newLength - 1), offsetWithinStep (x), event->values() });
        }

    // The events are first copied out as values in placed, because clearAllSteps removes the
    // events they were read from.
    pattern.clearAllSteps();
    for (const auto& p : placed)
        pattern.steps[(size_t) p.step].insertEvent (p.values, p.offset, pattern.lock);
    pattern.length = newLength;
}

// Counts fixed-size records after the blob header, which is how compileSlot checks that the copy
// kept every event.
int eventsIn (const juce::MemoryBlock& blob)
{
    return (int) ((blob.getSize() - patternBlobHeaderSize) / patternBlobRecordSize);
}

// Compiles one "slot" statement into the chunk.
bool compileSlot (const juce::StringArray& words, const StateSource::PatternLookup& patterns, StateChunk& chunk,
                  juce::String& error)
{
    // words[1] is the slot name. compile() only calls this function when at least two words exist.
    const int slot = indexOfWord (slotNotes, words[1]);
    if (slot < 0)
        return (error = "unknown slot \"" + words[1] + "\"", false);

    int patternRow = -1, patternColumn = -1;
    std::optional<std::pair<int, int>> selection;
    std::optional<int> instrument, length, sync, shuffleMode;
    bool paramsFromPattern = false;
    std::vector<std::pair<int, float>> overrides;

    for (int i = 2; i < words.size(); ++i)
    {
        const auto& word = words[i];
        // hasArgs (n) is true when n more words follow the current one.
        const auto hasArgs = [&] (int count) { return i + count < words.size(); };
        if (word == "pattern" || word == "select")
        {
            int row = 0, column = 0;
            if (! hasArgs (2) || ! parseInt (words[i + 1], row) || ! parseInt (words[i + 2], column))
                return (error = word + " needs ROW COLUMN", false);
            if (word == "pattern")
                patternRow = row, patternColumn = column;
            else
                selection = std::make_pair (row, column);
            i += 2;
        }
        else if (word == "instrument" && hasArgs (1) && indexOfWord (instrumentWords, words[i + 1]) >= 0)
            instrument = indexOfWord (instrumentWords, words[++i]);
        else if (word == "sync" && hasArgs (1) && indexOfWord (syncWords, words[i + 1]) >= 0)
            sync = indexOfWord (syncWords, words[++i]);
        else if (word == "shuffle-mode" && hasArgs (1) && indexOfWord (shuffleModeWords, words[i + 1]) >= 0)
            shuffleMode = indexOfWord (shuffleModeWords, words[++i]);
        else if (word == "length" && hasArgs (1))
        {
            int steps = 0;
            // The check uses numPatternSteps, while the message gives the range as 1..16.
            if (! parseInt (words[++i], steps) || steps < 1 || steps > numPatternSteps)
                return (error = "length must be 1..16", false);
            length = steps;
        }
        else if (word == "params" && hasArgs (1) && words[i + 1] == "pattern")
            paramsFromPattern = true, ++i;
        else if (word.contains ("="))
        {
            // Overrides are applied in the order given, so when the same parameter is named twice,
            // the later value wins.
            const auto param = indexOfWord (slotParamWords, word.upToFirstOccurrenceOf ("=", false, false));
            float value = 0.0f;
            if (param < 0 || ! parseUnit (word.fromFirstOccurrenceOf ("=", false, false), value))
                return (error = "bad slot value \"" + word + "\" (NAME=0..1)", false);
            overrides.emplace_back (param, value);
        }
        else
            return (error = "unexpected \"" + word + "\"", false);
    }

    // patternRow and patternColumn stay -1 when no "pattern" word was given. The catalogue check
    // decides whether that pair is accepted.
    if (! FactoryPatternLibrary::contains (patternRow, patternColumn))
        return (error = "slot " + words[1] + " needs a factory pattern ROW COLUMN", false);
    if (selection && ! FactoryPatternLibrary::contains (selection->first, selection->second))
        return (error = "selection outside the catalogue", false);

    const auto slotData = patterns (patternRow, patternColumn);
    const auto slotFile = SlotFile::read (slotData.getData(), slotData.getSize());
    SEQPatternData pattern;
    if (! slotFile || ! slotFile->applyPatternTo (pattern))
        return (error = "factory pattern " + juce::String (patternRow) + " " + juce::String (patternColumn)
                        + " is missing or does not read",
                false);

    if (instrument)
    {
        pattern.instrument = *instrument;
        // Event sounds are set to the instrument index plus one.
        pattern.setSoundOfAllEvents (*instrument + 1);
    }
    // A shorter length rescales the events with fitIntoLength. An equal or longer length only
    // changes pattern.length and leaves the event positions as they were.
    if (length && *length < pattern.safeLength())
        fitIntoLength (pattern, *length);
    else if (length)
        pattern.length = *length;
    if (sync)
        pattern.syncMode = *sync;
    if (shuffleMode)
        pattern.shuffleMode = *shuffleMode;

    auto blob = serializePattern (pattern);
    const auto expectedEvents = FactoryPatternLibrary::eventCount (patternRow, patternColumn);
    // The event count is compared with the catalogue's own count, not with the loaded copy. Any
    // event lost while loading or fitting fails the slot, with a hint that the length may be too
    // short.
    if (eventsIn (blob) != expectedEvents)
        return (error = "the copy keeps " + juce::String (eventsIn (blob)) + " of the pattern's "
                        + juce::String (expectedEvents) + " events (is the length too short?)",
                false);
    chunk.patterns[(size_t) slot] = std::move (blob);

    const auto& specs = hostParamSpecs();
    // All eleven of the slot's parameters are rewritten here, either to table defaults or to the
    // slot file's values. A repeated slot statement therefore does not keep values set by an
    // earlier one.
    for (int p = 0; p < numSlotParams; ++p)
    {
        const auto index = (size_t) slotParamIndex (slot, (SlotParam) p);
        chunk.parameters[index] = paramsFromPattern ? slotFile->parameters[(size_t) p] : specs[index].normalisedDefault();
    }
    for (const auto& [param, value] : overrides)
        chunk.parameters[(size_t) slotParamIndex (slot, (SlotParam) param)] = value;

    // Without "select", the remembered selection is the copied pattern's own catalogue position.
    const auto selected = selection.value_or (std::make_pair (patternRow, patternColumn));
    chunk.factoryPatternRow[(size_t) slot] = selected.first;
    chunk.factoryPatternColumn[(size_t) slot] = selected.second;
    return true;
}
} // namespace

std::optional<StateChunk> StateSource::compile (const juce::StringArray& lines, const PatternLookup& patterns,
                                                juce::String& error)
{
    StateChunk chunk;
    const auto& specs = hostParamSpecs();
    // Every parameter starts at its table default, so a source that sets only slots still yields a
    // complete chunk.
    for (size_t i = 0; i < chunk.parameters.size(); ++i)
        chunk.parameters[i] = specs[i].normalisedDefault();

    std::array<bool, numSlots> slotDone {};
    for (int n = 0; n < lines.size(); ++n)
    {
        juce::StringArray words;
        words.addTokens (lines[n], " \t", {});
        words.removeEmptyStrings();
        // A word starting with "#" starts a comment ("C#" is a slot name).
        for (int w = 0; w < words.size(); ++w)
            if (words[w].startsWithChar ('#'))
            {
                // Cutting happens at word level. "C#" is a word that does not start with "#", so
                // it survives, while "x#y" stays whole.
                words.removeRange (w, words.size() - w);
                break;
            }
        if (words.isEmpty())
            continue;

        // The lambda returns std::nullopt after prefixing "line N: ". N is one-based, and for slot
        // errors the prefix goes in front of compileSlot's message.
        const auto fail = [&] (const juce::String& message) {
            error = "line " + juce::String (n + 1) + ": " + message;
            return std::nullopt;
        };
        const auto& keyword = words[0];
        int value = 0;
        // Each keyword needs an exact word count. A wrong count, a value out of range or an
        // unknown keyword all end in "cannot read". reverb-preset and room accept 0 up to one
        // below their counts.
        if (keyword == "version" && words.size() == 2 && parseInt (words[1], value))
            chunk.version = value;
        else if (keyword == "reverb-preset" && words.size() == 2 && parseInt (words[1], value)
                 && juce::isPositiveAndBelow (value, (int) numReverbPresets))
            chunk.reverbPreset = value;
        else if (keyword == "room" && words.size() == 2 && parseInt (words[1], value)
                 && juce::isPositiveAndBelow (value, StateChunk::numRoomTypes))
            chunk.roomType = value;
        else if (keyword == "master" && words.size() == 1 + numMasterParams)
        {
            for (int p = 0; p < numMasterParams; ++p)
                if (! parseUnit (words[p + 1], chunk.parameters[(size_t) p]))
                    return fail ("master values must lie in 0..1");
        }
        else if (keyword == "slot" && words.size() >= 2)
        {
            if (! compileSlot (words, patterns, chunk, error))
                return fail (error);
            // compileSlot succeeded, so words[1] is a known slot name and the index is valid.
            slotDone[(size_t) indexOfWord (slotNotes, words[1])] = true;
        }
        else
            return fail ("cannot read \"" + lines[n].trim() + "\"");
    }

    // The missing-slot error has no "line N" prefix, since it concerns the source as a whole.
    for (int slot = 0; slot < numSlots; ++slot)
        if (! slotDone[(size_t) slot])
        {
            error = juce::String ("slot ") + slotNotes[slot] + " is not given";
            return std::nullopt;
        }
    return chunk;
}
