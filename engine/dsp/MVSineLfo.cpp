/*
 * Builds one sine table in 0..1 that every MVSineLfo shares through a pointer to its data.
 */
#include "engine/dsp/MVSineLfo.h"

#include <vector>

namespace
{
const float* sineTable()
{
    // A function-local static, filled on the first call only and kept until the process exits.
    static const std::vector<float> table = []
    {
        std::vector<float> entries ((size_t) MVSineLfo::tableSize + 1);
        for (int i = 0; i < MVSineLfo::tableSize; ++i)
            entries[(size_t) i] = 0.5f * sinf ((float) i * 1.5258789e-05f * 6.2831855f) + 0.5f;
        entries.back() = entries.front();
        return entries;
    }();
    return table.data();
}
} // namespace

MVSineLfo::MVSineLfo() : table (sineTable()) {}
