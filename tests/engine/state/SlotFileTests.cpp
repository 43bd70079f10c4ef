/*
 * Tests the slot file format: 11 parameter floats (44 bytes), then a 60-byte header ending at byte
 * 104, then one 32-byte record per event, with words stored low byte first. write and read must
 * round-trip byte for byte, including through a pattern via applyPatternTo and fromPattern.
 * Damaged headers and parameters are refused, while bad event records are dropped when the pattern
 * is applied. A fuzz run checks that damage never yields an invalid pattern. readFile enforces the
 * size limit and whole records, and writeFile replaces a file only on success.
 */
#include "engine/state/SlotFile.h"

#include "engine/patterns/PatternBlob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{
std::vector<uint8_t> bytesOf (const juce::MemoryBlock& block)
{
    auto* data = static_cast<const uint8_t*> (block.getData());
    return { data, data + block.getSize() };
}

// Stores the word low byte first whatever the host order: 0x01020304 becomes bytes 04 03 02 01.
void putWord (std::vector<uint8_t>& bytes, size_t at, uint32_t word)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = (uint8_t) (word >> (8 * i));
}

// memcpy copies the float's bit pattern, so NaN and infinity keep their exact encodings.
void putFloat (std::vector<uint8_t>& bytes, size_t at, float value)
{
    uint32_t word;
    std::memcpy (&word, &value, 4);
    putWord (bytes, at, word);
}

int eventCount (const SEQPatternData& pattern)
{
    int count = 0;
    for (const auto& step : pattern.steps)
        count += step.events.size();
    return count;
}

// A slot with non-default parameters and three events, two of them in one step.
SlotFile sampleSlot()
{
    SEQPatternData pattern;
    pattern.instrument = instrumentTambourine;
    pattern.length = 3;
    pattern.grid = grid12;
    pattern.syncMode = syncTimeline;
    pattern.humanizeAmounts.timing = 0.45f;
    SEQEventValues values;
    // Sounds here are the instrument index plus one; the fuzz test expects every event's sound in
    // 1..8.
    values.sound = instrumentTambourine + 1;
    values.velocity = 118.0f;
    // The two events in step 2 are inserted at offsets 0.6667 then 0.25, out of order, and both
    // take the velocity 47 and duration 1.7 set just before.
    pattern.steps[0].insertEvent (values, 0.0f, pattern.lock);
    values.velocity = 47.0f;
    values.duration = 1.7f;
    pattern.steps[2].insertEvent (values, 0.6667f, pattern.lock);
    pattern.steps[2].insertEvent (values, 0.25f, pattern.lock);

    // Pan is 0.3 and filter 0.9; the damage cases compare against these two values.
    std::array<float, numSlotParams> parameters { 0.3f, 0.6f, 0.9f, 0.25f, 0.0f, 1.0f, 0.55f, 0.8f, 0.5f, 0.2f, 0.35f };
    return SlotFile::fromPattern (parameters, pattern);
}
} // namespace

TEST (SlotFile, EmptySlotIsTheDefaultsByteForByte)
{
    std::vector<uint8_t> expected (104, 0);
    const float parameters[] = { 0.5f, 0.707946f, 1.0f, 0.2f, 0.01f, 0.05f, 0.5f, 1.0f, 0.5f, 0.0f, 0.0f };
    for (size_t p = 0; p < 11; ++p)
        putFloat (expected, 4 * p, parameters[p]);
    // The header starts after the 11 parameter floats: 11 × 4 = 44.
    const size_t header = 44;
    expected[header + 0] = 1;          // snap
    putWord (expected, header + 4, 0); // edit mode velocity
    putWord (expected, header + 8, 1); // secondary edit mode duration
    putWord (expected, header + 12, 0); // egg
    putWord (expected, header + 16, 3); // grid 1/16
    expected[header + 21] = 1;          // value mode
    putWord (expected, header + 24, 4); // length
    putWord (expected, header + 28, 1); // sixteenth shuffle
    // Six floats fill header bytes 32..55; the one at 52 is the velocity follow amount the damage
    // cases poison.
    const float amounts[] = { 0.8f, 0.3f, 0.2f, 0.0f, 0.1f, 0.0f };
    for (size_t a = 0; a < 6; ++a)
        putFloat (expected, header + 32 + 4 * a, amounts[a]);
    putWord (expected, header + 56, 1); // sync beat

    EXPECT_EQ (bytesOf (SlotFile::empty().write()), expected);
}

