/*
 * Keeps the preset lists and the selected preset in step with the content folder. rescanAll builds
 * one category per factory sub-folder and then the user category, and rescanCategory refills one
 * category with only those files that read and validate as presets. Each method that reads or
 * changes the lists or the current record holds the one lock, and calls made inside it either use
 * the Locked helpers or re-enter the lock, which juce::CriticalSection allows. The current record
 * is a copy: rescans refresh it by name, while selection, save and delete replace it or mark it
 * not valid.
 */
#include "presets/PresetLibrary.h"

#include "engine/state/StateChunk.h"

namespace
{
// Listings come sorted without regard to case; names equal but for case keep a
// fixed order between themselves.
void sortByPath (juce::Array<juce::File>& files)
{
    // Example: "b", "a" and "A" tie on "a" and "A" when case is ignored, and the exact comparison
    // then puts "A" first, giving "A", "a", "b".
    std::stable_sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        const auto& left = a.getFullPathName();
        const auto& right = b.getFullPathName();
        if (const auto order = left.compareIgnoreCase (right); order != 0)
            return order < 0;
        return left.compare (right) < 0;
    });
}
} // namespace

// The scan runs at construction, so the lists are filled before the first lookup.
PresetLibrary::PresetLibrary() : contentFolder ("Rumlo", rumloAppGroupId)
{
    rescanAll();
}

void PresetLibrary::rescanAll()
{
    const juce::ScopedLock sl (lock);
    // Marking current not valid before the scan stops rescanCategory from matching it by name.
    // After a full rescan nothing is selected, and the placeholder name is what displays.
    categories.clearQuick();
    current.valid = false;
    current.name = "missing preset";

    juce::File factoryFolder;
    // With no factory folder, only the user category is built, at index 0.
    if (contentFolder.findInSecondary (factoryFolderName, factoryFolder))
    {
        auto folders = contentFolder.listFolder (factoryFolder, juce::File::findDirectories, "*");
        sortByPath (folders);
        for (const auto& folder : folders)
        {
            PresetCategory category;
            category.displayName = displayNameFromFileName (folder.getFileName(), false);
            category.folderName = folder.getFileName();
            // Each category is added before its scan because rescanCategory finds it by index, and
            // its index always equals its position in the array.
            category.index = categories.size();
            categories.add (category);
            rescanCategory (category.index);
        }
    }

    // The user category is appended after every factory one, whether or not a factory folder was
    // found.
    PresetCategory user;
    user.isUserCategory = true;
    user.displayName = userFolderName;
    user.folderName = userFolderName;
    user.index = categories.size();
    categories.add (user);
    rescanCategory (user.index);
}

bool PresetLibrary::rescanCategory (int categoryIndex)
{
    const juce::ScopedLock sl (lock);
    // An out-of-range index or a missing folder returns false and leaves the old list as it was,
    // because the list is cleared only after these checks.
    if (! juce::isPositiveAndBelow (categoryIndex, categories.size()))
        return false;

    auto& category = categories.getReference (categoryIndex);
    juce::File folder;
    // User presets come from the primary location. Factory ones come from "Factory
    // Presets/<folder>" in the secondary one.
    const auto found = category.isUserCategory
                           ? contentFolder.findInPrimary (category.folderName, folder)
                           : contentFolder.findInSecondary (juce::String (factoryFolderName) + "/" + category.folderName, folder);
    if (! found || ! folder.isDirectory())
        return false;

    category.presets.clearQuick();
    auto files = contentFolder.listFolder (folder, juce::File::findFiles, juce::String ("*.") + PresetFile::extension);
    sortByPath (files);
    // Every listed file is read and validated here, so a file that fails is skipped and
    // presetIndex counts only accepted files. With files a, bad and c, the indices are 0 and 1.
    for (const auto& file : files)
    {
        if (! isValidPresetFile (file))
            continue;

        PresetInfo info;
        info.valid = true;
        info.name = displayNameFromFileName (file.getFileName(), category.isUserCategory);
        info.presetIndex = category.presets.size();
        info.categoryIndex = categoryIndex;
        info.isUserPreset = category.isUserCategory;
        info.filePath = file.getFullPathName();
        category.presets.add (info);

        // A valid current preset of this category is matched by its exact display name and
        // replaced. This refreshes its index and path after files were added or removed.
        if (current.valid && current.categoryIndex == categoryIndex && current.name == info.name)
            current = info;
    }
    return true;
}

