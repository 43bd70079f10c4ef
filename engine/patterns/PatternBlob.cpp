/*
 * Converts a pattern's settings and its events into a fixed little-endian byte layout and back.
 * serializePattern holds editLock, snapshots the events with copyEvents under the pattern's spin
 * lock, then writes the header and the records through BlobWriter. deserializePattern reads
 * through BlobReader, where every out-of-range read returns a fallback, so settings come back
 * clamped or defaulted and bad records are dropped. The new step lists are built in a local array
 * and swapped in, together with the settings, within one hold of the spin lock.
 * isPatternHeaderInRange is a stricter check that rejects any out-of-range setting instead of
 * repairing it.
 */
#include "engine/patterns/PatternBlob.h"

#include "engine/LittleEndian.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Header field offsets.
enum HeaderOffset : size_t
{
    // Each int and float field is four bytes wide. valueModeAt directly follows the single
    // moveMode byte, so bytes 22 and 23 are never written and stay zero. syncModeAt + 4 equals the
    // 60-byte header size.
    snapAt = 0,
    editModeAt = 4,
    secondaryEditModeAt = 8,
    instrumentAt = 12,
    gridAt = 16,
    moveModeAt = 20,
    valueModeAt = 21,
    lengthAt = 24,
    shuffleModeAt = 28,
    timingAt = 32,
    velocityAmountAt = 36,
    gainAmountAt = 40,
    pitchAmountAt = 44,
    durationAmountAt = 48,
    velocityFollowAt = 52,
    syncModeAt = 56
};

// Record field offsets.
enum RecordOffset : size_t
{
    // Eight four-byte fields; gainAt + 4 fills the 32-byte record exactly.
    stepAt = 0,
    offsetAt = 4,
    soundAt = 8,
    velocityAt = 12,
    reservedAt = 16,
    pitchAt = 20,
    durationAt = 24,
    gainAt = 28
};

// Writes into a block whose size is fixed in advance; a field that would extend past the end is
// skipped rather than written.
class BlobWriter
{
public:
    explicit BlobWriter (juce::MemoryBlock& target) : bytes (static_cast<uint8_t*> (target.getData())), size (target.getSize()) {}

    void putByte (size_t at, bool value) noexcept
    {
        if (at < size)
            bytes[at] = value ? 1 : 0;
    }

    void putInt (size_t at, int32_t value) noexcept
    {
        if (fits (at))
            LittleEndian::writeInt32 (bytes + at, value);
    }

    void putFloat (size_t at, float value) noexcept
    {
        if (fits (at))
            LittleEndian::writeFloat32 (bytes + at, value);
    }

private:
    // Written as size − at so that a very large at cannot wrap around. With size 60, at = 56 fits
    // and at = 57 does not, since only 3 bytes remain.
    bool fits (size_t at) const noexcept { return at <= size && size - at >= 4; }

    uint8_t* bytes;
    size_t size;
};

// Reads fields of the blob; a read outside the data yields the fallback.
class BlobReader
{
public:
    // A null data pointer is treated as zero bytes, so every read falls back.
    BlobReader (const void* data, size_t numBytes) : bytes (static_cast<const uint8_t*> (data)), size (data != nullptr ? numBytes : 0) {}

    // Any nonzero byte reads as true, which is more lenient than isSwitch.
    bool getByte (size_t at) const noexcept { return at < size && bytes[at] != 0; }

    int32_t getInt (size_t at, int32_t fallback) const noexcept { return fits (at) ? LittleEndian::readInt32 (bytes + at) : fallback; }

    float getFloat (size_t at, float fallback) const noexcept { return fits (at) ? LittleEndian::readFloat32 (bytes + at) : fallback; }

private:
    bool fits (size_t at) const noexcept { return at <= size && size - at >= 4; }

    const uint8_t* bytes;
    size_t size;
};

// id is used only to order the records within a step and is not written.
struct EventRecord
{
    int32_t step;
    int64_t id;
    float offset;
    SEQEventValues values;
};

