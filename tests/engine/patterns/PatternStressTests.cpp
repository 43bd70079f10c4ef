/*
 * Stress-tests a pattern shared between threads: the main thread edits event lists and settings
 * while a player thread reads playback windows and a saver thread serialises and reloads the
 * pattern. Each worker counts every result that breaks a rule. The workers loop on an atomic flag
 * that the editor clears only after its own loop ends, and both threads are joined before any
 * result is checked. The second test compares each save and each playback read with the values a
 * single settings number produces, so a copy that mixes two changes is counted as torn.
 */
#include "engine/patterns/PatternBlob.h"
#include "engine/patterns/PatternPlayback.h"
#include "tests/engine/patterns/PatternTestSupport.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace patterntest;

// One thread edits the event lists, one plays windows and asks for the event
// index, one writes blobs: the lists must stay whole and every read consistent.
TEST (PatternThreads, EditingWhilePlayingAndSaving)
{
    // All settings are fixed and the rate updated before any thread starts; after that only the
    // events change.
    SEQPatternData pattern;
    pattern.length = 8;
    pattern.shuffle = 0.5f;
    pattern.humanize = 0.5f;
    pattern.updatePlaybackRate();

    constexpr int editCount = 20000;
    // Caps the number of live events the editor keeps; the player also flags an event index above
    // it.
    constexpr int maxEvents = 200;
    std::atomic<bool> editing { true };
    std::atomic<int> badWindows { 0 }, badBlobs { 0 }, windowsPlayed { 0 }, blobsWritten { 0 };

    std::thread player ([&]
    {
        juce::Random random (1);
        while (editing.load())
        {
            int count = 0;
            // Windows are 1 to 1023 frames long because JUCE ranges exclude their end, and the
            // last argument is true about one call in 50.
            const auto* triggers = advanceWindow (pattern, random.nextInt ({ 1, 1024 }), count, random.nextInt (50) == 0);
            // Every inserted event has gain 0.5 and a sound in 1..8, and setSoundOfAllEvents only
            // assigns 1..8, so any other value means a trigger came from a half-written event.
            for (int k = 0; k < count; ++k)
                if (triggers[k].sound < 1 || triggers[k].sound > 8 || triggers[k].gain != 0.5f)
                    ++badWindows;
            if (count < 0 || count > maxTriggersPerWindow || currentEventIndex (pattern) > maxEvents)
                ++badWindows;
            ++windowsPlayed;
        }
    });

    std::thread saver ([&]
    {
        while (editing.load())
        {
            const auto blob = serializePattern (pattern);
            SEQPatternData copy;
            // A blob is a fixed header plus whole records; a remainder means a record was cut
            // while the lists changed.
            if ((blob.getSize() - patternBlobHeaderSize) % patternBlobRecordSize != 0 || ! deserializePattern (copy, blob))
                ++badBlobs;
            // Only steps below the length may hold events in the reloaded copy, even though the
            // editor touches every step.
            for (int s = 0; s < numPatternSteps; ++s)
                for (auto* e = copy.steps[(size_t) s].first; e != nullptr; e = e->next)
                    if (s >= pattern.length || e->gain != 0.5f)
                        ++badBlobs;
            ++blobsWritten;
        }
    });

    juce::Random random (2);
    int events = 0;
    // Edit until the other two threads have run alongside for a while.
    for (int i = 0; i < editCount || windowsPlayed.load() < 2000 || blobsWritten.load() < 500; ++i)
    {
        const int s = random.nextInt (numPatternSteps);
        auto& step = pattern.steps[(size_t) s];
        // Choices 0-3 insert, 4-6 remove, 7-8 move and 9 sets every sound. A branch that cannot
        // run falls through to the next one, so at the event cap a choice of 0-3 removes instead,
        // and on an empty step a remove or move becomes a sound change.
        const int choice = random.nextInt (10);

        if (choice < 4 && events < maxEvents)
        {
            // The offset is random in [0, 1), and every edit passes the pattern's lock.
            step.insertEvent (valuesWithGain (0.5f, 1 + random.nextInt (8)), random.nextFloat(), pattern.lock);
            ++events;
        }
        else if (choice < 7 && ! step.events.isEmpty())
        {
            step.removeEvent (step.events[random.nextInt (step.events.size())]->id, pattern.lock);
            --events;
        }
        else if (choice < 9 && ! step.events.isEmpty())
        {
            // The new position may fall in any step, so events also move between steps; the events
            // counter stays right because a move neither adds nor removes an event.
            pattern.moveEvent (s, step.events[random.nextInt (step.events.size())], random.nextDouble() * numPatternSteps);
        }
        else
        {
            pattern.setSoundOfAllEvents (1 + random.nextInt (8));
        }
    }
    // The flag is cleared only after the loop, and both joins come before any check so that the
    // final reads run alone.
    editing = false;
    player.join();
    saver.join();

    EXPECT_EQ (badWindows.load(), 0);
    EXPECT_EQ (badBlobs.load(), 0);
    // With no other thread left, each step's list must match the events it owns.
    for (const auto& step : pattern.steps)
        expectConsistent (step);
}

