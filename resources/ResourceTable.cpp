/*
 * Looks up embedded data by name, zeroing the size first, so a null name yields nullptr.
 */
#include "resources/ResourceTable.h"

#include "BinaryData.h"

const char* findResource (const char* resourceName, int& sizeInBytes)
{
    sizeInBytes = 0;
    if (resourceName == nullptr)
        return nullptr;

    return BinaryData::getNamedResource (resourceName, sizeInBytes);
}
