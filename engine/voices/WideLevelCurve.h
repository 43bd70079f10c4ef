#pragma once

// The sampler voice's level curve eight positions at a time where the processor has
// AVX2: lane for lane the arithmetic of the four-lane curve (the same log and exp,
// the same operations in the same order, no fused multiply-adds), so the same values.
namespace WideLevelCurve
{
// Whether this processor runs the eight-lane curve.
bool isAvailable() noexcept;

// levels[k] = shape (positions[k])^exponent for k < count, count a multiple of eight;
// the shape rises as position * rising up to the peak and falls as
// 1 - (position - peak) * falling after it.
void compute (const float* positions, float* levels, int count, float peak, float rising, float falling,
              float exponent) noexcept;
} // namespace WideLevelCurve
