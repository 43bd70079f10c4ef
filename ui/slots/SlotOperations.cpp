/*
 * Applies slot files from embedded resources or files the user picks to the processor, and then
 * tells the pages. Everything goes through applySlot, which changes nothing further if the
 * processor rejects the file. Save and load go through the owned file chooser, whose callbacks run
 * when the user answers. A reset or a factory choice also records or clears the slot's factory row
 * and column.
 */
#include "ui/slots/SlotOperations.h"

#include "engine/state/FactoryPatternLibrary.h"
#include "plugin/RumloAudioProcessor.h"
#include "resources/ResourceTable.h"
#include "ui/pattern/MVPopupFactoryList.h"
#include "ui/slots/SlotPages.h"

namespace
{
constexpr const char* emptySlotResource = "basic_empty_rumloslot";

bool isSlot (int slot) noexcept { return juce::isPositiveAndBelow (slot, numSlots); }
} // namespace

SlotOperations::SlotOperations (RumloAudioProcessor& processorToUse, SlotPages& pagesToShow)
    : processor (processorToUse), pages (pagesToShow), chooser (std::make_unique<OwnedFileChooser>())
{
}

SlotOperations::~SlotOperations() = default;

// Later save and load calls use a chooser built on this dialog.
void SlotOperations::useDialog (std::unique_ptr<OwnedFileChooser::Dialog> dialog)
{
    chooser = std::make_unique<OwnedFileChooser> (std::move (dialog));
}

bool SlotOperations::applySlotData (int slot, const void* data, size_t size, bool reset)
{
    const auto slotFile = SlotFile::read (data, size);
    // A buffer that does not parse returns false without touching the processor.
    return slotFile.has_value() && applySlot (slot, *slotFile, reset);
}

bool SlotOperations::applySlot (int slot, const SlotFile& slotFile, bool reset)
{
    if (! processor.applySlot (slot, slotFile))
        return false;

    if (reset)
    {
        // Clearing both to -1 marks the slot as holding no factory pattern.
        processor.factoryPatternColumn[(size_t) slot] = -1;
        processor.factoryPatternRow[(size_t) slot] = -1;
    }
    pages.showAppliedSlot (slot, reset);
    return true;
}

void SlotOperations::saveSlot (int slot)
{
    if (! isSlot (slot))
        return;

    // What the slot holds now is what gets saved, whenever the user answers.
    const auto slotFile = processor.captureSlot (slot);
    // The lambda holds its own copy of the captured file, so later edits to the slot do not change
    // what is written.
    chooser->chooseFileToSave ("Save Slot", SlotFile::fileExtension,
                               [slotFile] (const juce::File& chosen) { slotFile.writeFile (chosen); });
}

void SlotOperations::loadSlot (int slot)
{
    if (! isSlot (slot))
        return;

    // The loaded file keeps any stored factory choice, because reset is false.
    chooser->chooseFileToOpen ("Load Slot", SlotFile::fileExtension, [this, slot] (const juce::File& chosen) {
        if (const auto slotFile = SlotFile::readFile (chosen))
            applySlot (slot, *slotFile, false);
    });
}

void SlotOperations::resetSlot (int slot)
{
    int size = 0;
    // findResource fills size. A missing or empty resource leaves the slot as it is.
    const char* data = findResource (emptySlotResource, size);
    if (data != nullptr && size > 0)
        applySlotData (slot, data, (size_t) size, true);
}

void SlotOperations::factoryPatternChosen (int slot, int category, int entry, MVPopupFactoryList& otherBrowser)
{
    const char* resource = FactoryPatternLibrary::resourceName (category, entry);
    // The resource is looked up first, but both checks must pass before anything changes.
    if (! isSlot (slot) || resource == nullptr)
        return;

    // The category is stored as the row and the entry as the column, and the other browser is
    // marked with the same pair.
    processor.factoryPatternRow[(size_t) slot] = category;
    processor.factoryPatternColumn[(size_t) slot] = entry;
    otherBrowser.select (category, entry, true);

    int size = 0;
    const char* data = findResource (resource, size);
    // Reset is false here so that the factory choice stored above survives the apply.
    if (data != nullptr && size > 0)
        applySlotData (slot, data, (size_t) size, false);
}
