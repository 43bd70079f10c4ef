#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

// The product's application-group identifier, passed by every user of the content folder.
inline constexpr const char* rumloAppGroupId = "com.morvalden.rumlo";

// The machine-wide content folder (sample archives, factory and user presets):
// common application data / "Morvalden" / product name. On Linux a non-empty
// RUMLO_CONTENT_DIR replaces that root. Reads, lists and writes files in it;
// building one touches nothing on disk.
class MVContentFolder
{
public:
    MVContentFolder (const juce::String& productName, const char* appGroupId);
    ~MVContentFolder();

    juce::File getRootFolder() const;
    const char* getAppGroupId() const { return appGroupId; }

    // result = location / name (a "/" path is relative, an absolute path stands for
    // itself); true when a file or a folder exists there. A relative name with a
    // piece that is not a plain name (see isPlainName) finds nothing.
    bool findInPrimary (const juce::String& name, juce::File& result) const;
    bool findInSecondary (const juce::String& name, juce::File& result) const;

    // The whole file, or null when it is missing or unreadable.
    std::unique_ptr<juce::MemoryBlock> loadFile (const juce::String& name) const;

    // Direct entries of folder matching wildcard: folders when what is 1, files when 2
    // (juce::File::TypesOfFileToFind), sorted by full path in upper case.
    juce::Array<juce::File> listFolder (const juce::File& folder, int what, const juce::String& wildcard) const;

    // Writes data as root/relativeFolder/fileName, creating missing folders. Every
    // "/" piece of relativeFolder and fileName must be a plain name, or nothing is
    // touched; replaces an existing file only once the new one is completely
    // written. An empty block writes nothing and succeeds.
    bool writeFile (const juce::String& relativeFolder, const juce::String& fileName, const juce::MemoryBlock& data) const;

    // Replaces target's content with data, or leaves the old file as it was
    // and returns false; juce::File::replaceWithData ignores short writes.
    static bool replaceFile (const juce::File& target, const void* data, size_t size);

    // The root this process uses: RUMLO_CONTENT_DIR when set, else the machine-wide one.
    static juce::File locateRoot (const juce::String& productName);

    // True for a name that can only mean one entry directly inside a folder: not
    // empty, ".", "..", nor starting with "~" (a home folder to JUCE), holding
    // no separator or control character (nor, on Windows, a drive colon), and
    // short enough for the file system (maximumNameBytes).
    static bool isPlainName (const juce::String& piece);

    // The longest file name, in UTF-8 bytes, that every file system we run on
    // takes (255 bytes on Linux; 255 UTF-16 units, never more bytes, elsewhere).
    static constexpr int maximumNameBytes = 255;

private:
    static bool findIn (const juce::File& location, const juce::String& name, juce::File& result);

    // folder / each "/" piece of relativePath, joined as text: never a path that
    // JUCE would read as absolute. Empty when a piece is not a plain name.
    static std::optional<juce::File> childPath (const juce::File& folder, const juce::String& relativePath);

    const char* appGroupId;
    juce::File root;
    juce::File primaryLocation;
    juce::File secondaryLocation;
    juce::String productName;

    JUCE_DECLARE_NON_COPYABLE (MVContentFolder)
};
