/*
 * Locates the content root once, at construction: a RUMLO_CONTENT_DIR path resolved against the
 * working directory, or else common application data / "Morvalden" / product name. Names are then
 * resolved against that root to find, load, list and write files. Every relative name passes
 * through childPath, which splits it on "/" and accepts only plain pieces, so neither a lookup nor
 * a write can climb out of the root. A write goes to a temporary sibling file that is then moved
 * over the target.
 */
#include "engine/samples/MVContentFolder.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

// Members are initialised in declaration order, and root is declared before both locations, so
// each location copies the root that has already been located.
MVContentFolder::MVContentFolder (const juce::String& productNameToUse, const char* appGroupIdToUse)
    : appGroupId (appGroupIdToUse),
      root (locateRoot (productNameToUse)),
      primaryLocation (root),
      secondaryLocation (root),
      productName (productNameToUse)
{
}

MVContentFolder::~MVContentFolder() = default;

namespace
{
// A path JUCE takes as it is: not one it would expand from "~".
bool isAbsolute (const juce::String& path)
{
    // For example, "~/x" counts as relative here, so it is joined piece by piece and its "~" piece
    // is then refused.
    return juce::File::isAbsolutePath (path) && ! path.startsWithChar ('~');
}
} // namespace

juce::File MVContentFolder::locateRoot (const juce::String& productName)
{
    // An empty value is treated as if the variable were unset.
    if (const char* override = std::getenv ("RUMLO_CONTENT_DIR"); override != nullptr && *override != 0)
    {
        const auto path = juce::String (juce::CharPointer_UTF8 (override));
        // getChildFile keeps an absolute path and resolves a relative one, so "content" becomes
        // the working directory + "/content".
        const auto root = juce::File::getCurrentWorkingDirectory().getChildFile (path);
        // "~name" of no known user stays relative in JUCE: take it literally instead.
        if (isAbsolute (root.getFullPathName()))
            return root;
        // Plain text joining, so "~nobody/x" becomes the working directory + "/~nobody/x".
        return juce::File (juce::File::addTrailingSeparator (juce::File::getCurrentWorkingDirectory().getFullPathName()) + path);
    }

    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory)
        .getChildFile ("Morvalden")
        .getChildFile (productName);
}

juce::File MVContentFolder::getRootFolder() const
{
    // Both locations are copies of root, so this returns the root itself.
    return secondaryLocation;
}

bool MVContentFolder::findIn (const juce::File& location, const juce::String& name, juce::File& result)
{
    // An absolute name ignores location; a "~" name is not treated as absolute, so it goes through
    // childPath and is refused there.
    if (isAbsolute (name))
        result = juce::File (name);
    else if (const auto child = childPath (location, name))
        result = *child;
    else
        return false;
    // exists() is true for a folder as well as for a file, so callers that need a file must check
    // for that themselves.
    return result.getFullPathName().isNotEmpty() && result.exists();
}

bool MVContentFolder::findInPrimary (const juce::String& name, juce::File& result) const
{
    return findIn (primaryLocation, name, result);
}

bool MVContentFolder::findInSecondary (const juce::String& name, juce::File& result) const
{
    return findIn (secondaryLocation, name, result);
}

std::unique_ptr<juce::MemoryBlock> MVContentFolder::loadFile (const juce::String& name) const
{
    juce::File file;
    // A folder is found but cannot be loaded as data, so it counts as missing.
    if (! findInPrimary (name, file) || file.isDirectory())
        return nullptr;

    auto block = std::make_unique<juce::MemoryBlock>();
    if (! file.loadFileAsData (*block))
        return nullptr;
    return block;
}

juce::Array<juce::File> MVContentFolder::listFolder (const juce::File& folder, int what, const juce::String& wildcard) const
{
    if (! folder.isDirectory())
        return {};

    auto entries = folder.findChildFiles (what, false, wildcard);
    // Names that differ only in case compare equal here, so the stable sort keeps findChildFiles'
    // order between them.
    std::stable_sort (entries.begin(), entries.end(), [] (const juce::File& a, const juce::File& b) {
        return a.getFullPathName().toUpperCase().compare (b.getFullPathName().toUpperCase()) < 0;
    });
    return entries;
}

