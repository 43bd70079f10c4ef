#pragma once

#include <atomic>
#include <cstdint>

// Marsaglia's xorshift128. The engine has one instance for the whole process,
// shared by every slot and plug-in instance and never reseeded in use. The
// words are relaxed atomics so that audio threads of several instances may
// share it without a data race; each thread still sees a plain xorshift stream.
class XorShift128
{
public:
    static constexpr uint32_t seedX = 123456789u;
    static constexpr uint32_t seedY = 362436069u;
    static constexpr uint32_t seedZ = 521288629u;
    static constexpr uint32_t seedW = 88675123u;

    struct Words
    {
        uint32_t x, y, z, w;
    };

    constexpr XorShift128() noexcept = default;

    // Advances one step and returns the new w.
    uint32_t next() noexcept;

    Words getWords() const noexcept;
    void setWords (Words words) noexcept;

private:
    std::atomic<uint32_t> x { seedX }, y { seedY }, z { seedZ }, w { seedW };
};

// The engine's one pseudo-random source.
extern XorShift128 randomState;

// Advances `randomState` by one step and maps it to -1..1.
float bipolarRandom() noexcept;
