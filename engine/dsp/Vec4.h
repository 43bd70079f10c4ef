/*
 * Provides a four-lane float vector type with two interchangeable backends, SSE2 intrinsics or a
 * plain array loop, chosen once at compile time by RUMLO_VEC4_SSE2, and each operation gives the
 * same result in both. Comparisons return per-lane masks of all-ones or all-zero bits. bitAnd,
 * bitAndNot and select consume these masks, so branches become bit blends. Int4 exists only so
 * that exp4, log4 and sinCos4 can work on the float bit patterns, moving between the two types
 * with asVec4 and asInt4 at no cost. sin4, cos4 and tan4 all run the full sinCos4 and keep one or
 * both outputs.
 */
#pragma once

// Four float32 lanes in one 128-bit register: the reverb's whole arithmetic.
// SSE2 on x86-64 (its baseline); a plain four-float form elsewhere, or when
// RUMLO_VEC4_SCALAR is defined, with lane-for-lane identical results.
// The polynomial functions are the Cephes single-precision routines. They rely on
// separate products and sums, so this must be compiled with -ffp-contract=off.

#include <cmath>
#include <cstdint>
#include <cstring>

#if (defined(__SSE2__) || defined(_M_X64)) && ! defined(RUMLO_VEC4_SCALAR)
 // _M_X64 is tested as well because MSVC does not define __SSE2__ on x86-64, even though SSE2 is
 // always present there.
 #define RUMLO_VEC4_SSE2 1
 #include <emmintrin.h>
#else
 #define RUMLO_VEC4_SSE2 0
#endif

// Both backends hold exactly 16 bytes with 16-byte alignment, so memcpy between Vec4 and Int4 or
// float[4] works the same in either form.
struct alignas (16) Vec4
{
#if RUMLO_VEC4_SSE2
    __m128 v;
#else
    float v[4];
#endif
};

// Four int32 lanes: only what the polynomial functions need for their bit work.
struct alignas (16) Int4
{
#if RUMLO_VEC4_SSE2
    __m128i v;
#else
    int32_t v[4];
#endif
};

// Guards the scalar form, whose float[4] only gets register alignment through alignas.
static_assert (sizeof (Vec4) == 16 && alignof (Vec4) == 16, "Vec4 must be one 16-byte aligned register");

//==============================================================================
// Construction and lane access

inline Vec4 splat (float x) noexcept
{
#if RUMLO_VEC4_SSE2
    return { _mm_set1_ps (x) };
#else
    return { { x, x, x, x } };
#endif
}

inline Vec4 makeVec4 (float a, float b, float c, float d) noexcept
{
#if RUMLO_VEC4_SSE2
    return { _mm_setr_ps (a, b, c, d) };
#else
    return { { a, b, c, d } };
#endif
}

// Four floats from memory (any alignment) and back.
inline Vec4 loadVec4 (const float* p) noexcept
{
#if RUMLO_VEC4_SSE2
    return { _mm_loadu_ps (p) };
#else
    return { { p[0], p[1], p[2], p[3] } };
#endif
}

inline void storeVec4 (float* p, Vec4 a) noexcept
{
#if RUMLO_VEC4_SSE2
    _mm_storeu_ps (p, a.v);
#else
    std::memcpy (p, a.v, sizeof (a.v));
#endif
}

// k is wrapped with & 3, so k = 5 reads lane 1 instead of reading past the array; going through
// memcpy works for both backends.
inline float lane (Vec4 a, int k) noexcept
{
    float lanes[4];
    std::memcpy (lanes, &a, sizeof (lanes));
    return lanes[k & 3];
}

// Cheaper than lane (a, 0) under SSE2 because the value is read straight from the register.
inline float lane0 (Vec4 a) noexcept
{
#if RUMLO_VEC4_SSE2
    return _mm_cvtss_f32 (a.v);
#else
    return a.v[0];
#endif
}

//==============================================================================
// Lane-wise arithmetic

#if RUMLO_VEC4_SSE2
 #define RUMLO_VEC4_BINARY(name, intrinsic, scalarExpr) \
    inline Vec4 name (Vec4 a, Vec4 b) noexcept { return { intrinsic (a.v, b.v) }; }
