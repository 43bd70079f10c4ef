#pragma once

#include "engine/patterns/PatternTypes.h"

// The texts of the instrument lists, by InstrumentType.
extern const char* const instrumentLabels[numInstruments];