// Example: the factory name "a_b_c.x.rumlopreset" becomes "b_c.x", the user name
// "My.Preset.rumlopreset" becomes "My.Preset", and a name without "." comes back as it is.
juce::String PresetLibrary::displayNameFromFileName (const juce::String& fileName, bool keepWhole)
{
    auto text = fileName;
    if (! keepWhole)
    {
        if (! fileName.containsChar ('_'))
            return "Unknown name";
        text = fileName.fromFirstOccurrenceOf ("_", false, false);
    }
    return text.containsChar ('.') ? text.upToLastOccurrenceOf (".", false, false) : text;
}

bool PresetLibrary::isAcceptableUserPresetName (const juce::String& name)
{
    // A leading "." would hide the file; the content folder refuses the rest.
    return name.trim().isNotEmpty() && ! name.startsWithChar ('.')
           && MVContentFolder::isPlainName (name)
           && MVContentFolder::isPlainName (name + "." + PresetFile::extension);
}

bool PresetLibrary::selectByIndex (int categoryIndex, int presetIndex)
{
    const juce::ScopedLock sl (lock);
    if (! isValidIndexLocked (categoryIndex, presetIndex))
        return false;
    current = categories.getReference (categoryIndex).presets[presetIndex];
    return true;
}

// Both names must match exactly, and the first category in list order wins. On a miss, current is
// marked not valid but keeps the requested name for display.
bool PresetLibrary::selectByName (const juce::String& categoryName, const juce::String& presetName)
{
    const juce::ScopedLock sl (lock);
    for (const auto& category : categories)
        if (category.displayName == categoryName)
            for (const auto& preset : category.presets)
                if (preset.name == presetName)
                {
                    current = preset;
                    return true;
                }

    current.valid = false;
    current.name = presetName;
    return false;
}

// Compares StateChunk::nameHash of each display name. The first match in list order is selected
// through selectByIndex, which re-enters the lock; a miss returns false and leaves current
// unchanged.
bool PresetLibrary::selectByHash (int32_t categoryNameHash, int32_t presetNameHash)
{
    const juce::ScopedLock sl (lock);
    for (const auto& category : categories)
        if (StateChunk::nameHash (category.displayName) == categoryNameHash)
            for (const auto& preset : category.presets)
                if (StateChunk::nameHash (preset.name) == presetNameHash)
                    return selectByIndex (category.index, preset.presetIndex);
    return false;
}

PresetInfo PresetLibrary::getCurrentPreset() const
{
    const juce::ScopedLock sl (lock);
    return current;
}

juce::Array<PresetCategory> PresetLibrary::getCategories() const
{
    const juce::ScopedLock sl (lock);
    return categories;
}

bool PresetLibrary::canSelectNext() const
{
    const juce::ScopedLock sl (lock);
    // False when nothing is selected, or when current is the last preset of the last non-empty
    // category.
    return current.valid && neighbourLocked (current.categoryIndex, current.presetIndex, 1).valid;
}

PresetInfo PresetLibrary::neighbour (int categoryIndex, int presetIndex, int direction) const
{
    const juce::ScopedLock sl (lock);
    return neighbourLocked (categoryIndex, presetIndex, direction);
}

PresetInfo PresetLibrary::neighbourLocked (int categoryIndex, int presetIndex, int direction) const
{
    // Only steps of exactly 1 or -1 are allowed. Any other step, or a start that is not a valid
    // index, gives an empty record that is not valid.
    if (! isValidIndexLocked (categoryIndex, presetIndex) || (direction != 1 && direction != -1))
        return {};

    int category = categoryIndex;
    int preset = presetIndex + direction;
    // Example with category sizes [3, 0, 2] going forward from (0, 2): preset 3 is out of range,
    // category 1 has no preset 0, and category 2 yields (2, 0). Going backward from (2, 0) gives
    // (0, 2) the same way.
    while (! isValidIndexLocked (category, preset))
    {
        category += direction;
        if (! juce::isPositiveAndBelow (category, categories.size()))
            return {};
        // An empty category gives preset 0 forward or -1 backward, both out of range, so the loop
        // moves on to the next category.
        preset = direction > 0 ? 0 : categories.getReference (category).presets.size() - 1;
    }
    return categories.getReference (category).presets.getReference (preset);
}

