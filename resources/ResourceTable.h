#pragma once

// The files embedded in the plug-in, looked up by resource name: the source
// file name with dots and spaces turned into underscores ("RubikRegular_ttf").
// A name the table doesn't hold yields nullptr and size 0.
const char* findResource (const char* resourceName, int& sizeInBytes);
