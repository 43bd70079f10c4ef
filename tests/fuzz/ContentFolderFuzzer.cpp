// Names that become paths in the content folder: the input is a relative folder
// and a file name (split at the first line break). Whatever they hold, nothing
// is created, found or read outside the content folder, and what is written
// lands at exactly the named place inside it.
#include "tests/fuzz/FuzzSupport.h"
#include "engine/samples/MVContentFolder.h"
#include "presets/PresetLibrary.h"

#include <memory>

namespace
{
// The content root inside a sandbox, and HOME in the same sandbox: a path that
// JUCE expanded from "~" would show up there.
struct Rig
{
    Rig() : sandbox ("rumlo-fuzz-paths")
    {
        home = sandbox.get().getChildFile ("home");
        root = sandbox.get().getChildFile ("Morvalden").getChildFile ("Rumlo");
        home.createDirectory();
        root.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        setenv ("RUMLO_CONTENT_DIR", root.getFullPathName().toRawUTF8(), 1);
        folder = std::make_unique<MVContentFolder> ("Rumlo", rumloAppGroupId);
    }

    fuzzing::ScratchFolder sandbox;
    juce::File home, root;
    std::unique_ptr<MVContentFolder> folder;
};

Rig* rig = nullptr;

bool startsAnyPieceWithTilde (const juce::String& path)
{
    juce::StringArray pieces;
    pieces.addTokens (path, "/", "");
    for (const auto& piece : pieces)
        if (piece.startsWithChar ('~'))
            return true;
    return false;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    static Rig instance;
    rig = &instance;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Names reach the content folder as JUCE strings, which hold valid UTF-8 only.
    const auto length = (int) juce::jmin (size, (size_t) 512);
    if (! juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (data), length))
        return 0;
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), length);
    const auto relativeFolder = text.upToFirstOccurrenceOf ("\n", false, false);
    const auto fileName = text.fromFirstOccurrenceOf ("\n", false, false);
    auto& folder = *rig->folder;

    const bool written = folder.writeFile (relativeFolder, fileName, juce::MemoryBlock ("data", 4));
    if (written)
    {
        FUZZ_CHECK (! startsAnyPieceWithTilde (relativeFolder) && ! fileName.startsWithChar ('~'));
        const auto target = rig->root.getChildFile (relativeFolder).getChildFile (fileName);
        FUZZ_CHECK (target.isAChildOf (rig->root) && target.loadFileAsString() == "data");
        auto loaded = folder.loadFile (relativeFolder.isEmpty() ? fileName : relativeFolder + "/" + fileName);
        FUZZ_CHECK (loaded != nullptr && loaded->toString() == "data");
    }

    // An absolute path stands for itself (the library passes those from its own
    // listings); every other name stays inside.
    const auto path = text.replaceCharacter ('\n', '/');
    juce::File found;
    if (! path.startsWithChar ('/') && folder.findInPrimary (path, found))
        FUZZ_CHECK (found == rig->root || found.isAChildOf (rig->root));
    if (! path.startsWithChar ('/'))
        folder.loadFile (path);

    // The typed-name rule of the preset library allows only names that can be written here.
    if (PresetLibrary::isAcceptableUserPresetName (fileName))
        FUZZ_CHECK (MVContentFolder::isPlainName (fileName + ".rumlopreset"));

    FUZZ_CHECK (fuzzing::entriesBelow (rig->home).isEmpty());
    for (const auto& entry : juce::RangedDirectoryIterator (rig->sandbox.get(), false, "*", juce::File::findFilesAndDirectories))
        FUZZ_CHECK (entry.getFile() == rig->home || entry.getFile() == rig->root.getParentDirectory());
    for (const auto& entry : juce::RangedDirectoryIterator (rig->root.getParentDirectory(), false, "*", juce::File::findFilesAndDirectories))
        FUZZ_CHECK (entry.getFile() == rig->root);

    // Start each input from an empty content folder.
    for (const auto& entry : juce::RangedDirectoryIterator (rig->root, false, "*", juce::File::findFilesAndDirectories))
        entry.getFile().deleteRecursively();
    return 0;
}
