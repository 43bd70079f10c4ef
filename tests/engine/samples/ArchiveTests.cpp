/*
 * Tests the sample archive: entries written by MVArchiveWriter are found by exact name, the
 * 32-byte header and the entry tables must fit inside the file, entries whose data lies outside
 * the file are skipped, names match only within their slot, and damaged archives never lead a
 * reader outside the buffer. Several tests patch raw fields directly: the entry count at byte 4,
 * one 64-byte name slot per entry from byte 32, then a table of 4-byte offsets and a table of
 * 4-byte sizes, all little-endian.
 */
#include "engine/samples/MVArchive.h"
#include "engine/samples/MVArchiveWriter.h"
#include "engine/samples/MVPackedDecoder.h"
#include "engine/samples/MVPackedEncoder.h"
#include "engine/samples/MVSampleEntry.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock bytesOf (const char* text)
{
    return juce::MemoryBlock (text, std::strlen (text));
}

void putU32 (juce::MemoryBlock& block, size_t offset, uint32_t value)
{
    // Writes little-endian: byte offset + i gets bits 8i..8i+7, so 0x01020304 is stored as 04 03
    // 02 01.
    for (int i = 0; i < 4; ++i)
        static_cast<uint8_t*> (block.getData())[offset + (size_t) i] = (uint8_t) (value >> (8 * i));
}

juce::MemoryBlock metadata (uint32_t peakFrame)
{
    // Eight zeroed bytes with the peak frame at offset 4; MVSampleEntry::find refuses shorter
    // metadata, as the 5-byte notes entry shows.
    juce::MemoryBlock block (8, true);
    putU32 (block, 4, peakFrame);
    return block;
}

// An archive of one sample pair and a plain entry.
juce::MemoryBlock smallArchive()
{
    MVArchiveWriter writer;
    // Three mono 16-bit values with a block length of 2.
    writer.addEntry ("Egg_D1_I01.mpk", MVPackedEncoder::encode ({ 10, -20, 30 }, 1, 16, 2));
    writer.addEntry ("Egg_D1_I01.mpm", metadata (2));
    writer.addEntry ("notes", bytesOf ("hello"));
    return writer.write();
}

std::string entryText (const MVArchive& archive, const char* name)
{
    uint32_t size = 0;
    const auto* entry = archive.findEntry (name, size);
    // The text has exactly the entry's size, so no NUL is needed; a missing entry gives a marker
    // that no stored text equals.
    return entry == nullptr ? std::string ("<none>") : std::string (reinterpret_cast<const char*> (entry), size);
}

TEST (Archive, FindsEntriesByExactName)
{
    MVArchive archive;
    ASSERT_TRUE (archive.parse (smallArchive()));
    EXPECT_TRUE (archive.holdsData());

    EXPECT_EQ (entryText (archive, "notes"), "hello");
    // Lookup is case-sensitive, and neither a prefix nor a longer name matches.
    EXPECT_EQ (entryText (archive, "NOTES"), "<none>");
    EXPECT_EQ (entryText (archive, "note"), "<none>");
    EXPECT_EQ (entryText (archive, "notes2"), "<none>");

    MVSampleEntry sample;
    ASSERT_TRUE (MVSampleEntry::find (archive, "Egg_D1_I01.mpk", "Egg_D1_I01.mpm", sample));
    EXPECT_EQ (sample.peakFrame, 2u);
    MVPackedDecoder decoder;
    ASSERT_TRUE (decoder.start (sample.packed, sample.packedSize));
    float value = 0;
    decoder.decodeFrame (&value);
    // The first value, 10, is scaled by 32767 for a 16-bit sample.
    EXPECT_EQ (value, 10.0f / 32767.0f);

    EXPECT_FALSE (MVSampleEntry::find (archive, "Egg_D1_I02.mpk", "Egg_D1_I01.mpm", sample));
    EXPECT_FALSE (MVSampleEntry::find (archive, "Egg_D1_I01.mpk", "notes", sample)); // metadata too short
    EXPECT_FALSE (MVSampleEntry::find (archive, "notes", "Egg_D1_I01.mpm", sample)); // not a packed sample
}