#else
 // The scalar loop names the lanes x and y so that each scalarExpr reads like the instruction it
 // mirrors.
 #define RUMLO_VEC4_BINARY(name, intrinsic, scalarExpr)                        \
    inline Vec4 name (Vec4 a, Vec4 b) noexcept                                  \
    {                                                                           \
        Vec4 r;                                                                 \
        for (int k = 0; k < 4; ++k) { const float x = a.v[k], y = b.v[k]; r.v[k] = (scalarExpr); } \
        return r;                                                               \
    }
#endif

// Each line expands to one inline function, whose body depends on the backend selected above.
RUMLO_VEC4_BINARY (operator+, _mm_add_ps, x + y)
RUMLO_VEC4_BINARY (operator-, _mm_sub_ps, x - y)
RUMLO_VEC4_BINARY (operator*, _mm_mul_ps, x * y)
RUMLO_VEC4_BINARY (operator/, _mm_div_ps, x / y)
// Same operand order as minps/maxps: the second operand wins when unordered.
RUMLO_VEC4_BINARY (min4, _mm_min_ps, x < y ? x : y)
RUMLO_VEC4_BINARY (max4, _mm_max_ps, x > y ? x : y)
#undef RUMLO_VEC4_BINARY

inline Vec4& operator+= (Vec4& a, Vec4 b) noexcept { return a = a + b; }
// The compound forms return a reference to the updated left operand, as the built-in operators do.
inline Vec4& operator-= (Vec4& a, Vec4 b) noexcept { return a = a - b; }
inline Vec4& operator*= (Vec4& a, Vec4 b) noexcept { return a = a * b; }

// a × b + c as a separate product and sum (never fused).
inline Vec4 multiplyAdd (Vec4 a, Vec4 b, Vec4 c) noexcept { return a * b + c; }

// The scalar form uses std::sqrt per lane, which is correctly rounded like sqrtps, so both give
// the same bits.
inline Vec4 sqrt4 (Vec4 a) noexcept
{
#if RUMLO_VEC4_SSE2
    return { _mm_sqrt_ps (a.v) };
#else
    Vec4 r;
    for (int k = 0; k < 4; ++k)
        r.v[k] = std::sqrt (a.v[k]);
    return r;
#endif
}

//==============================================================================
// Masks: all bits set in a lane where a comparison holds.

namespace vec4detail
{
// The memcpy moves the bits of a float into an integer and back without undefined aliasing; maskOf
// turns a bool into a lane of all-ones or all-zero bits.
inline uint32_t bits (float x) noexcept { uint32_t b; std::memcpy (&b, &x, 4); return b; }
inline float fromBits (uint32_t b) noexcept { float x; std::memcpy (&x, &b, 4); return x; }
inline float maskOf (bool holds) noexcept { return fromBits (holds ? 0xffffffffu : 0u); }
} // namespace vec4detail

#if RUMLO_VEC4_SSE2
// The SSE2 comparisons return a lane of all ones where the relation holds; any comparison
// involving NaN gives zero, except through bitXor of masks.
inline Vec4 less (Vec4 a, Vec4 b) noexcept { return { _mm_cmplt_ps (a.v, b.v) }; }
inline Vec4 lessOrEqual (Vec4 a, Vec4 b) noexcept { return { _mm_cmple_ps (a.v, b.v) }; }
inline Vec4 equal (Vec4 a, Vec4 b) noexcept { return { _mm_cmpeq_ps (a.v, b.v) }; }
inline Vec4 bitAnd (Vec4 a, Vec4 b) noexcept { return { _mm_and_ps (a.v, b.v) }; }
inline Vec4 bitOr (Vec4 a, Vec4 b) noexcept { return { _mm_or_ps (a.v, b.v) }; }
inline Vec4 bitXor (Vec4 a, Vec4 b) noexcept { return { _mm_xor_ps (a.v, b.v) }; }
// ~a & b
inline Vec4 bitAndNot (Vec4 a, Vec4 b) noexcept { return { _mm_andnot_ps (a.v, b.v) }; }
// This is a floating-point comparison, so +0 and -0 count as equal and a NaN lane makes the result
// false.
inline bool allLanesEqual (Vec4 a, Vec4 b) noexcept { return _mm_movemask_ps (_mm_cmpeq_ps (a.v, b.v)) == 0xf; }
// Whether a mask is set in all four lanes.
inline bool allLanesSet (Vec4 mask) noexcept { return _mm_movemask_ps (mask.v) == 0xf; }
#else
 // The scalar masks are built with maskOf, so a true lane carries the same all-ones bit pattern as
 // cmpps produces.
 #define RUMLO_VEC4_MASK(name, expr)                                            \
    inline Vec4 name (Vec4 a, Vec4 b) noexcept                                  \
    {                                                                           \
        Vec4 r;                                                                 \
        for (int k = 0; k < 4; ++k) { const float x = a.v[k], y = b.v[k]; r.v[k] = (expr); } \
        return r;                                                               \
    }
