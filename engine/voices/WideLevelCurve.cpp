/*
 * Evaluates the sampler's level curve eight positions at a time with AVX2, on x86 GCC or Clang
 * builds that use the SSE2 Vec4. On every other build it reduces to stubs that report the curve as
 * unavailable. Each position goes through shapeAt, a rising or falling line around the peak, and
 * then through exp (exponent * log (shape)). Lanes whose shape isn't positive and finite are
 * redone with pow. The AVX2 code is compiled per function by a target attribute, so callers check
 * isAvailable, which a CPU query sets once at static initialisation, before calling compute.
 */
#include "engine/voices/WideLevelCurve.h"

#include "engine/dsp/Vec4.h"

#include <cmath>
#include <limits>

#if RUMLO_VEC4_SSE2 && (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
 #define RUMLO_WIDE_LEVEL_CURVE 1
 #include <immintrin.h>
#else
 #define RUMLO_WIDE_LEVEL_CURVE 0
#endif

#if RUMLO_WIDE_LEVEL_CURVE
 // Put on every function that uses 256-bit intrinsics, so the rest of the file needn't be built
 // for AVX2.
 #define RUMLO_WIDE __attribute__ ((target ("avx2")))

namespace
{
RUMLO_WIDE inline __m256 splat8 (float x) noexcept { return _mm256_set1_ps (x); }
RUMLO_WIDE inline __m256 add (__m256 a, __m256 b) noexcept { return _mm256_add_ps (a, b); }
RUMLO_WIDE inline __m256 sub (__m256 a, __m256 b) noexcept { return _mm256_sub_ps (a, b); }
RUMLO_WIDE inline __m256 mul (__m256 a, __m256 b) noexcept { return _mm256_mul_ps (a, b); }
RUMLO_WIDE inline __m256 less (__m256 a, __m256 b) noexcept { return _mm256_cmp_ps (a, b, _CMP_LT_OQ); }
RUMLO_WIDE inline __m256 lessOrEqual (__m256 a, __m256 b) noexcept { return _mm256_cmp_ps (a, b, _CMP_LE_OQ); }

// As log4 in Vec4.h, lane for lane.
RUMLO_WIDE inline __m256 log8 (__m256 x) noexcept
{
    const __m256 one = splat8 (1.0f);
    const __m256 invalid = lessOrEqual (x, splat8 (0.0f));

    // Zero and negative inputs are raised to the smallest normal float so the bit operations below
    // stay valid; the invalid mask makes those lanes NaN at the end.
    x = _mm256_max_ps (x, splat8 (1.1754944e-38f));
    // Shifts out the biased exponent, then replaces the exponent bits with those of 0.5, which
    // puts the mantissa in [0.5, 1).
    const __m256i biased = _mm256_srli_epi32 (_mm256_castps_si256 (x), 23);
    x = _mm256_castsi256_ps (_mm256_and_si256 (_mm256_castps_si256 (x), _mm256_set1_epi32 (~0x7f800000)));
    x = _mm256_or_ps (x, splat8 (0.5f));

    // e is the unbiased exponent plus one, to match the mantissa in [0.5, 1).
    __m256 e = add (_mm256_cvtepi32_ps (_mm256_sub_epi32 (biased, _mm256_set1_epi32 (0x7f))), one);
    // Below the threshold the mantissa becomes 2x - 1 and e drops by one; otherwise it becomes x -
    // 1. Either way the polynomial's argument stays near zero.
    const __m256 small = less (x, splat8 (0.70710678f));
    const __m256 extra = _mm256_and_ps (x, small);
    x = sub (x, one);
    e = sub (e, _mm256_and_ps (one, small));
    x = add (x, extra);

    const __m256 z = mul (x, x);
    // Horner evaluation of the polynomial in x, then multiplied by x and by x squared.
    __m256 y = splat8 (7.0376836e-2f);
    y = add (mul (y, x), splat8 (-1.1514610e-1f));
    y = add (mul (y, x), splat8 (1.1676999e-1f));
    y = add (mul (y, x), splat8 (-1.2420141e-1f));
    y = add (mul (y, x), splat8 (1.4249323e-1f));
    y = add (mul (y, x), splat8 (-1.6668058e-1f));
    y = add (mul (y, x), splat8 (2.0000715e-1f));
    y = add (mul (y, x), splat8 (-2.4999994e-1f));
    y = add (mul (y, x), splat8 (3.3333331e-1f));
    y = mul (y, x);
    y = mul (y, z);

    // The exponent's share goes in as two products, the smaller one added before the larger.
    y = add (y, mul (e, splat8 (-2.1219444e-4f)));
    y = sub (y, mul (z, splat8 (0.5f)));
    x = add (x, y);
    x = add (x, mul (e, splat8 (0.69335938f)));
    return _mm256_or_ps (x, invalid);
}

// As exp4 in Vec4.h, lane for lane.
RUMLO_WIDE inline __m256 exp8 (__m256 x) noexcept
{
    const __m256 one = splat8 (1.0f);
    // Clamped symmetrically, so the power of two built at the end stays within float exponents.
    x = _mm256_min_ps (x, splat8 (88.376259f));
    x = _mm256_max_ps (x, splat8 (-88.376259f));

    // fx is floored: truncation rounds toward zero, so a negative value that truncated upward
    // loses one. For example, -2.3 truncates to -2, which is larger, so fx becomes -3.
    __m256 fx = add (mul (x, splat8 (1.4426950f)), splat8 (0.5f));
    const __m256 truncated = _mm256_cvtepi32_ps (_mm256_cvttps_epi32 (fx));
    const __m256 tooLarge = _mm256_and_ps (less (fx, truncated), one);
    fx = sub (truncated, tooLarge);

    // Subtracts fx times the same two constants as in log8, leaving a small remainder for the
    // polynomial.
    x = sub (x, mul (fx, splat8 (0.69335938f)));
    x = sub (x, mul (fx, splat8 (-2.1219444e-4f)));
    const __m256 z = mul (x, x);

    __m256 y = splat8 (1.9875691e-4f);
    y = add (mul (y, x), splat8 (1.3982000e-3f));
    y = add (mul (y, x), splat8 (8.3334519e-3f));
    y = add (mul (y, x), splat8 (4.1665796e-2f));
    y = add (mul (y, x), splat8 (1.6666665e-1f));
    y = add (mul (y, x), splat8 (5.0000001e-1f));
    y = add (mul (y, z), x);
    y = add (y, one);

    // Builds 2^fx by writing fx + 127 into the float's exponent bits; fx is already a whole
    // number, so truncating it again is exact.
    const __m256i exponent = _mm256_slli_epi32 (_mm256_add_epi32 (_mm256_cvttps_epi32 (fx), _mm256_set1_epi32 (127)), 23);
    return mul (y, _mm256_castsi256_ps (exponent));
}

// The curve's parameters, broadcast to all eight lanes once per compute call.
struct Curve
{
    __m256 peak, rising, falling, exponent;
};

// Chooses per lane by mask rather than by branch. Lanes before the peak take position * rising,
// and the peak itself and later lanes take 1 - (position - peak) * falling. With peak 0.25, rising
// 4 and falling 0.5, position 0.125 gives 0.5 and 0.75 gives 0.75.
RUMLO_WIDE inline __m256 shapeAt (const Curve& c, const float* positions) noexcept
{
    const __m256 p = _mm256_loadu_ps (positions);
    const __m256 d = sub (p, c.peak);
    const __m256 before = less (d, _mm256_setzero_ps());
    const __m256 rising = mul (p, c.rising);
    const __m256 falling = sub (splat8 (1.0f), mul (d, c.falling));
    return _mm256_or_ps (_mm256_and_ps (before, rising), _mm256_andnot_ps (before, falling));
}

// exp (e log s) stands for s^e only where s is positive and finite; pow serves the rest.
RUMLO_WIDE inline void store (__m256 shape, __m256 level, float* levels, float exponent) noexcept
{
    // The fast result is stored first. When all eight shapes fit, the movemask is 0xff and nothing
    // else runs; otherwise only the lanes that don't fit are recomputed with std::pow.
    _mm256_storeu_ps (levels, level);
    const __m256 fit = _mm256_and_ps (less (_mm256_setzero_ps(), shape),
                                      lessOrEqual (shape, splat8 (std::numeric_limits<float>::max())));
    if (_mm256_movemask_ps (fit) == 0xff)
        return;
    alignas (32) float shapes[8];
    _mm256_store_ps (shapes, shape);
    for (int j = 0; j < 8; ++j)
        if (! (shapes[j] > 0.0f && shapes[j] <= std::numeric_limits<float>::max()))
            levels[j] = std::pow (shapes[j], exponent);
}

// count must be a multiple of eight, because the tail loop reads and writes whole vectors.
RUMLO_WIDE void computeWide (const float* positions, float* levels, int count, float peak, float rising, float falling,
                             float exponent) noexcept
{
    const Curve c { splat8 (peak), splat8 (rising), splat8 (falling), splat8 (exponent) };
    int k = 0;
    // Two vectors side by side: each is a long chain of dependent steps.
    for (; k + 16 <= count; k += 16)
    {
        const __m256 a = shapeAt (c, positions + k), b = shapeAt (c, positions + k + 8);
        const __m256 la = exp8 (mul (c.exponent, log8 (a))), lb = exp8 (mul (c.exponent, log8 (b)));
        store (a, la, levels + k, exponent);
        store (b, lb, levels + k + 8, exponent);
    }
    for (; k < count; k += 8)
    {
        const __m256 a = shapeAt (c, positions + k);
        store (a, exp8 (mul (c.exponent, log8 (a))), levels + k, exponent);
    }
}

bool detectAvx2() noexcept
{
    // Initialising the CPU data first lets the query run during static initialisation.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2");
}

// Evaluated once when the program starts, before isAvailable can be called.
const bool hasAvx2 = detectAvx2();
} // namespace

bool WideLevelCurve::isAvailable() noexcept { return hasAvx2; }

void WideLevelCurve::compute (const float* positions, float* levels, int count, float peak, float rising, float falling,
                              float exponent) noexcept
{
    // No CPU check here; calling it is left to callers that saw isAvailable return true.
    computeWide (positions, levels, count, peak, rising, falling, exponent);
}

#else

bool WideLevelCurve::isAvailable() noexcept { return false; }

// Without the AVX2 build this does nothing and leaves levels untouched.
void WideLevelCurve::compute (const float*, float*, int, float, float, float, float) noexcept {}

#endif