TEST (Archive, HeaderAndTablesMustLieInsideTheFile)
{
    auto emptyArchive = MVArchiveWriter().write();
    // An archive with no entries is the bare 32-byte header, which the later cases cut short.
    ASSERT_EQ (emptyArchive.getSize(), 32u);

    auto wrongMagic = smallArchive();
    static_cast<char*> (wrongMagic.getData())[0] = 'm';

    auto countTooLarge = smallArchive();
    putU32 (countTooLarge, 4, 4);
    auto countWraps32Bits = smallArchive();
    // Each entry takes 72 bytes of table, and 72 × 0x038e38e4 = 2^32 + 32, which wraps to 32 and
    // would look small enough to fit.
    putU32 (countWraps32Bits, 4, 0x038e38e4u); // 72 x N overflows 32 bits to a small number

    juce::MemoryBlock short24 (24, true);
    // The magic is right but there are only 24 bytes, so the parser must require the full 32-byte
    // header and not just the magic.
    std::memcpy (short24.getData(), "ravm", 4);

    const struct
    {
        const char* what;
        juce::MemoryBlock file;
        bool accepted;
    } cases[] = {
        { "empty file", juce::MemoryBlock(), false },
        { "23 bytes", juce::MemoryBlock (emptyArchive.getData(), 23), false },
        { "24 bytes, no room for the header", short24, false },
        { "31 bytes", juce::MemoryBlock (emptyArchive.getData(), 31), false },
        { "header only, no entries", emptyArchive, true },
        { "wrong magic", wrongMagic, false },
        { "tables past the end", countTooLarge, false },
        { "table size wraps in 32 bits", countWraps32Bits, false },
        { "valid", smallArchive(), true },
    };

    for (const auto& c : cases)
    {
        MVArchive archive;
        // Parsing a valid archive first shows that a refused parse also drops whatever the archive
        // held before.
        ASSERT_TRUE (archive.parse (smallArchive()));
        EXPECT_EQ (archive.parse (c.file), c.accepted) << c.what;
        EXPECT_EQ (archive.holdsData(), c.accepted) << c.what;
        if (! c.accepted)
        {
            EXPECT_EQ (entryText (archive, "notes"), "<none>") << c.what;
        }
    }
}

TEST (Archive, EntriesReachingPastTheEndAreIgnored)
{
    MVArchiveWriter writer;
    writer.addEntry ("a", bytesOf ("first"));
    writer.addEntry ("b", bytesOf ("second"));
    writer.addEntry ("a", bytesOf ("later"));
    auto file = writer.write();
    // The first entry's data starts after the 32-byte header and three 72-byte table rows, at byte
    // 248.
    const auto headerAndTables = 32u + 72u * 3u;

    const struct
    {
        const char* what;
        uint32_t offsetOfA, sizeOfA;
        const char* expected;
    } cases[] = {
        { "inside", headerAndTables, 5, "first" },
        { "ends at the end", (uint32_t) file.getSize() - 5, 5, "later" },
        { "one byte past", (uint32_t) file.getSize() - 4, 5, "later" },
        { "offset past", 0xfffffff0u, 5, "later" },
        { "offset + size wraps 32 bits", 16, 0xfffffff8u, "later" },
    };

    for (const auto& c : cases)
    {
        auto broken = file;
        // The first entry's offset sits at 32 + 64*3, after the three name slots, and its size at
        // 32 + 68*3, after the three offsets.
        putU32 (broken, 32 + 64 * 3 + 0, c.offsetOfA);
        putU32 (broken, 32 + 68 * 3 + 0, c.sizeOfA);
        MVArchive archive;
        ASSERT_TRUE (archive.parse (broken)) << c.what;
        // An out-of-range first "a" is skipped and the later entry with that name is found. At
        // offset size - 5 with size 5, the bytes are the last entry's, so "later" is right there
        // too. 16 + 0xfffffff8 wraps to 8 in 32 bits.
        EXPECT_EQ (entryText (archive, "a"), c.expected) << c.what;
        EXPECT_EQ (entryText (archive, "b"), "second") << c.what;
    }
}