RUMLO_VEC4_MASK (less, vec4detail::maskOf (x < y))
RUMLO_VEC4_MASK (lessOrEqual, vec4detail::maskOf (x <= y))
RUMLO_VEC4_MASK (equal, vec4detail::maskOf (x == y))
RUMLO_VEC4_MASK (bitAnd, vec4detail::fromBits (vec4detail::bits (x) & vec4detail::bits (y)))
RUMLO_VEC4_MASK (bitOr, vec4detail::fromBits (vec4detail::bits (x) | vec4detail::bits (y)))
RUMLO_VEC4_MASK (bitXor, vec4detail::fromBits (vec4detail::bits (x) ^ vec4detail::bits (y)))
RUMLO_VEC4_MASK (bitAndNot, vec4detail::fromBits (~vec4detail::bits (x) & vec4detail::bits (y)))
 #undef RUMLO_VEC4_MASK
inline bool allLanesEqual (Vec4 a, Vec4 b) noexcept
{
    // This matches the cmpeq and movemask test: floating ==, with the same outcome for NaN and
    // signed zeros.
    return a.v[0] == b.v[0] && a.v[1] == b.v[1] && a.v[2] == b.v[2] && a.v[3] == b.v[3];
}
// Like movmskps, only the top bit of each lane is read, so any lane whose sign bit is set counts
// as set.
inline bool allLanesSet (Vec4 mask) noexcept
{
    for (int k = 0; k < 4; ++k)
        if ((vec4detail::bits (mask.v[k]) >> 31) == 0)
            return false;
    return true;
}
#endif

// a where the mask is set, b elsewhere.
inline Vec4 select (Vec4 mask, Vec4 a, Vec4 b) noexcept { return bitOr (bitAnd (mask, a), bitAndNot (mask, b)); }

//==============================================================================
// Int4: conversions and the bit operations of the polynomial functions

#if RUMLO_VEC4_SSE2
inline Int4 truncateToInt (Vec4 a) noexcept { return { _mm_cvttps_epi32 (a.v) }; }
inline Vec4 toFloat (Int4 a) noexcept { return { _mm_cvtepi32_ps (a.v) }; }
inline Int4 splatInt (int32_t x) noexcept { return { _mm_set1_epi32 (x) }; }
inline Int4 operator+ (Int4 a, Int4 b) noexcept { return { _mm_add_epi32 (a.v, b.v) }; }
inline Int4 operator- (Int4 a, Int4 b) noexcept { return { _mm_sub_epi32 (a.v, b.v) }; }
inline Int4 operator& (Int4 a, Int4 b) noexcept { return { _mm_and_si128 (a.v, b.v) }; }
inline Int4 andNot (Int4 a, Int4 b) noexcept { return { _mm_andnot_si128 (a.v, b.v) }; }
inline Int4 equalInt (Int4 a, Int4 b) noexcept { return { _mm_cmpeq_epi32 (a.v, b.v) }; }
inline Int4 lessInt (Int4 a, Int4 b) noexcept { return { _mm_cmplt_epi32 (a.v, b.v) }; }
template <int n> Int4 shiftLeft (Int4 a) noexcept { return { _mm_slli_epi32 (a.v, n) }; }
template <int n> Int4 shiftRightLogical (Int4 a) noexcept { return { _mm_srli_epi32 (a.v, n) }; }
inline Vec4 asVec4 (Int4 a) noexcept { return { _mm_castsi128_ps (a.v) }; }
inline Int4 asInt4 (Vec4 a) noexcept { return { _mm_castps_si128 (a.v) }; }
#else
 // Lanes are computed as uint32_t so that addition and subtraction wrap as paddd does, rather than
 // hitting signed overflow.
 #define RUMLO_INT4_OP(name, expr)                                              \
    inline Int4 name (Int4 a, Int4 b) noexcept                                  \
    {                                                                           \
        Int4 r;                                                                 \
        for (int k = 0; k < 4; ++k) { const uint32_t x = (uint32_t) a.v[k], y = (uint32_t) b.v[k]; r.v[k] = (int32_t) (expr); } \
        return r;                                                               \
    }
