#pragma once
// Four floats in one register (SSE on the desktop, NEON on phones), for a matrix column or the
// same value of four planes. Each lane does exactly the float operations the scalar code would,
// in the same order, so a packed routine rounds as its scalar form does: write the sums out in
// the scalar order ((a * x + b * y) + c * z) and they stay bit for bit the same.

#include <cstdint>
#include <cstring>

// The one-instruction least and greatest of four floats, where there is one whose choice on a
// tie or a NaN is that of the comparisons in Min4 and Max4.
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace engine {

using Float4 = float __attribute__((vector_size(16)));
using Bits4 = uint32_t __attribute__((vector_size(16)));
// Four ints: what a comparison of two Float4s gives (all bits set where it holds), or four
// indices.
using Mask4 = int32_t __attribute__((vector_size(16)));

// The same float in every lane.
inline Float4 Splat4(float v) { return Float4{} + v; }

// Four floats from anywhere (no alignment asked).
inline Float4 LoadFloat4(const float* p) {
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Three floats, the fourth lane zero.
inline Float4 LoadFloat3(const float* p) {
    Float4 v = {p[0], p[1], p[2], 0};
    return v;
}

inline void StoreFloat4(float* p, Float4 v) { std::memcpy(p, &v, sizeof v); }

inline Mask4 LoadInt4(const int32_t* p) {
    Mask4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void StoreInt4(int32_t* p, Mask4 v) { std::memcpy(p, &v, sizeof v); }

// Lane by lane a < b ? a : b and a > b ? a : b.
#if defined(__SSE__)
inline Float4 Min4(Float4 a, Float4 b) { return _mm_min_ps(a, b); }
inline Float4 Max4(Float4 a, Float4 b) { return _mm_max_ps(a, b); }
#else
inline Float4 Min4(Float4 a, Float4 b) { return a < b ? a : b; }
inline Float4 Max4(Float4 a, Float4 b) { return a > b ? a : b; }
#endif

// Whether any lane of a mask is set.
inline bool Any4(Mask4 m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }

// Lane by lane as std::fabs: the sign bit cleared.
inline Float4 Abs(Float4 v) {
    const Bits4 magnitude = {0x7fffffffu, 0x7fffffffu, 0x7fffffffu, 0x7fffffffu};
    return reinterpret_cast<Float4>(reinterpret_cast<Bits4>(v) & magnitude);
}

// The first three lanes kept and the last replaced, by masking, which keeps the value in its
// register where setting a lane would go through memory.
inline Float4 WithLast(Float4 v, float last) {
    const Bits4 keep = {~0u, ~0u, ~0u, 0u};
    const Float4 put = {0, 0, 0, last};
    return reinterpret_cast<Float4>((reinterpret_cast<Bits4>(v) & keep) | reinterpret_cast<Bits4>(put));
}

}  // namespace engine