PresetInfo PresetLibrary::errorRecord()
{
    PresetInfo info;
    info.name = "error";
    return info;
}

PresetInfo PresetLibrary::selectNext()
{
    const juce::ScopedLock sl (lock);
    // The neighbour is found first; when current is not valid, that result is thrown away and
    // current stays unchanged.
    const auto next = neighbourLocked (current.categoryIndex, current.presetIndex, 1);
    if (! current.valid || ! next.valid)
        return errorRecord();
    current = next;
    return current;
}

PresetInfo PresetLibrary::selectPrevious()
{
    const juce::ScopedLock sl (lock);
    const auto previous = neighbourLocked (current.categoryIndex, current.presetIndex, -1);
    if (! current.valid || ! previous.valid)
        return errorRecord();
    current = previous;
    return current;
}

int PresetLibrary::getUserCategoryIndex() const
{
    const juce::ScopedLock sl (lock);
    for (const auto& category : categories)
        if (category.isUserCategory)
            return category.index;
    return -1;
}

PresetInfo PresetLibrary::findPresetByName (const juce::String& name, int categoryIndex) const
{
    const juce::ScopedLock sl (lock);
    return findPresetByNameLocked (name, categoryIndex);
}

PresetInfo PresetLibrary::findPresetByNameLocked (const juce::String& name, int categoryIndex) const
{
    // Matching ignores case and returns the first match in file order. An out-of-range category
    // gives an empty record.
    if (juce::isPositiveAndBelow (categoryIndex, categories.size()))
        for (const auto& preset : categories.getReference (categoryIndex).presets)
            if (preset.name.compareIgnoreCase (name) == 0)
                return preset;
    return {};
}

bool PresetLibrary::isValidIndex (int categoryIndex, int presetIndex) const
{
    const juce::ScopedLock sl (lock);
    return isValidIndexLocked (categoryIndex, presetIndex);
}

bool PresetLibrary::isValidIndexLocked (int categoryIndex, int presetIndex) const
{
    // The && stops the second test from running with a bad category index.
    return juce::isPositiveAndBelow (categoryIndex, categories.size())
           && juce::isPositiveAndBelow (presetIndex, categories.getReference (categoryIndex).presets.size());
}

//==============================================================================
std::unique_ptr<juce::MemoryBlock> PresetLibrary::loadChecked (const juce::String& path) const
{
    // Oversized files are refused before they are read.
    if (juce::File (path).getSize() > PresetFile::maximumSize)
        return nullptr;

    std::unique_ptr<juce::MemoryBlock> data { contentFolder.loadFile (path) };
    if (data == nullptr)
        return nullptr;
    // A file counts as a preset only when a state can be extracted from it. The raw block is
    // dropped and the extracted state is returned.
    return validatePresetData (data->getData(), (int) data->getSize());
}

std::unique_ptr<juce::MemoryBlock> PresetLibrary::readPresetFile (int categoryIndex, int presetIndex) const
{
    juce::String path;
    {
        // Only the path is copied under the lock, and the disk read happens after the lock is
        // released, so a slow read doesn't hold up other callers.
        const juce::ScopedLock sl (lock);
        if (! isValidIndexLocked (categoryIndex, presetIndex))
            return nullptr;
        path = categories.getReference (categoryIndex).presets.getReference (presetIndex).filePath;
    }
    if (juce::File (path).getSize() > PresetFile::maximumSize)
        return nullptr;
    // Raw file bytes with no validation; loadPresetData adds that step.
    std::unique_ptr<juce::MemoryBlock> data { contentFolder.loadFile (path) };
    return data;
}

std::unique_ptr<juce::MemoryBlock> PresetLibrary::loadPresetData (int categoryIndex, int presetIndex) const
{
    const auto data = readPresetFile (categoryIndex, presetIndex);
    if (data == nullptr)
        return nullptr;
    return validatePresetData (data->getData(), (int) data->getSize());
}

bool PresetLibrary::isValidPresetFile (const juce::File& file) const
{
    return loadChecked (file.getFullPathName()) != nullptr;
}