TEST (Archive, NamesCompareOnlyInsideTheirSlot)
{
    // 63 characters is the longest name, leaving the slot's last byte for the NUL; a 64-character
    // name is refused.
    const std::string longest (63, 'x');
    MVArchiveWriter writer;
    EXPECT_TRUE (writer.addEntry (longest.c_str(), bytesOf ("fits")));
    EXPECT_FALSE (writer.addEntry (std::string (64, 'y').c_str(), bytesOf ("too long")));
    writer.addEntry ("next", bytesOf ("after"));
    auto file = writer.write();

    // Fill the first slot's NUL: its name now runs into the next slot.
    static_cast<char*> (file.getData())[32 + 63] = 'x';
    MVArchive archive;
    ASSERT_TRUE (archive.parse (file));
    // A slot without a NUL matches none of these names, whether read as 63 bytes, as 64 bytes, or
    // as running on into the next slot.
    EXPECT_EQ (entryText (archive, longest.c_str()), "<none>");
    EXPECT_EQ (entryText (archive, (std::string (64, 'x') + "next").c_str()), "<none>");
    EXPECT_EQ (entryText (archive, std::string (64, 'x').c_str()), "<none>");
    // The following slot is still read on its own.
    EXPECT_EQ (entryText (archive, "next"), "after");
}

TEST (Archive, FuzzedArchivesStayInsideTheirData)
{
    const auto original = smallArchive();
    juce::Random random (7);
    for (int round = 0; round < 4000; ++round)
    {
        std::vector<uint8_t> file (static_cast<const uint8_t*> (original.getData()),
                                   static_cast<const uint8_t*> (original.getData()) + original.getSize());
        for (int flips = 1 + random.nextInt (8); --flips >= 0;)
        {
            // A byte below 8 is always changed where it was picked; elsewhere a coin toss moves
            // the change to bytes 4..7, so the entry count is hit often.
            const auto at = (size_t) random.nextInt ((int) file.size());
            // Most damage goes to the counts, tables and packed headers.
            file[at < 8 || random.nextBool() ? at : 4 + (size_t) random.nextInt (4)] = (uint8_t) random.nextInt (256);
        }
        // The file is then cut to any length from 0 up to its full size.
        file.resize ((size_t) random.nextInt ((int) file.size() + 1));

        MVArchive archive;
        // The parse result is ignored: whatever it accepts must yield only entries inside the
        // buffer.
        archive.parse (juce::MemoryBlock (file.data(), file.size()));
        for (auto name : { "notes", "Egg_D1_I01.mpk", "Egg_D1_I01.mpm" })
        {
            uint32_t size = 0;
            if (const auto* entry = archive.findEntry (name, size))
            {
                // Summing every byte through a volatile keeps the reads from being optimised away,
                // so a sanitizer sees any entry that reaches past the data.
                volatile uint8_t sum = 0;
                for (uint32_t i = 0; i < size; ++i)
                    sum = (uint8_t) (sum + entry[i]);
            }
        }

        MVSampleEntry sample;
        if (MVSampleEntry::find (archive, "Egg_D1_I01.mpk", "Egg_D1_I01.mpm", sample))
        {
            MVPackedDecoder decoder;
            // Decoding runs even if start refuses the entry; ten frames of up to two channels fit
            // in out.
            decoder.start (sample.packed, sample.packedSize);
            float out[2] = {};
            for (int i = 0; i < 10; ++i)
                decoder.decodeFrame (out);
        }
    }
}
} // namespace