namespace
{
// Every setting a blob carries, all made from one number: a copy whose
// settings come from two numbers was taken in the middle of a change.
void setAllSettings (SEQPatternData& p, int v)
{
    // length is 1 + v, so v can be recovered from any copy as length - 1.
    p.length = 1 + v;
    p.instrument = v % numInstruments;
    p.grid = v % numGridIndices;
    p.editMode = v % numEditModes;
    p.secondaryEditMode = (v + 1) % numEditModes;
    p.syncMode = v % numSyncModes;
    p.shuffleMode = v % numShuffleModes;
    // The three flags share one value, which is true for odd v.
    p.snap = p.moveMode = p.valueMode = v % 2 == 1;
    // Every humanize amount is v / numPatternSteps, which stays below 1 for every v the tests use.
    const float amount = (float) v / (float) numPatternSteps;
    p.humanizeAmounts = { amount, amount, amount, amount, amount, amount };
}
} // namespace

// The editor changes all settings at once while a host thread saves the
// pattern and the audio thread reads what it plays by: each sees one change
// whole, never parts of two.
TEST (PatternThreads, SettingsChangedWhileSavedAndPlayed)
{
    // blobOf[v] is the exact blob for settings number v, indexed by length - 1.
    std::vector<juce::MemoryBlock> blobOf;
    for (int v = 0; v < numPatternSteps; ++v)
    {
        SEQPatternData reference;
        setAllSettings (reference, v);
        blobOf.push_back (serializePattern (reference));
    }

    SEQPatternData pattern;
    setAllSettings (pattern, 0);
    std::atomic<bool> editing { true };
    std::atomic<int> tornSaves { 0 }, tornReads { 0 }, saves { 0 }, reads { 0 };

    std::thread saver ([&]
    {
        while (editing.load())
        {
            const auto blob = serializePattern (pattern);
            SEQPatternData copy;
            // Comparing the whole blob byte for byte with the reference for the same length
            // catches any field taken from a different change.
            if (! deserializePattern (copy, blob) || blob != blobOf[(size_t) copy.length - 1])
                ++tornSaves;
            ++saves;
        }
    });

    std::thread player ([&]
    {
        while (editing.load())
        {
            const auto settings = pattern.readPlaybackSettings();
            const int v = settings.length - 1;
            // Instrument, sync mode and velocity follow must all match the number implied by the
            // length read alongside them.
            if (settings.instrument != v % numInstruments || settings.syncMode != v % numSyncModes
                || settings.humanizeAmounts.velocityFollow != (float) v / (float) numPatternSteps)
                ++tornReads;
            ++reads;
        }
    });

    // Each change goes through changeSettings so all fields move together; i % numPatternSteps
    // keeps the length in 1..numPatternSteps, so every saved length has a blobOf entry.
    for (int i = 0; i < 20000 || saves.load() < 500 || reads.load() < 500; ++i)
        pattern.changeSettings ([i] (SEQPatternData& p) { setAllSettings (p, i % numPatternSteps); });

    editing = false;
    saver.join();
    player.join();
    EXPECT_EQ (tornSaves.load(), 0);
    EXPECT_EQ (tornReads.load(), 0);
}
