#pragma once

// Shared by the libFuzzer targets: each defines LLVMFuzzerTestOneInput and checks
// what its reader promises with FUZZ_CHECK, which aborts on a broken promise so
// that libFuzzer keeps the input as a finding.

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define FUZZ_CHECK(condition)                                                                    \
    do                                                                                           \
    {                                                                                            \
        if (! (condition))                                                                       \
        {                                                                                        \
            std::fprintf (stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (false)

namespace fuzzing
{
inline bool sameBytes (const juce::MemoryBlock& a, const void* data, size_t size)
{
    return a.getSize() == size && (size == 0 || std::memcmp (a.getData(), data, size) == 0);
}

inline bool sameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    return sameBytes (a, b.getData(), b.getSize());
}

// An empty temporary folder for the whole run, removed when the process exits.
class ScratchFolder
{
public:
    explicit ScratchFolder (const char* name)
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile (juce::String (name) + "-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64())))
    {
        folder.createDirectory();
    }

    ~ScratchFolder() { folder.deleteRecursively(); }

    const juce::File& get() const { return folder; }

private:
    juce::File folder;
};

// Every entry below folder, as sorted relative paths.
inline juce::StringArray entriesBelow (const juce::File& folder)
{
    juce::StringArray paths;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
        paths.add (entry.getFile().getRelativePathFrom (folder));
    paths.sort (false);
    return paths;
}
} // namespace fuzzing