bool MVContentFolder::isPlainName (const juce::String& piece)
{
    if (piece.isEmpty() || piece == "." || piece == ".." || piece.startsWithChar ('~') || piece.containsAnyOf ("/\\")
        || (int) piece.getNumBytesAsUTF8() > maximumNameBytes)
        return false;
#if JUCE_WINDOWS
    if (piece.containsChar (':'))
        return false;
#endif
    // This walks whole code points, so only the ASCII control characters and DEL are matched here.
    for (auto p = piece.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p < 0x20 || *p == 0x7f)
            return false;
    return true;
}

std::optional<juce::File> MVContentFolder::childPath (const juce::File& folder, const juce::String& relativePath)
{
    juce::StringArray pieces;
    pieces.addTokens (relativePath, "/", "");

    // With no pieces, for example an empty relativePath, the result is the folder itself.
    auto path = folder.getFullPathName();
    for (const auto& piece : pieces)
    {
        if (! isPlainName (piece))
            return std::nullopt;
        // Joined as text rather than through getChildFile, so no piece can be read as an absolute
        // path or a home folder.
        path = juce::File::addTrailingSeparator (path) + piece;
    }
    return juce::File (path);
}

bool MVContentFolder::writeFile (const juce::String& relativeFolder, const juce::String& fileName, const juce::MemoryBlock& data) const
{
    // Every piece is checked and the whole target placed inside the content
    // folder before anything on disk is touched.
    const auto folder = childPath (primaryLocation, relativeFolder);
    // Writes are refused unless the root is absolute.
    if (! folder || ! isPlainName (fileName) || ! isAbsolute (primaryLocation.getFullPathName()))
        return false;
    const auto target = juce::File (juce::File::addTrailingSeparator (folder->getFullPathName()) + fileName);
    // A second containment check on the final path, made before any folder is created.
    if (! target.isAChildOf (primaryLocation))
        return false;

    juce::StringArray pieces;
    pieces.addTokens (relativeFolder, "/", "");
    // Folders are created one piece at a time, from the root downwards, and only those that are
    // missing.
    auto current = primaryLocation;
    for (const auto& piece : pieces)
    {
        current = juce::File (juce::File::addTrailingSeparator (current.getFullPathName()) + piece);
        // A file standing where a folder is needed stops the write; folders already created on the
        // way are left in place.
        if (current.exists() && ! current.isDirectory())
        {
            std::cout << "Invalid path (pathname is file)" << std::endl;
            return false;
        }
        if (! current.exists())
            current.createDirectory();
    }

    // An existing folder at the target is never replaced.
    if (target.isDirectory())
        return false;

    // The folders are still created, but an existing target file is left unchanged.
    if (data.isEmpty())
        return true;

    return replaceFile (target, data.getData(), data.getSize());
}

bool MVContentFolder::replaceFile (const juce::File& target, const void* data, size_t size)
{
    // Written beside the target and moved over it, so a failed write keeps the
    // old file. The temporary file's short hidden name is its own: one made from
    // the target's name would not fit where the target's name only just does.
    const juce::TemporaryFile temporary (
        target, target.getSiblingFile (".rumlo-" + juce::Uuid().toString().substring (0, 16) + ".tmp"));
    {
        // Unbuffered, so a short write shows in write()'s result.
        juce::FileOutputStream out (temporary.getFile(), 0);
        // With a size of 0 nothing is written and the temporary file stays empty.
        if (out.failedToOpen() || (size > 0 && ! out.write (data, size)))
            return false;
        // Any error that the flush reports is caught by the status check that follows.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    // On every early return the target is untouched, and the TemporaryFile destructor deletes the
    // partly written file.
    return temporary.overwriteTargetFileWithTemporary();
}