// lessInt converts back to int32_t for a signed comparison, which matches pcmpgtd with the
// operands swapped.
RUMLO_INT4_OP (operator+, x + y)
RUMLO_INT4_OP (operator-, x - y)
RUMLO_INT4_OP (operator&, x & y)
RUMLO_INT4_OP (andNot, ~x & y)
RUMLO_INT4_OP (equalInt, x == y ? 0xffffffffu : 0u)
RUMLO_INT4_OP (lessInt, (int32_t) x < (int32_t) y ? 0xffffffffu : 0u)
 #undef RUMLO_INT4_OP
inline Int4 truncateToInt (Vec4 a) noexcept
{
    // cvttps2dq gives 0x80000000 for values it cannot represent.
    Int4 r;
    // The range test also fails for NaN, so NaN and out-of-range lanes become INT32_MIN, exactly
    // as the SSE2 conversion does.
    for (int k = 0; k < 4; ++k)
        r.v[k] = (a.v[k] > -2147483648.0f && a.v[k] < 2147483648.0f) ? (int32_t) a.v[k] : INT32_MIN;
    return r;
}
// The conversion rounds in the current rounding mode, as cvtdq2ps does.
inline Vec4 toFloat (Int4 a) noexcept { Vec4 r; for (int k = 0; k < 4; ++k) r.v[k] = (float) a.v[k]; return r; }
inline Int4 splatInt (int32_t x) noexcept { return { { x, x, x, x } }; }
// The shift is done on uint32_t so that bits shifted past the top are discarded instead of
// overflowing a signed value.
template <int n> Int4 shiftLeft (Int4 a) noexcept { Int4 r; for (int k = 0; k < 4; ++k) r.v[k] = (int32_t) ((uint32_t) a.v[k] << n); return r; }
template <int n> Int4 shiftRightLogical (Int4 a) noexcept { Int4 r; for (int k = 0; k < 4; ++k) r.v[k] = (int32_t) ((uint32_t) a.v[k] >> n); return r; }
// These reinterpret the 16 bytes without converting them; exp4 and log4 depend on this to reach
// the exponent field.
inline Vec4 asVec4 (Int4 a) noexcept { Vec4 r; std::memcpy (&r, &a, 16); return r; }
inline Int4 asInt4 (Vec4 a) noexcept { Int4 r; std::memcpy (&r, &a, 16); return r; }
#endif

// Each lane converted to int32 toward zero and back to float.
inline Vec4 truncate (Vec4 a) noexcept { return toFloat (truncateToInt (a)); }

//==============================================================================
// Lane shuffles and table reads

inline Vec4 broadcastLane (Vec4 a, int k) noexcept
{
#if RUMLO_VEC4_SSE2
    // shufps needs a compile-time immediate, so each lane index gets its own case; k & 3 wraps any
    // other value.
    switch (k & 3)
    {
        case 0:  return { _mm_shuffle_ps (a.v, a.v, _MM_SHUFFLE (0, 0, 0, 0)) };
        case 1:  return { _mm_shuffle_ps (a.v, a.v, _MM_SHUFFLE (1, 1, 1, 1)) };
        case 2:  return { _mm_shuffle_ps (a.v, a.v, _MM_SHUFFLE (2, 2, 2, 2)) };
        default: return { _mm_shuffle_ps (a.v, a.v, _MM_SHUFFLE (3, 3, 3, 3)) };
    }
#else
    return splat (a.v[k & 3]);
#endif
}

