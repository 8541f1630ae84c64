/*
 * Carries out the larger operations of the vector, quaternion and matrix types. Rotations are
 * built and blended as quaternions, then TRS turns one into matrix columns; vectors stand on the
 * right, so in A * B it is B that acts first. Angles passed in and returned are in degrees, with
 * radians used inside. Several functions answer degenerate input, such as a zero vector or a
 * singular matrix, with a fixed value like the identity.
 */
#include "engine/math/Vector.h"

#include "engine/math/Float4.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace engine {

float Vec3::Angle(Vec3 a, Vec3 b) {
    float denom = std::sqrt(a.SqrLength() * b.SqrLength());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can carry the cosine of two parallel vectors just past 1, where acos gives NaN,
    // hence the clamp.
    return std::acos(Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.Length();
    // The last step returns the target itself, so repeated calls land on it exactly: from 0 to 10
    // by 3 goes 3, 6, 9, 10. The second test keeps a tiny len out of the division when maxDelta is
    // negative.
    if (len <= maxDelta || len < kEpsilon) return target;
    return current + d / len * maxDelta;
}

// The axis may have any length above kEpsilon. A quaternion holds half the angle: 90 degrees about
// up gives h = 45 degrees and (0, 0.707, 0, 0.707).
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// EulerAngles undoes exactly this product, so a change of order here needs the same change there.
Quat Quat::Euler(float x, float y, float z) {
    return AngleAxis(y, Vec3::Up()) * AngleAxis(x, Vec3::Right()) * AngleAxis(z, Vec3::Forward());
}

// fmod keeps the sign of its input, so -90 stays -90 and then becomes 270, while 725 becomes 5.
static float WrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    return a;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    Quat q = Normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // Within about 0.26 degrees of straight up or down, the y and z turns share one axis and can't
    // be told apart: z is set to 0 and y takes the whole turn. This branch also keeps a sinX
    // rounded past 1 away from asin.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(kPi / 2, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        // Both arguments carry the same factor cos(ex), which is positive here and cancels in
        // atan2; the z angle below works likewise.
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < kEpsilon) return Identity();
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < kEpsilon) return Identity();
    Vec3 r = Vec3::Cross(up, f);
    // The squared length is compared, so for a unit up this means within about 0.06 degrees of
    // parallel. A zero up comes here too.
    if (r.SqrLength() < kEpsilon) {
        // Looking straight along up: any right vector will do.
        r = Vec3::Cross(Vec3::Forward(), f);
        // Up and f both lie along z, so the second cross product vanishes as well; x is
        // perpendicular to both.
        if (r.SqrLength() < kEpsilon) r = Vec3::Right();
    }
    r = r.Normalized();
    // f and r are perpendicular unit vectors, so u needs no normalising.
    Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix columns: r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component known to be large, which avoids dividing by
    // one near zero. The identity has trace 3, so s = 4 and w = 1; a half turn about y has trace
    // -1 and m11 = 1, so the third branch gives s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped; the cap keeps
    // acos in range.
    float d = std::fmin(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Angles under about 0.16
    // degrees come back as exactly 0.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::Slerp(Quat a, Quat b, float t) { return SlerpPath::Between(a, b).At(t); }

SlerpPath SlerpPath::Between(Quat a, Quat b) {
    SlerpPath p;
    float d = Quat::Dot(a, b);
    // Negating b keeps its rotation but takes the shorter way round: a dot of -0.6 would mean
    // turning about 254 degrees, 0.6 means about 106.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    p.a = a;
    p.b = b;
    // Above this, the rotations are less than about 3.6 degrees apart. theta and sinTheta stay 0
    // then, so At must test linear before it divides.
    p.linear = d > 0.9995f;
    if (!p.linear) {
        p.theta = std::acos(d);
        p.sinTheta = std::sin(p.theta);
    }
    return p;
}

Quat SlerpPath::At(float t) const {
    t = Clamp01(t);
    if (linear) {
        Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return q.Normalized();
    }
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1; halfway with theta at 60 degrees
    // both are sin 30 / sin 60 = 0.577.
    float wa = std::sin((1 - t) * theta) / sinTheta, wb = std::sin(t * theta) / sinTheta;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    // Angle gives 0 for nearly equal rotations, so this both finishes the turn and prevents a
    // division by zero.
    if (angle < 1e-4f) return to;
    // With 90 degrees to go and 30 allowed, t is 1/3. A negative maxDegrees is clamped to t = 0 in
    // At, so it never turns away.
    return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    Mat4 o;
    // Scaling the axes before rotating them makes scale act first, then rotation, then
    // translation.
    Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
    o.m[0] = cx.x; o.m[1] = cx.y; o.m[2] = cx.z; o.m[3] = 0;
    o.m[4] = cy.x; o.m[5] = cy.y; o.m[6] = cy.z; o.m[7] = 0;
    o.m[8] = cz.x; o.m[9] = cz.y; o.m[10] = cz.z; o.m[11] = 0;
    o.m[12] = t.x; o.m[13] = t.y; o.m[14] = t.z; o.m[15] = 1;
    return o;
}

Mat4 Mat4::TimesTRS(Vec3 t, Quat r, Vec3 s) const {
    // The columns of TRS are r applied to the scaled axes; written out, r * (s.x, 0, 0) and the
    // others lose only the products with zero, so every value rounds as in TRS and operator*.
    const float x = r.x, y = r.y, z = r.z, w = r.w;
    Vec3 col[3];
    {
        // This is Quat's rotation of a vector, t = 2 * cross(u, v), with v along one axis: that
        // component of t is zero and is left out. The next two blocks do the same for y and z.
        float ty = (z * s.x) * 2, tz = -(y * s.x) * 2;
        col[0] = {s.x + (y * tz - z * ty), ty * w - x * tz, tz * w + x * ty};
    }
    {
        float tx = -(z * s.y) * 2, tz = (x * s.y) * 2;
        col[1] = {tx * w + y * tz, s.y + (z * tx - x * tz), tz * w - y * tx};
    }
    {
        float tx = (y * s.z) * 2, ty = -(x * s.z) * 2;
        col[2] = {tx * w - z * ty, ty * w + z * tx, s.z + (x * ty - y * tx)};
    }
    // Whole columns at a time, summed in the order a row's scalar sum would be. Left to itself
    // the compiler packs only some of them and spills the rest. The last row comes out as
    // 0 0 0 1 from this one's, and is set so that no zero is negative.
    const Float4 a0 = LoadFloat4(m), a1 = LoadFloat4(m + 4), a2 = LoadFloat4(m + 8), a3 = LoadFloat4(m + 12);
    Float4 o[4];
    for (int c = 0; c < 3; ++c) o[c] = WithLast(a0 * col[c].x + a1 * col[c].y + a2 * col[c].z, 0);
    // Only the translation column adds a3; the other three are directions, whose fourth component
    // is 0.
    o[3] = WithLast(a0 * t.x + a1 * t.y + a2 * t.z + a3, 1);
    Mat4 out;
    std::memcpy(out.m, o, sizeof out.m);
    return out;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float n, float f) {
    // Left-handed view space (+z forward) to GL clip space.
    Mat4 o;
    float t = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    // A new Mat4 is the identity, and its 1 in the last corner would spoil w.
    std::fill(std::begin(o.m), std::end(o.m), 0.0f);
    o.At(0, 0) = t / aspect;
    o.At(1, 1) = t;
    // Depth n maps to -1 and f to 1 after the divide by w. With n = 1 and f = 3 the terms are 2
    // and -3: z = 1 gives -1 / 1, z = 3 gives 3 / 3.
    o.At(2, 2) = (f + n) / (f - n);
    o.At(2, 3) = -2.0f * f * n / (f - n);
    // w becomes the view-space z, so the later divide shrinks things with distance.
    o.At(3, 2) = 1.0f;
    return o;
}

// Fills in only scale and offset over the identity, so w stays 1. With l = 0 and r = 800, x = 0
// maps to -1 and 800 to 1. Opposite planes must differ.
Mat4 Mat4::Ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.At(0, 0) = 2 / (r - l);
    o.At(1, 1) = 2 / (t - b);
    o.At(2, 2) = 2 / (f - n);
    o.At(0, 3) = -(r + l) / (r - l);
    o.At(1, 3) = -(t + b) / (t - b);
    o.At(2, 3) = -(f + n) / (f - n);
    return o;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            // TimesTRS adds its terms in this same order to get equal values, so keep the two in
            // step.
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
            r.At(row, c) = s;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
    float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
    float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
    float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // A point with w near zero, such as one in the camera's plane under Perspective, comes back
    // undivided.
    if (std::fabs(w) > kEpsilon && w != 1.0f) return {x / w, y / w, z / w};
    return {x, y, z};
}

// Leaves out the translation column, as suits directions; scale still applies, so the length may
// change.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

// Builds the adjugate from signed 3x3 minors and divides it by the determinant.
Mat4 Mat4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first row of the adjugate times the first column of the matrix gives the determinant
    // without further minors.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 o;
    // A singular matrix yields the identity. The limit is absolute: a uniform scale of 0.0001 has
    // a determinant of about 1e-12, so smaller scales count as singular.
    if (std::fabs(det) < 1e-12f) return o;
    for (int i = 0; i < 16; ++i) o.m[i] = inv[i] / det;
    return o;
}

}  // namespace engine