// Copies the linked events of the steps below `length` under the lock. The
// buffer grows only while the lock is free; the copy is retried if the lists
// grew meanwhile.
std::vector<EventRecord> copyEvents (const SEQPatternData& pattern, int length)
{
    // Counting and copying happen in one hold of the lock, so the count is still valid during the
    // copy. push_back cannot reallocate while the lock is held because capacity is at least the
    // count. A retry always starts from an empty vector.
    std::vector<EventRecord> records;

    for (;;)
    {
        size_t needed = 0;
        {
            const juce::SpinLock::ScopedLockType reading (pattern.lock);
            for (int s = 0; s < length; ++s)
                for (auto* e = pattern.steps[(size_t) s].first; e != nullptr; e = e->next)
                    ++needed;

            if (needed <= records.capacity())
            {
                for (int s = 0; s < length; ++s)
                    for (auto* e = pattern.steps[(size_t) s].first; e != nullptr; e = e->next)
                        records.push_back ({ s, e->id, e->offset, e->values() });
                break;
            }
        }
        // The 16 extra slots let a few events be added between passes without forcing another
        // round.
        records.reserve (needed + 16);
    }

    // Ids grow in insertion order, so sorting by them gives each step's `events` order.
    std::sort (records.begin(), records.end(), [] (const EventRecord& a, const EventRecord& b)
               { return a.step != b.step ? a.step < b.step : a.id < b.id; });
    return records;
}

bool isEnumValue (int32_t value, int32_t count) noexcept { return value >= 0 && value < count; }

// For example, a missing field read with fallback −1, or an out-of-range value such as 99, turns
// into the default.
int32_t enumOr (int32_t value, int32_t count, int32_t fallback) noexcept { return isEnumValue (value, count) ? value : fallback; }

// Every setting a blob carries, read aside so that it can join the events
// under the pattern's lock.
struct BlobSettings
{
    bool snap, moveMode, valueMode;
    int32_t editMode, secondaryEditMode, instrument, grid, length, shuffleMode, syncMode;
    HumanizeAmounts amounts;
};

// Humanise amounts are 0..1 (the popup's range); anything else takes the default.
float amountOr (float value, float fallback) noexcept
{
    // For example, 1.5 becomes 1.0, −0.2 becomes 0.0, and NaN or infinity takes the default.
    return std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : fallback;
}

BlobSettings readSettings (const BlobReader& in)
{
    // Integer fields are read with −1 as the fallback so that a missing field reaches the default
    // through enumOr. The length is clamped instead, so 0 becomes 1 and 40 becomes
    // numPatternSteps.
    BlobSettings settings;
    settings.snap = in.getByte (snapAt);
    settings.editMode = enumOr (in.getInt (editModeAt, -1), numEditModes, editVelocity);
    settings.secondaryEditMode = enumOr (in.getInt (secondaryEditModeAt, -1), numEditModes, editDuration);
    settings.instrument = enumOr (in.getInt (instrumentAt, -1), numInstruments, instrumentEgg);
    settings.grid = enumOr (in.getInt (gridAt, -1), numGridIndices, grid16);
    settings.moveMode = in.getByte (moveModeAt);
    settings.valueMode = in.getByte (valueModeAt);
    settings.length = juce::jlimit (1, numPatternSteps, (int) in.getInt (lengthAt, 4));
    settings.shuffleMode = enumOr (in.getInt (shuffleModeAt, -1), numShuffleModes, shuffleSixteenths);

    // A default-constructed HumanizeAmounts supplies the fallback for each amount.
    const HumanizeAmounts d;
    auto& amounts = settings.amounts;
    amounts.timing = amountOr (in.getFloat (timingAt, d.timing), d.timing);
    amounts.velocity = amountOr (in.getFloat (velocityAmountAt, d.velocity), d.velocity);
    amounts.gain = amountOr (in.getFloat (gainAmountAt, d.gain), d.gain);
    amounts.pitch = amountOr (in.getFloat (pitchAmountAt, d.pitch), d.pitch);
    amounts.duration = amountOr (in.getFloat (durationAmountAt, d.duration), d.duration);
    amounts.velocityFollow = amountOr (in.getFloat (velocityFollowAt, d.velocityFollow), d.velocityFollow);

    settings.syncMode = enumOr (in.getInt (syncModeAt, -1), numSyncModes, syncBeat);
    return settings;
}

// The caller must already have checked that the header is long enough, since the byte is read
// directly without a bounds check.
bool isSwitch (const uint8_t* header, size_t at) noexcept { return header[at] <= 1; }

bool isAmount (float value) noexcept { return value >= 0.0f && value <= 1.0f; } // false for NaN

