// rumlo-content state / presets: compile the readable state sources into the
// embedded default state and the factory preset files.
#include "tools/content/ContentCommand.h"
#include "presets/PresetFile.h"
#include "tools/content/StateSource.h"

#include "engine/state/FactoryPatternLibrary.h"

#include <iostream>

namespace
{
// Prints the message with the tool prefix and returns exit code 1, so command functions can write
// "return fail (...)".
int fail (const juce::String& message)
{
    std::cerr << "rumlo-content: " << message << std::endl;
    return 1;
}

// A file's resource name: the file name with everything but letters and digits turned into "_".
juce::String resourceNameOf (const juce::String& fileName)
{
    // Example: "Egg Soft.rumloslot" becomes "Egg_Soft_rumloslot". The extension's dot is replaced
    // too.
    juce::String name;
    for (auto p = fileName.getCharPointer(); ! p.isEmpty(); ++p)
        name << (juce::CharacterFunctions::isLetterOrDigit (*p) ? juce::String::charToString (*p) : juce::String ("_"));
    return name;
}

// Factory patterns read from the slot files in a folder, found by their resource names.
StateSource::PatternLookup patternsIn (const juce::File& folder)
{
    // The folder is searched recursively for slot files. If two files map to the same resource
    // name, the one met later in the scan wins. The map is held by a shared_ptr so that the
    // returned lookup can keep it alive after this function returns.
    auto files = std::make_shared<std::map<juce::String, juce::File>>();
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*.rumloslot"))
        (*files)[resourceNameOf (entry.getFile().getFileName())] = entry.getFile();

    // Returns an empty block when the catalogue has no resource name for (row, column) or no
    // matching file was found. StateSource reports an empty block as a missing factory pattern.
    return [files] (int row, int column) {
        juce::MemoryBlock data;
        if (const auto* name = FactoryPatternLibrary::resourceName (row, column))
            if (const auto found = files->find (name); found != files->end())
                found->second.loadFileAsData (data);
        return data;
    };
}

std::optional<juce::MemoryBlock> compileLines (const juce::StringArray& lines, const StateSource::PatternLookup& patterns,
                                               const juce::String& where, juce::String& error)
{
    const auto chunk = StateSource::compile (lines, patterns, error);
    if (! chunk)
    {
        error = where + ": " + error;
        return std::nullopt;
    }
    juce::MemoryBlock bytes;
    chunk->appendTo (bytes);
    if (! StateChunk::parse (bytes.getData(), bytes.getSize()))
    {
        error = where + ": the compiled state does not read back";
        return std::nullopt;
    }
    return bytes;
}

juce::StringArray linesOf (const juce::File& file)
{
    juce::StringArray lines;
    lines.addLines (file.loadFileAsString());
    return lines;
}

int compileState (const juce::StringArray& args)
{
    if (args.size() != 3)
        return fail ("state needs SOURCE PATTERNDIR OUT");
    // All three paths are taken relative to the current working directory. Absolute paths pass
    // through getChildFile unchanged.
    const juce::File source (juce::File::getCurrentWorkingDirectory().getChildFile (args[0]));
    if (! source.existsAsFile())
        return fail ("no state source " + source.getFullPathName());

    juce::String error;
    const auto bytes = compileLines (linesOf (source), patternsIn (juce::File::getCurrentWorkingDirectory().getChildFile (args[1])),
                                     source.getFileName(), error);
    if (! bytes)
        return fail (error);

    const auto out = juce::File::getCurrentWorkingDirectory().getChildFile (args[2]);
    return writeContentFile (out, bytes->getData(), bytes->getSize()) ? 0 : 1;
}

// A preset's place below "Factory Presets": "Category Folder/File Name", each piece a plain name.
bool isPlainPresetPath (const juce::String& path)
{
    // Examples: "Shakers/Soft Egg" passes; "Soft Egg", "a/b/c" and "Shakers/../x" fail. "/x" also
    // fails, because its first piece is empty.
    juce::StringArray pieces;
    pieces.addTokens (path, "/", {});
    if (pieces.size() != 2)
        return false;
    for (const auto& piece : pieces)
        if (piece.trim().isEmpty() || piece.startsWithChar ('.') || piece.containsAnyOf ("\\\"") || piece.contains (".."))
            return false;
    return true;
}

int compilePresets (const juce::StringArray& args)
{
    if (args.size() != 4)
        return fail ("presets needs SOURCE PATTERNDIR DEFAULTSTATE OUTDIR");
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto source = cwd.getChildFile (args[0]);
    const auto patterns = patternsIn (cwd.getChildFile (args[1]));
    juce::MemoryBlock defaultState;
    if (! cwd.getChildFile (args[2]).loadFileAsData (defaultState))
        return fail ("no default state " + args[2]);
    const auto outFolder = cwd.getChildFile (args[3]);

    // Sections: a line preset "Folder/Name", then either "state default" or state statements.
    struct Section
    {
        juce::String path;
        int firstLine = 0;
        juce::StringArray lines;
    };
    std::vector<Section> sections;
    const auto lines = linesOf (source);
    for (int n = 0; n < lines.size(); ++n)
    {
        const auto line = lines[n].trim();
        if (line.startsWith ("preset "))
        {
            // The path is whatever lies between the first and last double quote on the line. A
            // line with no quotes gives an empty path, and isPlainPresetPath rejects it.
            const auto path = line.fromFirstOccurrenceOf ("\"", false, false).upToLastOccurrenceOf ("\"", false, false);
            if (! isPlainPresetPath (path))
                return fail (source.getFileName() + ": line " + juce::String (n + 1) + ": bad preset path");
            sections.push_back ({ path, n + 1, {} });
        }
        else if (! sections.empty())
            sections.back().lines.add (lines[n]);
        else if (line.isNotEmpty() && ! line.startsWithChar ('#'))
            return fail (source.getFileName() + ": line " + juce::String (n + 1) + ": statement before the first preset");
    }
    // An empty source is an error before any existing preset file is deleted.
    if (sections.empty())
        return fail ("no presets in " + source.getFullPathName());

    // Stale files of renamed presets must not be installed.
    for (const auto& entry : juce::RangedDirectoryIterator (outFolder, true, "*.rumlopreset"))
        entry.getFile().deleteFile();

    // By this point every *.rumlopreset file below OUTDIR, in subfolders too, has been deleted. A
    // failure inside this loop therefore leaves only the presets written before it.
    for (const auto& section : sections)
    {
        juce::MemoryBlock state;
        juce::StringArray statements;
        for (const auto& line : section.lines)
            if (line.trim().isNotEmpty() && ! line.trim().startsWithChar ('#'))
                statements.add (line.trim());
        // The section uses the default state only if its sole non-blank, non-comment line is
        // exactly "state default". Those bytes are copied as loaded, without compiling or checking
        // them.
        if (statements == juce::StringArray ("state default"))
            state = defaultState;
        else
        {
            juce::String error;
            const auto bytes = compileLines (section.lines, patterns, "preset \"" + section.path + "\"", error);
            if (! bytes)
                return fail (error);
            state = *bytes;
        }
        // The preset header is added to the state bytes in place, before the file is written as
        // "Folder/Name" plus the preset extension under OUTDIR.
        PresetFile::addHeader (state);
        if (! writeContentFile (outFolder.getChildFile (section.path + "." + PresetFile::extension), state.getData(),
                                state.getSize()))
            return 1;
    }
    std::cout << "wrote " << sections.size() << " factory presets to " << outFolder.getFullPathName() << "\n";
    return 0;
}

// Construction at file scope registers both commands during static initialisation, before main
// runs.
const ContentCommand stateCommand { "state", "SOURCE PATTERNDIR OUT", compileState };
const ContentCommand presetsCommand { "presets", "SOURCE PATTERNDIR DEFAULTSTATE OUTDIR", compilePresets };
const ContentCommand::Registration registerState { stateCommand };
const ContentCommand::Registration registerPresets { presetsCommand };
} // namespace