// {a0, a1, b0, b1}
inline Vec4 packPairs (Vec4 a, Vec4 b) noexcept
{
#if RUMLO_VEC4_SSE2
    // movlhps takes the low halves: the low pair of a, then the low pair of b.
    return { _mm_movelh_ps (a.v, b.v) };
#else
    return { { a.v[0], a.v[1], b.v[0], b.v[1] } };
#endif
}

// (a0 + a1) + (a2 + a3) in all lanes.
inline Vec4 sumLanes (Vec4 a) noexcept
{
#if RUMLO_VEC4_SSE2
    // Swapping neighbours gives {a1, a0, a3, a2}, so after the add lanes 0 and 1 hold a0+a1 and
    // lanes 2 and 3 hold a2+a3.
    const __m128 pairs = _mm_add_ps (a.v, _mm_shuffle_ps (a.v, a.v, _MM_SHUFFLE (2, 3, 0, 1))); // s01 s01 s23 s23
    // Lanes 0 and 1 get s01 + s23, lanes 2 and 3 s23 + s01: the same sum.
    return { _mm_add_ps (pairs, _mm_shuffle_ps (pairs, pairs, _MM_SHUFFLE (1, 0, 3, 2))) };
#else
    // The grouping matches the SSE2 order, so both backends round identically.
    return splat ((a.v[0] + a.v[1]) + (a.v[2] + a.v[3]));
#endif
}

// Lane k of table[truncate (lane k of positions)]. Positions must lie inside the table.
inline Vec4 gather (const Vec4* table, Vec4 positions) noexcept
{
    // Under SSE2 the indices are stored to an aligned array because _mm_store_si128 requires
    // 16-byte alignment.
    alignas (16) int32_t index[4];
#if RUMLO_VEC4_SSE2
    _mm_store_si128 (reinterpret_cast<__m128i*> (index), _mm_cvttps_epi32 (positions.v));
    // Entry i of the table starts at float i * 4, so lane k is taken from f[index[k] * 4 + k]; for
    // example, index 2 in lane 3 reads float 11.
    const auto* f = reinterpret_cast<const float*> (table);
    return { _mm_setr_ps (f[index[0] * 4], f[index[1] * 4 + 1], f[index[2] * 4 + 2], f[index[3] * 4 + 3]) };
#else
    // A plain cast truncates toward zero like cvttps; positions are required to lie inside the
    // table, so no out-of-range handling is needed.
    for (int k = 0; k < 4; ++k)
        index[k] = (int32_t) positions.v[k];
    return { { table[index[0]].v[0], table[index[1]].v[1], table[index[2]].v[2], table[index[3]].v[3] } };
#endif
}

// Two neighbouring floats from each of four places: first gets p_k[0] in lane k,
// second p_k[1].
inline void loadNeighbours (const float* p0, const float* p1, const float* p2, const float* p3, Vec4& first, Vec4& second) noexcept
{
#if RUMLO_VEC4_SSE2
    // Each pointer needs two readable floats but no alignment; the zero vector only fills lanes
    // before loadh and loadl overwrite them.
    const __m128 zero = _mm_setzero_ps();
    const __m128 low = _mm_loadh_pi (_mm_loadl_pi (zero, reinterpret_cast<const __m64*> (p0)), reinterpret_cast<const __m64*> (p1));
    const __m128 high = _mm_loadh_pi (_mm_loadl_pi (zero, reinterpret_cast<const __m64*> (p2)), reinterpret_cast<const __m64*> (p3));
    // low is {p0[0], p0[1], p1[0], p1[1]} and high is the same for p2 and p3; taking lanes 0 and 2
    // of each gives the first values, and lanes 1 and 3 give the second.
    first.v = _mm_shuffle_ps (low, high, _MM_SHUFFLE (2, 0, 2, 0));
    second.v = _mm_shuffle_ps (low, high, _MM_SHUFFLE (3, 1, 3, 1));
#else
    first = makeVec4 (p0[0], p1[0], p2[0], p3[0]);
    second = makeVec4 (p0[1], p1[1], p2[1], p3[1]);
#endif
}

