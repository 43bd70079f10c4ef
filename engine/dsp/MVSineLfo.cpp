#include "engine/dsp/MVSineLfo.h"

MVSineLfo::MVSineLfo() : table (new Vec4[tableSize])
{
    for (int i = 0; i < tableSize; ++i)
        table[(size_t) i] = splat (0.5f * sinf ((float) i * 1.5258789e-05f * 6.2831855f) + 0.5f);
}
