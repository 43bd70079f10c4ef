#include "resources/ResourceTable.h"

// For test programs built without the embedded files: every lookup finds
// nothing, so widgets draw without their pictures and texts use JUCE's font.
const char* findResource (const char*, int& sizeInBytes)
{
    sizeInBytes = 0;
    return nullptr;
}