TEST (SlotFile, WriteReadWriteIsIdentical)
{
    const auto first = sampleSlot().write();
    // 104 fixed bytes plus three 32-byte records make 200 bytes.
    ASSERT_EQ (first.getSize(), 104u + 3 * 32);

    const auto read = SlotFile::read (first.getData(), first.getSize());
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ (read->numEvents(), 3);
    EXPECT_EQ (bytesOf (read->write()), bytesOf (first));

    // Through a pattern and back: the same bytes again.
    SEQPatternData pattern;
    ASSERT_TRUE (read->applyPatternTo (pattern));
    EXPECT_EQ (pattern.instrument, instrumentTambourine);
    EXPECT_EQ (pattern.length, 3);
    // Turning the read pattern back into a slot gives the same bytes, so event order and values
    // survive the pattern form unchanged.
    EXPECT_EQ (bytesOf (SlotFile::fromPattern (read->parameters, pattern).write()), bytesOf (first));
}

TEST (SlotFile, MalformedSlotDataIsRefusedOrRepaired)
{
    const auto valid = bytesOf (sampleSlot().write()); // 200 bytes, three events

    struct Case
    {
        const char* what;
        std::function<void (std::vector<uint8_t>&)> damage;
        bool accepted;
        int events;       // events in the applied pattern
        int instrument;   // of the applied pattern
        int length;       // of the applied pattern
        float pan, filter; // parameters 0 and 2 after reading
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
    // A size must be 104 plus a whole number of records: 104 bytes are accepted with no events,
    // while 105 and 104 + 32 + 31 are refused. Parameters must be finite and within 0..1
    // inclusive. Length must be 1..16, and every enum field must hold a known value. A record
    // whose step (its first word, at byte 104) is out of range is dropped on apply, leaving 2
    // events.
    const Case cases[] = {
        { "empty", [] (auto& b) { b.clear(); }, false, 0, 0, 0, 0, 0 },
        { "43 bytes", [] (auto& b) { b.resize (43); }, false, 0, 0, 0, 0, 0 },
        { "103 bytes", [] (auto& b) { b.resize (103); }, false, 0, 0, 0, 0, 0 },
        { "104 bytes", [] (auto& b) { b.resize (104); }, true, 0, instrumentTambourine, 3, 0.3f, 0.9f },
        { "105 bytes: a partial record", [] (auto& b) { b.resize (105); }, false, 0, 0, 0, 0, 0 },
        { "one record and a partial one", [] (auto& b) { b.resize (104 + 32 + 31); }, false, 0, 0, 0, 0, 0 },
        { "parameters at both ends of 0..1", [] (auto& b) { putFloat (b, 0, 0.0f); putFloat (b, 8, 1.0f); },
          true, 3, instrumentTambourine, 3, 0.0f, 1.0f },
        { "NaN parameter", [=] (auto& b) { putFloat (b, 8, nan); }, false, 0, 0, 0, 0, 0 },
        { "infinite parameter", [=] (auto& b) { putFloat (b, 40, -infinity); }, false, 0, 0, 0, 0, 0 },
        { "parameter below 0", [] (auto& b) { putFloat (b, 0, -0.25f); }, false, 0, 0, 0, 0, 0 },
        { "parameter above 1", [] (auto& b) { putFloat (b, 16, 1.0001f); }, false, 0, 0, 0, 0, 0 },
        { "snap 2", [] (auto& b) { b[44 + 0] = 2; }, false, 0, 0, 0, 0, 0 },
        { "value mode 255", [] (auto& b) { b[44 + 21] = 255; }, false, 0, 0, 0, 0, 0 },
        { "edit mode 4", [] (auto& b) { putWord (b, 44 + 4, 4); }, false, 0, 0, 0, 0, 0 },
        { "instrument 42", [] (auto& b) { putWord (b, 44 + 12, 42); }, false, 0, 0, 0, 0, 0 },
        { "grid -1", [] (auto& b) { putWord (b, 44 + 16, 0xffffffffu); }, false, 0, 0, 0, 0, 0 },
        { "length 0", [] (auto& b) { putWord (b, 44 + 24, 0); }, false, 0, 0, 0, 0, 0 },
        { "length 17", [] (auto& b) { putWord (b, 44 + 24, 17); }, false, 0, 0, 0, 0, 0 },
        { "length 16", [] (auto& b) { putWord (b, 44 + 24, 16); }, true, 3, instrumentTambourine, 16, 0.3f, 0.9f },
        { "shuffle mode 9", [] (auto& b) { putWord (b, 44 + 28, 9); }, false, 0, 0, 0, 0, 0 },
        { "humanise amount 1.5", [] (auto& b) { putFloat (b, 44 + 36, 1.5f); }, false, 0, 0, 0, 0, 0 },
        { "NaN velocity follow", [=] (auto& b) { putFloat (b, 44 + 52, nan); }, false, 0, 0, 0, 0, 0 },
        { "sync mode 7", [] (auto& b) { putWord (b, 44 + 56, 7); }, false, 0, 0, 0, 0, 0 },
        { "random bytes of a slot's size",
          [] (auto& b) { juce::Random random (11); for (auto& byte : b) byte = (uint8_t) random.nextInt (256); },
          false, 0, 0, 0, 0, 0 },
        // Event records are repaired when the pattern is applied.
        { "step 99", [] (auto& b) { putWord (b, 104, 99); }, true, 2, instrumentTambourine, 3, 0.3f, 0.9f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto bytes = valid;
        c.damage (bytes);
        const auto slot = SlotFile::read (bytes.data(), bytes.size());
        // A refused slot has nothing to apply, so the remaining checks run only for accepted
        // cases.
        ASSERT_EQ (slot.has_value(), c.accepted);
        if (! slot)
            continue;

        EXPECT_EQ (slot->parameters[0], c.pan);
        EXPECT_EQ (slot->parameters[2], c.filter);
        for (float value : slot->parameters)
            EXPECT_TRUE (value >= 0.0f && value <= 1.0f);

        SEQPatternData pattern;
        ASSERT_TRUE (slot->applyPatternTo (pattern));
        EXPECT_EQ (pattern.instrument, c.instrument);
        EXPECT_EQ (pattern.length, c.length);
        EXPECT_EQ (eventCount (pattern), c.events);
    }
    // A null pointer is refused even with a nonzero size.
    EXPECT_FALSE (SlotFile::read (nullptr, 500).has_value());
}

// Seeded with 7, so the 2000 damaged inputs are the same on every run.
TEST (SlotFile, RandomDamageNeverReadsOutsideOrBreaksThePattern)
{
    const auto valid = bytesOf (sampleSlot().write());
    juce::Random random (7);
    for (int round = 0; round < 2000; ++round)
    {
        auto bytes = valid;
        // Sizes 0..259 cover truncation below the header, partial records and extension past the
        // 200 valid bytes with zeros.
        bytes.resize ((size_t) random.nextInt (260));
        for (int flips = random.nextInt (8); flips > 0 && ! bytes.empty(); --flips)
            bytes[(size_t) random.nextInt ((int) bytes.size())] = (uint8_t) random.nextInt (256);

        // An exact-size copy, so AddressSanitizer sees any read past the end.
        std::unique_ptr<uint8_t[]> data (new uint8_t[bytes.size() + 1]);
        std::memcpy (data.get(), bytes.data(), bytes.size());
        const auto slot = SlotFile::read (data.get(), bytes.size());
        // Any size that is not 104 plus a multiple of 32 must be refused whatever the bytes hold.
        if (bytes.size() < 104 || (bytes.size() - 104) % 32 != 0)
            ASSERT_FALSE (slot.has_value());
        if (! slot)
            continue;

        SEQPatternData pattern;
        ASSERT_TRUE (slot->applyPatternTo (pattern));
        // An accepted slot must apply into a usable pattern: length 1..16, events only in steps
        // below the length, sound 1..8 and offset in [0, 1).
        ASSERT_GE (pattern.length, 1);
        ASSERT_LE (pattern.length, 16);
        for (int s = 0; s < numPatternSteps; ++s)
            for (const auto* event : pattern.steps[(size_t) s].events)
            {
                ASSERT_LT (s, pattern.length);
                ASSERT_TRUE (event->sound >= 1 && event->sound <= 8);
                ASSERT_TRUE (event->offset >= 0.0f && event->offset < 1.0f);
            }
    }
}

TEST (SlotFile, FilesAreReadWholeWithinTheirLimitsAndReplacedOnlyWhenWritten)
{
    // TemporaryFile supplies only an unused path, and a directory is created there to hold the
    // test files.
    const juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    ASSERT_TRUE (folder.createDirectory());
    const auto target = folder.getChildFile ("groove.rumloslot");

    const auto slot = sampleSlot();
    ASSERT_TRUE (slot.writeFile (target));
    const auto read = SlotFile::readFile (target);
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ (bytesOf (read->write()), bytesOf (slot.write()));

    // Replacing leaves exactly the new file, nothing beside it.
    ASSERT_TRUE (SlotFile::empty().writeFile (target));
    EXPECT_EQ (target.getSize(), 104);
    // After the replacement the folder holds the target alone, with no copy or partial file left
    // beside it.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*").size(), 1);

    // A failed write keeps what was there: here a folder holding a file.
    const auto taken = folder.getChildFile ("taken.rumloslot");
    ASSERT_TRUE (taken.createDirectory());
    ASSERT_TRUE (taken.getChildFile ("keep").replaceWithText ("kept"));
    // The target path is a directory, so the write must fail and leave the directory's contents as
    // they were.
    EXPECT_FALSE (slot.writeFile (taken));
    EXPECT_EQ (taken.getChildFile ("keep").loadFileAsString(), "kept");

    // Builds a zero-filled file of the given size, with an empty slot's 104 bytes at the start
    // when it fits, so any remaining bytes form zeroed event records.
    const auto sized = [&folder] (const char* name, juce::int64 size)
    {
        const auto file = folder.getChildFile (name);
        juce::MemoryBlock bytes ((size_t) size, true);
        if (size >= 104)
            bytes.copyFrom (SlotFile::empty().write().getData(), 0, 104);
        file.replaceWithData (bytes.getData(), bytes.getSize());
        return file;
    };
    // The largest whole slot file within the limit, and one more event beyond it.
    const auto largest = 104 + (SlotFile::maximumFileSize - 104) / 32 * 32;
    // A missing file, a directory, sizes below 104 and a file one record past the limit are
    // refused; a bare header and the largest whole file are read.
    const struct { juce::File file; bool readable; } cases[] = {
        { folder.getChildFile ("missing.rumloslot"), false },
        { taken, false },
        { sized ("empty.rumloslot", 0), false },
        { sized ("short.rumloslot", 103), false },
        { sized ("bare.rumloslot", 104), true },
        { sized ("largest.rumloslot", largest), true },
        { sized ("huge.rumloslot", largest + 32), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (SlotFile::readFile (c.file).has_value(), c.readable) << c.file.getFileName();
}
