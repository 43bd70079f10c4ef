/*
 * Defines the process-wide generator and steps it with relaxed loads and stores of its four words.
 * bipolarRandom maps each new w to a float in -1..1.
 */
#include "engine/patterns/XorShift128.h"

XorShift128 randomState;

uint32_t XorShift128::next() noexcept
{
    constexpr auto relaxed = std::memory_order_relaxed;
    const uint32_t oldX = x.load (relaxed);
    const uint32_t t = oldX ^ (oldX << 11);
    x.store (y.load (relaxed), relaxed);
    y.store (z.load (relaxed), relaxed);
    const uint32_t oldW = w.load (relaxed);
    z.store (oldW, relaxed);
    const uint32_t newW = oldW ^ (oldW >> 19) ^ t ^ (t >> 8);
    w.store (newW, relaxed);
    return newW;
}

XorShift128::Words XorShift128::getWords() const noexcept
{
    constexpr auto relaxed = std::memory_order_relaxed;
    return { x.load (relaxed), y.load (relaxed), z.load (relaxed), w.load (relaxed) };
}

void XorShift128::setWords (Words words) noexcept
{
    constexpr auto relaxed = std::memory_order_relaxed;
    x.store (words.x, relaxed);
    y.store (words.y, relaxed);
    z.store (words.z, relaxed);
    w.store (words.w, relaxed);
}

float bipolarRandom() noexcept
{
    const uint32_t w = randomState.next();
    // Only the low 24 bits are used, scaled over 0..16777215: 0 gives -1 and 0xFFFFFF gives 1.
    return (float) (w & 0xFFFFFFu) * 2.0f / 16777215.0f - 1.0f;
}