// Assigns plain values only, with no allocation, so it can run inside the spin-lock section of the
// swap.
void applySettings (SEQPatternData& pattern, const BlobSettings& settings) noexcept
{
    pattern.snap = settings.snap;
    pattern.editMode = settings.editMode;
    pattern.secondaryEditMode = settings.secondaryEditMode;
    pattern.instrument = settings.instrument;
    pattern.grid = settings.grid;
    pattern.moveMode = settings.moveMode;
    pattern.valueMode = settings.valueMode;
    pattern.length = settings.length;
    pattern.shuffleMode = settings.shuffleMode;
    pattern.humanizeAmounts = settings.amounts;
    pattern.syncMode = settings.syncMode;
}

// Reads one record; false when it must be dropped.
bool readRecord (const BlobReader& in, size_t at, int length, int32_t soundOfInstrument, int& step, float& offset, SEQEventValues& values)
{
    // Missing float fields read as NaN so that they fail the finiteness test below; a missing
    // sound reads as 0 and is then replaced by the instrument's sound.
    const float nan = std::numeric_limits<float>::quiet_NaN();

    step = in.getInt (at + stepAt, -1);
    offset = in.getFloat (at + offsetAt, nan);
    values.sound = in.getInt (at + soundAt, 0);
    values.velocity = in.getFloat (at + velocityAt, nan);
    values.reserved = in.getFloat (at + reservedAt, 0.0f);
    values.pitch = in.getFloat (at + pitchAt, nan);
    values.duration = in.getFloat (at + durationAt, nan);
    values.gain = in.getFloat (at + gainAt, nan);

    // The −1 fallback and any step at or past the length both drop the record.
    if (! juce::isPositiveAndBelow (step, length))
        return false;

    // `reserved` is never interpreted, so it is carried whatever it holds.
    for (auto value : { offset, values.velocity, values.pitch, values.duration, values.gain })
        if (! std::isfinite (value))
            return false;

    // Sounds are 1-based, unlike instruments.
    if (! (values.sound >= 1 && values.sound <= numInstruments))
        values.sound = soundOfInstrument;

    // Kept in the model's ranges: the voice's arithmetic relies on them.
    using Limits = SEQEventLimits;
    offset = juce::jlimit (0.0f, largestStepOffset, offset);
    values.velocity = juce::jlimit (Limits::minVelocity, Limits::maxVelocity, values.velocity);
    values.pitch = juce::jlimit (Limits::minPitch, Limits::maxPitch, values.pitch);
    values.duration = juce::jlimit (Limits::minDuration, Limits::maxDuration, values.duration);
    values.gain = juce::jlimit (Limits::minGain, Limits::maxGain, values.gain);
    return true;
}
} // namespace

// Unlike readSettings, this rejects instead of repairing: the switches must be raw bytes 0 or 1,
// and fallbacks of −1 or 0 make any missing field fail.
bool isPatternHeaderInRange (const void* data, size_t size)
{
    if (data == nullptr || size < patternBlobHeaderSize)
        return false;

    const auto* header = static_cast<const uint8_t*> (data);
    const BlobReader in (data, size);
    const int32_t length = in.getInt (lengthAt, 0);

    return isSwitch (header, snapAt) && isSwitch (header, moveModeAt) && isSwitch (header, valueModeAt)
           && isEnumValue (in.getInt (editModeAt, -1), numEditModes)
           && isEnumValue (in.getInt (secondaryEditModeAt, -1), numEditModes)
           && isEnumValue (in.getInt (instrumentAt, -1), numInstruments)
           && isEnumValue (in.getInt (gridAt, -1), numGridIndices)
           && length >= 1 && length <= numPatternSteps
           && isEnumValue (in.getInt (shuffleModeAt, -1), numShuffleModes)
           && isEnumValue (in.getInt (syncModeAt, -1), numSyncModes)
           && isAmount (in.getFloat (timingAt, -1.0f)) && isAmount (in.getFloat (velocityAmountAt, -1.0f))
           && isAmount (in.getFloat (gainAmountAt, -1.0f)) && isAmount (in.getFloat (pitchAmountAt, -1.0f))
           && isAmount (in.getFloat (durationAmountAt, -1.0f)) && isAmount (in.getFloat (velocityFollowAt, -1.0f));
}

