#pragma once

// The built-in catalogue of slot patterns: ten categories, each a list of
// entries with a display name and the name of the embedded SlotFile resource
// that holds the pattern. A factory pattern is addressed by (category, entry),
// the row and column the processor remembers per slot.
//
// The tables are constant and compiled in. Callers that take a (category,
// entry) from outside (host state, the browsers) go through the accessors,
// which answer nothing for a pair the catalogue does not hold.
struct FactoryPatternLibrary
{
    static constexpr int numCategories = 10;
    static constexpr int numPatterns = 170;

    static const char* const categoryNames[numCategories];
    static constexpr int entryCounts[numCategories] = { 18, 18, 20, 22, 18, 14, 18, 14, 12, 16 };

    // Per category, one name per entry in entry order (entryCounts[c] of them).
    static const char* const* const displayNames[numCategories];
    static const char* const* const resourceNames[numCategories];

    // Per category and entry, the number of events the entry's pattern holds;
    // its resource is 104 + 32 x that many bytes.
    static const int* const eventCounts[numCategories];

    // Checked lookups: nullptr, 0 or -1 outside the catalogue.
    static bool contains (int category, int entry) noexcept;
    static int numEntries (int category) noexcept;
    static const char* categoryName (int category) noexcept;
    static const char* displayName (int category, int entry) noexcept;
    static const char* resourceName (int category, int entry) noexcept;
    static int eventCount (int category, int entry) noexcept;
};