// Rows become columns: four lanes of four samples turn into four samples of four lanes.
inline void transpose4 (Vec4& a, Vec4& b, Vec4& c, Vec4& d) noexcept
{
#if RUMLO_VEC4_SSE2
    _MM_TRANSPOSE4_PS (a.v, b.v, c.v, d.v);
#else
    // This swaps across the diagonal only, each pair once; row r, lane k trades places with row k,
    // lane r.
    Vec4* rows[4] = { &a, &b, &c, &d };
    for (int r = 0; r < 4; ++r)
        for (int k = r + 1; k < 4; ++k)
        {
            const float x = rows[r]->v[k];
            rows[r]->v[k] = rows[k]->v[r];
            rows[k]->v[r] = x;
        }
#endif
}

//==============================================================================
// Polynomial functions (Cephes expf, logf, sinf, cosf), lane-wise.

inline Vec4 exp4 (Vec4 x) noexcept
{
    // Inputs are clamped first so that the exponent built below stays inside the float exponent
    // field.
    const Vec4 one = splat (1.0f);
    x = min4 (x, splat (88.376259f));
    x = max4 (x, splat (-88.376259f));

    // n = floor (x log2(e) + 0.5), the floor made from a truncation.
    Vec4 fx = x * splat (1.4426950f) + splat (0.5f);
    // truncate rounds toward zero, so negative non-integers come out one too high; for example, fx
    // = -1.3 truncates to -1, the mask turns into 1.0, and fx becomes -2, while fx = 2.7 simply
    // stays 2.
    const Vec4 truncated = truncate (fx);
    const Vec4 tooLarge = bitAnd (less (fx, truncated), one);
    fx = truncated - tooLarge;

    // n times the two constants is subtracted in two separate steps, each a product and a
    // difference, leaving a small remainder for the polynomial.
    x = x - fx * splat (0.69335938f);
    x = x - fx * splat (-2.1219444e-4f);
    const Vec4 z = x * x;

    // Horner evaluation in x, with the final step in z = x², so y approximates e^x − 1 on the
    // reduced range before one is added.
    Vec4 y = splat (1.9875691e-4f);
    y = y * x + splat (1.3982000e-3f);
    y = y * x + splat (8.3334519e-3f);
    y = y * x + splat (4.1665796e-2f);
    y = y * x + splat (1.6666665e-1f);
    y = y * x + splat (5.0000001e-1f);
    y = y * z + x;
    y = y + one;

    // n + 127 shifted into bits 23–30 is the bit pattern of the float 2^n; for example, n = 3
    // gives 130 << 23, which is 8.0f.
    const Int4 exponent = shiftLeft<23> (truncateToInt (fx) + splatInt (127));
    return y * asVec4 (exponent);
}

inline Vec4 log4 (Vec4 x) noexcept
{
    const Vec4 one = splat (1.0f);
    // The mask is saved before clamping so that zero and negative lanes can be forced to all-ones
    // bits, a NaN pattern, at the end.
    const Vec4 invalid = lessOrEqual (x, splat (0.0f));

    // The clamp keeps every lane positive, so the sign bit is zero and the logical shift below
    // yields the biased exponent on its own.
    x = max4 (x, splat (1.1754944e-38f));
    const Int4 biased = shiftRightLogical<23> (asInt4 (x));
    // Clearing the exponent field and ORing in the bits of 0.5 leaves the mantissa scaled into
    // [0.5, 1); e gets the matching power, so x = m × 2^e.
    x = asVec4 (asInt4 (x) & splatInt (~0x7f800000));
    x = bitOr (x, splat (0.5f));

    Vec4 e = toFloat (biased - splatInt (0x7f)) + one;
    // When m is below the threshold, it is doubled and e lowered by one. For example, x = 8 gives
    // m = 0.5 and e = 4; 0.5 is small, so x becomes 0.5 − 1 + 0.5 = 0 and e = 3.
    const Vec4 small = less (x, splat (0.70710678f));
    const Vec4 extra = bitAnd (x, small);
    x = x - one;
    e = e - bitAnd (one, small);
    x = x + extra;

    // The polynomial in x, multiplied by x and z, approximates log(1+x) minus its first two terms,
    // which are added back below.
    const Vec4 z = x * x;
    Vec4 y = splat (7.0376836e-2f);
    y = y * x + splat (-1.1514610e-1f);
    y = y * x + splat (1.1676999e-1f);
    y = y * x + splat (-1.2420141e-1f);
    y = y * x + splat (1.4249323e-1f);
    y = y * x + splat (-1.6668058e-1f);
    y = y * x + splat (2.0000715e-1f);
    y = y * x + splat (-2.4999994e-1f);
    y = y * x + splat (3.3333331e-1f);
    y = y * x;
    y = y * z;

    // e times the two constants is added in separate pieces, the small one into y before the
    // larger one, which keeps the rounding of e times the full constant out of the result.
    y = y + e * splat (-2.1219444e-4f);
    y = y - z * splat (0.5f);
    x = x + y;
    x = x + e * splat (0.69335938f);
    return bitOr (x, invalid);
}

