/*
 * Display names of the instruments, indexed by instrument number.
 */
#include "ui/pattern/InstrumentLabels.h"

const char* const instrumentLabels[numInstruments] = {
    "Egg", "Shaker", "Caxixi", "Tambourine", "Single Shot", "Ghungroos", "Calabash", "Seeds",
};