juce::MemoryBlock serializePattern (const SEQPatternData& pattern)
{
    // No change can come between the settings and the events.
    const juce::ScopedLock reading (pattern.editLock);
    // The events copied are bounded by safeLength, while the header stores pattern.length as it
    // stands.
    const int length = pattern.safeLength();
    const auto records = copyEvents (pattern, length);

    // The true argument zero-fills the block, so the unused header bytes are written as zeros.
    juce::MemoryBlock blob (patternBlobHeaderSize + patternBlobRecordSize * records.size(), true);
    BlobWriter out (blob);

    out.putByte (snapAt, pattern.snap);
    out.putInt (editModeAt, pattern.editMode);
    out.putInt (secondaryEditModeAt, pattern.secondaryEditMode);
    out.putInt (instrumentAt, pattern.instrument);
    out.putInt (gridAt, pattern.grid);
    out.putByte (moveModeAt, pattern.moveMode);
    out.putByte (valueModeAt, pattern.valueMode);
    out.putInt (lengthAt, pattern.length);
    out.putInt (shuffleModeAt, pattern.shuffleMode);
    out.putFloat (timingAt, pattern.humanizeAmounts.timing);
    out.putFloat (velocityAmountAt, pattern.humanizeAmounts.velocity);
    out.putFloat (gainAmountAt, pattern.humanizeAmounts.gain);
    out.putFloat (pitchAmountAt, pattern.humanizeAmounts.pitch);
    out.putFloat (durationAmountAt, pattern.humanizeAmounts.duration);
    out.putFloat (velocityFollowAt, pattern.humanizeAmounts.velocityFollow);
    out.putInt (syncModeAt, pattern.syncMode);

    // Records follow the header back to back in the sorted order from copyEvents: by step, then by
    // id.
    size_t at = patternBlobHeaderSize;
    for (const auto& record : records)
    {
        out.putInt (at + stepAt, record.step);
        out.putFloat (at + offsetAt, record.offset);
        out.putInt (at + soundAt, record.values.sound);
        out.putFloat (at + velocityAt, record.values.velocity);
        out.putFloat (at + reservedAt, record.values.reserved);
        out.putFloat (at + pitchAt, record.values.pitch);
        out.putFloat (at + durationAt, record.values.duration);
        out.putFloat (at + gainAt, record.values.gain);
        at += patternBlobRecordSize;
    }
    return blob;
}

bool deserializePattern (SEQPatternData& pattern, const juce::MemoryBlock& blob)
{
    return deserializePattern (pattern, blob.getData(), blob.getSize());
}

bool deserializePattern (SEQPatternData& pattern, const void* data, size_t size)
{
    // The check comes before the lock is taken, so a refused blob leaves the pattern untouched.
    if (data == nullptr || size < patternBlobHeaderSize)
        return false;

    // A host may restore its state on its own thread while the editor edits:
    // the two take turns under editLock. The new pattern is built aside, then
    // swapped in under the lock, settings and events together: playback sees the
    // old pattern or the new one, never a half-loaded one, and nothing is
    // allocated or freed while the lock is held.
    const juce::ScopedLock writing (pattern.editLock);
    const BlobReader in (data, size);
    const auto settings = readSettings (in);
    // Instruments count from 0 and sounds from 1; instrument 2 gives sound 3.
    const int32_t soundOfInstrument = settings.instrument + 1;
    // For example, 60 + 70 bytes gives two records, and the remaining 6 bytes are ignored.
    const size_t numRecords = (size - patternBlobHeaderSize) / patternBlobRecordSize; // a partial record is ignored

    std::array<SEQStep, numPatternSteps> incoming;
    // insertEvent takes a lock, but no other thread can reach incoming, so a local lock is enough.
    juce::SpinLock asideLock;
    for (size_t r = 0; r < numRecords; ++r)
    {
        int step;
        float offset;
        SEQEventValues values;
        if (readRecord (in, patternBlobHeaderSize + r * patternBlobRecordSize, settings.length, soundOfInstrument, step, offset, values))
            incoming[(size_t) step].insertEvent (values, offset, asideLock);
    }

    {
        // The step lists and the settings change within the same hold, so a reader holding this
        // lock never sees new events with old settings.
        const juce::SpinLock::ScopedLockType swapping (pattern.lock);
        for (size_t s = 0; s < incoming.size(); ++s)
            pattern.steps[s].swapContents (incoming[s]);
        applySettings (pattern, settings);
    }
    // `incoming` now holds the old events, freed here outside the lock.
    return true;
}