// sin and cos of one shared reduction, as Cephes sinf and cosf give them.
inline void sinCos4 (Vec4 x, Vec4& sine, Vec4& cosine) noexcept
{
    // The sign bit is removed from x and kept; sine is odd, so the sign is reapplied at the end,
    // while cosine ignores it.
    const Vec4 signMask = asVec4 (splatInt (INT32_MIN));
    Vec4 sineSign = bitAnd (x, signMask);
    x = bitAndNot (signMask, x);

    // j is rounded up to an even octant index; for example, a product of 1.27 truncates to 1, and
    // adding 1 then clearing bit 0 gives 2.
    Int4 j = truncateToInt (x * splat (1.2732395f));
    j = j + splatInt (1);
    j = j & splatInt (~1);
    const Vec4 y = toFloat (j);

    // Bit 2 of j moved into bit 31 flips the sign of the sine; bit 1 picks which polynomial serves
    // as the sine. With j = 2, useSinePolynomial is false, so the sine takes c and the cosine
    // takes s, and since ~(j − 2) & 4 is 4, the cosine is negated.
    const Vec4 swapSineSign = asVec4 (shiftLeft<29> (j & splatInt (4)));
    const Vec4 useSinePolynomial = asVec4 (equalInt (j & splatInt (2), splatInt (0)));
    const Vec4 cosineSign = asVec4 (shiftLeft<29> (andNot (j - splatInt (2), splatInt (4))));
    sineSign = bitXor (sineSign, swapSineSign);

    // y times the three constants is subtracted in three separate steps, each a product and a
    // difference, to leave a small remainder x.
    x = x - y * splat (0.78515625f);
    x = x - y * splat (2.4187565e-4f);
    x = x - y * splat (3.7748950e-8f);
    const Vec4 z = x * x;

    // Even polynomial in z, approximating the cosine of the remainder.
    Vec4 c = splat (2.4433157e-5f);
    c = c * z + splat (-1.3887316e-3f);
    c = c * z + splat (4.1666646e-2f);
    c = c * z;
    c = c * z;
    c = c - z * splat (0.5f);
    c = c + splat (1.0f);

    // Odd polynomial: s·z·x + x approximates the sine of the remainder.
    Vec4 s = splat (-1.9515296e-4f);
    s = s * z + splat (8.3321609e-3f);
    s = s * z + splat (-1.6666655e-1f);
    s = s * z;
    s = s * x;
    s = s + x;

    // select swaps the two polynomials per lane where the octant needs it, and XOR with the sign
    // masks flips only bit 31.
    sine = bitXor (select (useSinePolynomial, s, c), sineSign);
    cosine = bitXor (select (useSinePolynomial, c, s), cosineSign);
}

inline Vec4 sin4 (Vec4 x) noexcept { Vec4 s, c; sinCos4 (x, s, c); return s; }
inline Vec4 cos4 (Vec4 x) noexcept { Vec4 s, c; sinCos4 (x, s, c); return c; }
// The division happens after both outputs are signed, so the sign of tan comes from s and c.
inline Vec4 tan4 (Vec4 x) noexcept { Vec4 s, c; sinCos4 (x, s, c); return s / c; }
