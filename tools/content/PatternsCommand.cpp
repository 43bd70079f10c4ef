// rumlo-content patterns: compiles the factory pattern text sources into one
// SlotFile per catalogue entry (plus the empty slot), and lists the compiled
// patterns for review.

#include "tools/content/ContentCommand.h"
#include "engine/state/FactoryPatternLibrary.h"
#include "tools/content/PatternSource.h"
#include "engine/state/SlotFile.h"

#include <iostream>
#include <map>

#ifndef RUMLO_PATTERNS_DIR
 // Without a built-in folder the default is empty, so --list then needs the folder argument.
 #define RUMLO_PATTERNS_DIR ""
#endif

namespace
{
const char* const emptySlotName = "basic_empty";
// baseNameOf cuts from the last occurrence of this suffix: "foo_rumloslot" gives "foo".
const char* const resourceSuffix = "_rumloslot";

juce::File slotFileIn (const juce::File& folder, const juce::String& baseName)
{
    return folder.getChildFile (baseName + "." + SlotFile::fileExtension);
}

juce::String baseNameOf (const char* resourceName)
{
    return juce::String (resourceName).upToLastOccurrenceOf (resourceSuffix, false, false);
}

// Writes only when the bytes differ, so an unchanged pattern does not rebuild the resources.
bool writeIfChanged (const juce::File& file, const juce::MemoryBlock& bytes)
{
    // An unreadable existing file counts as different and is rewritten.
    juce::MemoryBlock existing;
    if (file.existsAsFile() && file.loadFileAsData (existing) && existing == bytes)
        return true;
    return writeContentFile (file, bytes.getData(), bytes.getSize());
}

struct CatalogueEntry
{
    int category, entry;
};

// Maps each catalogue entry's base name to its category and entry; a repeated base name keeps the
// later entry.
std::map<juce::String, CatalogueEntry> catalogueByBaseName()
{
    std::map<juce::String, CatalogueEntry> byName;
    for (int c = 0; c < FactoryPatternLibrary::numCategories; ++c)
        for (int e = 0; e < FactoryPatternLibrary::numEntries (c); ++e)
            byName[baseNameOf (FactoryPatternLibrary::resourceName (c, e))] = { c, e };
    return byName;
}

// Every catalogue entry exactly once, with its display name and event count.
bool checkAgainstCatalogue (const std::vector<PatternSource>& sources)
{
    auto catalogue = catalogueByBaseName();
    std::map<juce::String, bool> seen;
    bool ok = true;
    // complain clears ok but checking goes on, so one run reports every problem.
    auto complain = [&ok] (const juce::String& text)
    {
        std::cerr << "rumlo-content: " << text << std::endl;
        ok = false;
    };

    for (const auto& source : sources)
    {
        const auto found = catalogue.find (source.name);
        if (found == catalogue.end())
        {
            complain (source.where + ": " + source.name + " is not in the factory catalogue");
            continue;
        }
        // seen[] inserts false for a new name; because files are sorted, "defined twice" points at
        // the later definition.
        if (seen[source.name])
            complain (source.where + ": " + source.name + " is defined twice");
        seen[source.name] = true;

        const auto [category, entry] = found->second;
        if (source.displayName != FactoryPatternLibrary::displayName (category, entry))
            complain (source.where + ": name \"" + source.displayName + "\" should be \""
                      + FactoryPatternLibrary::displayName (category, entry) + "\"");
        const int expected = FactoryPatternLibrary::eventCount (category, entry);
        if ((int) source.events.size() != expected)
            complain (source.where + ": " + juce::String ((int) source.events.size()) + " events, the catalogue says "
                      + juce::String (expected));
    }
    // Catalogue entries that no source defined.
    for (const auto& [name, _] : catalogue)
        if (! seen[name])
            complain ("no source for factory pattern " + name);
    return ok;
}

int compile (const juce::File& sourceFolder, const juce::File& outputFolder)
{
    auto files = sourceFolder.findChildFiles (juce::File::findFiles, false, "*.txt");
    // Sorting fixes the order in which files are read, so errors and duplicate reports do not
    // depend on the directory listing.
    files.sort();
    if (files.isEmpty())
    {
        std::cerr << "rumlo-content: no pattern sources in " << sourceFolder.getFullPathName() << std::endl;
        return 1;
    }

    std::vector<PatternSource> sources;
    for (const auto& file : files)
    {
        juce::String error;
        if (! parsePatternSources (file, sources, error))
        {
            std::cerr << "rumlo-content: " << error << std::endl;
            return 1;
        }
    }
    // Checked before anything is written, so a mismatch with the catalogue leaves the output
    // folder untouched.
    if (! checkAgainstCatalogue (sources))
        return 1;

    for (const auto& source : sources)
    {
        SEQPatternData pattern;
        source.fillPattern (pattern);
        // The first write failure stops the run; patterns written before it stay on disk.
        if (! writeIfChanged (slotFileIn (outputFolder, source.name), SlotFile::fromPattern (source.slotParameters, pattern).write()))
            return 1;
    }
    return writeIfChanged (slotFileIn (outputFolder, emptySlotName), SlotFile::empty().write()) ? 0 : 1;
}

// One character per grid position (at least four per step): X accent, x other
// stroke, . nothing.
juce::String rhythmPicture (const SEQPatternData& pattern)
{
    // Grid off falls back to 4 per step. Smaller counts are doubled until there are at least 4:
    // 1/8 gives 2 and then 4, 1/12 gives 3 and then 6.
    int perStep = gridSubdivisions (pattern.grid) > 0 ? gridSubdivisions (pattern.grid) : 4;
    while (perStep < 4)
        perStep *= 2;
    const int cells = pattern.safeLength() * perStep;
    std::vector<float> loudest ((size_t) cells, 0.0f);
    for (int s = 0; s < pattern.safeLength(); ++s)
        for (const auto* event : pattern.steps[(size_t) s].events)
        {
            // Rounding can land one past the last cell; the modulo wraps it to cell 0. With 16
            // cells, step 3 plus offset 0.9 gives 15.6, which rounds to 16 and becomes 0.
            const int cell = (int) std::lround ((s + event->offset) * perStep) % cells;
            loudest[(size_t) cell] = juce::jmax (loudest[(size_t) cell], event->velocity);
        }

    juce::String picture;
    for (float velocity : loudest)
        picture << (velocity <= 0.0f ? "." : velocity >= 96.0f ? "X" : "x");
    return picture;
}

int list (const juce::File& folder)
{
    bool ok = true;
    for (int c = 0; c < FactoryPatternLibrary::numCategories; ++c)
        for (int e = 0; e < FactoryPatternLibrary::numEntries (c); ++e)
        {
            const auto file = slotFileIn (folder, baseNameOf (FactoryPatternLibrary::resourceName (c, e)));
            juce::MemoryBlock bytes;
            SEQPatternData pattern;
            std::optional<SlotFile> slot;
            if (file.loadFileAsData (bytes))
                slot = SlotFile::read (bytes.getData(), bytes.getSize());
            // An unreadable file or a failed apply is reported, and listing continues; the exit
            // code becomes 1.
            if (! slot || ! slot->applyPatternTo (pattern))
            {
                std::cerr << "rumlo-content: cannot read " << file.getFullPathName() << std::endl;
                ok = false;
                continue;
            }
            int events = 0;
            for (const auto& step : pattern.steps)
                events += step.events.size();

            // Tab-separated columns: category, entry, display name, instrument keyword, length,
            // event count, rhythm picture.
            std::cout << c << '\t' << e << '\t' << FactoryPatternLibrary::displayName (c, e) << '\t'
                      << instrumentKeyword (pattern.instrument) << '\t' << pattern.length << '\t' << events << '\t'
                      << rhythmPicture (pattern) << '\n';
        }
    return ok ? 0 : 1;
}

int run (const juce::StringArray& args)
{
    if (args.size() == 3 && args[0] == "--compile")
        return compile (juce::File (args[1]), juce::File (args[2]));
    if ((args.size() == 1 || args.size() == 2) && args[0] == "--list")
    {
        const juce::String folder = args.size() == 2 ? args[1] : juce::String (RUMLO_PATTERNS_DIR);
        // The folder must be absolute; an empty built-in default also lands here.
        if (folder.isEmpty() || ! juce::File::isAbsolutePath (folder))
        {
            std::cerr << "rumlo-content: give the folder of the compiled patterns" << std::endl;
            return 2;
        }
        return list (juce::File (folder));
    }
    // Any other combination of arguments prints the usage and exits with 2.
    std::cerr << "usage: rumlo-content patterns --compile SOURCE_DIR OUTPUT_DIR | --list [COMPILED_DIR]" << std::endl;
    return 2;
}

const ContentCommand command { "patterns", "--compile SOURCE_DIR OUTPUT_DIR | --list [COMPILED_DIR]", run };
// Registers "patterns" in ContentCommand::all() during static initialisation.
const ContentCommand::Registration registration { command };
} // namespace