std::unique_ptr<juce::MemoryBlock> PresetLibrary::validatePresetData (const void* data, int size) const
{
    // Null or empty input is refused before parsing. An expectedStateSize of -1 accepts a state of
    // any size.
    if (data == nullptr || size <= 0)
        return nullptr;
    auto state = PresetFile::extractState (data, (size_t) size, expectedStateSize);
    if (! state)
        return nullptr;
    return std::make_unique<juce::MemoryBlock> (std::move (*state));
}

void PresetLibrary::addFileHeader (juce::MemoryBlock& block) const
{
    PresetFile::addHeader (block);
}

bool PresetLibrary::savePreset (juce::MemoryBlock& block, const juce::String& name, int categoryIndex)
{
    const juce::ScopedLock sl (lock);
    // Only the user category can be written, and only under a name that isAcceptableUserPresetName
    // allows.
    if (! juce::isPositiveAndBelow (categoryIndex, categories.size())
        || ! categories.getReference (categoryIndex).isUserCategory || ! isAcceptableUserPresetName (name))
        return false;

    // The header goes into the caller's own block, so that block is changed even when the write
    // then fails.
    addFileHeader (block);
    // The content folder writes a temporary file and moves it over the old one,
    // so a failed write keeps the old preset.
    if (! contentFolder.writeFile (userFolderName, name + "." + PresetFile::extension, block))
        return false;

    // The rescan lists the new file and, if the saved preset was already current, refreshes
    // current.
    rescanCategory (categoryIndex);

    const auto kept = current;
    // Current is cleared so that only the search decides. An exact name match is tried first, then
    // a case-insensitive one for a listed name that differs from the typed one only in case.
    current = {};
    for (const auto& preset : categories.getReference (categoryIndex).presets)
        if (preset.name == name)
        {
            current = preset;
            break;
        }
    if (! current.valid)
        current = findPresetByNameLocked (name, categoryIndex);
    if (current.valid)
        return true;

    // If the written file isn't listed, for instance because it failed validation, the earlier
    // selection comes back and false is returned, though the file is on disk.
    current = kept;
    return false;
}

bool PresetLibrary::deletePreset (int categoryIndex, int presetIndex)
{
    const juce::ScopedLock sl (lock);
    if (! juce::isPositiveAndBelow (categoryIndex, categories.size())
        || ! categories.getReference (categoryIndex).isUserCategory || ! isValidIndexLocked (categoryIndex, presetIndex))
        return false;

    const juce::File file (categories.getReference (categoryIndex).presets.getReference (presetIndex).filePath);
    // Both a failed delete and a file still present afterwards count as failure; the lists and
    // current are then unchanged.
    if (! file.deleteFile() || file.exists())
        return false;

    // Only the deleted preset loses the selection. Another current preset in this category is
    // re-indexed by name during the rescan: deleting index 1 moves a current preset at index 2 to
    // 1.
    if (current.categoryIndex == categoryIndex && current.presetIndex == presetIndex)
        current.valid = false;
    rescanCategory (categoryIndex);
    return true;
}

void PresetLibrary::setCurrentName (const juce::String& fileName)
{
    const juce::ScopedLock sl (lock);
    current.valid = false;
    // Only the extension is removed, with no prefix stripped. Because the record is not valid,
    // next and previous refuse to step until a real selection is made.
    current.name = displayNameFromFileName (fileName, true);
}

juce::String PresetLibrary::getPresetName (int categoryIndex, int presetIndex) const
{
    const juce::ScopedLock sl (lock);
    if (! isValidIndexLocked (categoryIndex, presetIndex))
        return {};
    return categories.getReference (categoryIndex).presets.getReference (presetIndex).name;
}

bool PresetLibrary::userPresetFileExists (const juce::String& name) const
{
    juce::File folder;
    // Checks the disk, not the lists. A name that fails the rule is reported as absent without
    // touching the disk.
    if (! isAcceptableUserPresetName (name) || ! contentFolder.findInPrimary (userFolderName, folder))
        return false;
    return folder.getChildFile (name + "." + PresetFile::extension).exists();
}

void PresetLibrary::invalidateCurrent()
{
    const juce::ScopedLock sl (lock);
    current.valid = false;
}
