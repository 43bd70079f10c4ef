#include "engine/samples/MVContentFolder.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

MVContentFolder::MVContentFolder (const juce::String& productNameToUse, const char* appGroupIdToUse)
    : appGroupId (appGroupIdToUse),
      root (locateRoot (productNameToUse)),
      primaryLocation (root),
      secondaryLocation (root),
      productName (productNameToUse)
{
}

MVContentFolder::~MVContentFolder() = default;

juce::File MVContentFolder::locateRoot (const juce::String& productName)
{
    if (const char* override = std::getenv ("RUMLO_CONTENT_DIR"); override != nullptr && *override != 0)
        return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (juce::CharPointer_UTF8 (override)));

    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory)
        .getChildFile ("Morvalden")
        .getChildFile (productName);
}

juce::File MVContentFolder::getRootFolder() const
{
    return secondaryLocation;
}

bool MVContentFolder::findIn (const juce::File& location, const juce::String& name, juce::File& result)
{
    result = location.getChildFile (name);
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
    std::stable_sort (entries.begin(), entries.end(), [] (const juce::File& a, const juce::File& b) {
        return a.getFullPathName().toUpperCase().compare (b.getFullPathName().toUpperCase()) < 0;
    });
    return entries;
}

bool MVContentFolder::isPlainName (const juce::String& piece)
{
    return piece.isNotEmpty() && piece != "." && piece != ".." && ! piece.containsAnyOf ("/\\")
           && ! piece.containsChar (0);
}

bool MVContentFolder::writeFile (const juce::String& relativeFolder, const juce::String& fileName, const juce::MemoryBlock& data) const
{
    juce::StringArray pieces;
    pieces.addTokens (relativeFolder, "/", "");

    // Every piece must name one folder below the current one, so nothing can
    // climb out of the content folder or start over at an absolute path.
    for (const auto& piece : pieces)
        if (! isPlainName (piece))
            return false;
    if (! isPlainName (fileName))
        return false;

    auto folder = primaryLocation;
    for (const auto& piece : pieces)
    {
        folder = folder.getChildFile (piece);
        if (folder.exists() && ! folder.isDirectory())
        {
            std::cout << "Invalid path (pathname is file)" << std::endl;
            return false;
        }
        if (! folder.exists())
            folder.createDirectory();
    }

    const auto target = folder.getChildFile (fileName);
    if (! target.isAChildOf (primaryLocation) || target.isDirectory())
        return false;

    if (data.isEmpty())
        return true;

    return replaceFile (target, data.getData(), data.getSize());
}

bool MVContentFolder::replaceFile (const juce::File& target, const void* data, size_t size)
{
    // Written beside the target and moved over it, so a failed write keeps the old file.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    {
        // Unbuffered, so a short write shows in write()'s result.
        juce::FileOutputStream out (temporary.getFile(), 0);
        if (out.failedToOpen() || (size > 0 && ! out.write (data, size)))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}
