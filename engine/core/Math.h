/*
 * Plain value types whose operations return new values, apart from the compound assignments, and
 * share no state. Interpolation comes in clamped forms, which limit t to 0..1, and unclamped ones,
 * which extrapolate. Rotations are built from angles, an axis or a pair of directions, combined by
 * multiplication and applied to a Vec3 with the same operator. The rotation code leans on the
 * vector helpers, above all on Cross and on Normalized returning zero for a vector too short to
 * have a direction.
 */
#pragma once
// Small value types of the engine: vectors, colour, rectangle, rotation.
#include <cmath>
#include <cstdint>

namespace eng {

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Neither comparison holds for NaN, so a NaN input comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Lerp(10, 20, 1.5) stops at 20, while LerpUnclamped goes on to 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute and does not grow with the operands: near 1000 neighbouring floats are
// already about 6e-5 apart, so only equal values pass there.
inline bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f; }
} // namespace Mathf

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked; zero yields infinite or NaN components.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of the components, with no tolerance.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    float SqrLength() const { return x * x + y * y; }
    // {3, 4} has length 5 and gives {0.6, 0.8}. A vector no longer than 1e-5 gives zero instead of
    // dividing by almost nothing, so callers can't count on a unit result.
    Vec2 Normalized() const { float l = Length(); return l > 1e-5f ? *this / l : Vec2{}; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { t = Mathf::Clamp01(t); return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit on purpose of use: a Vec2 can be passed wherever a Vec3 is expected and lands
    // on the z = 0 plane.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const { float l = Length(); return l > 1e-5f ? *this / l : Vec3{}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the arguments negates the result. Cross(Right, Up) is Forward and Cross(Forward,
    // Right) is Up; LookRotation depends on this order.
    static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    // Component-wise product.
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { t = Mathf::Clamp01(t); return LerpUnclamped(a, b, t); }
    static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }
    static Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDelta);
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Color {
    // The default is opaque black, not the fully transparent Clear().
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Alpha is scaled with the other channels, and nothing is clamped: Red() * 0.5 is {0.5, 0, 0,
    // 0.5}.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // From 8-bit channels.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Dividing by 255 rather than 256 maps 255 to exactly 1.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    // The minimum edges are inside and the maximum edges outside, so a point on the border between
    // two adjoining rectangles belongs to one of them. {0, 0, 10, 10} contains (0, 0) but not (10,
    // 0); a zero width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons: rectangles that merely share an edge do not overlap.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
};

// Rotation as a unit quaternion. Euler angles are in degrees, applied about z, then x, then y.
struct Quat {
    // w starts at 1 so that a default Quat is the identity; all zeros would be no rotation at all.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Compares components exactly, so q and -q differ here although they turn a vector the same
    // way. Angle treats them as equal.
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    static Quat FromEuler(Vec3 degrees);
    static Quat AngleAxis(float degrees, Vec3 axis);
    Vec3 ToEuler() const;
    // Negating the vector part inverts a unit quaternion only; there is no division by the squared
    // length.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    // The order matters: (a * b) applied to a vector turns it by b first and then by a, which is
    // why FromEuler writes its z factor last.
    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const;
    static float Angle(const Quat& a, const Quat& b);

    static Quat Euler(float x, float y, float z) { return FromEuler({x, y, z}); }
    static float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    Quat Normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        // A quaternion too short to normalise becomes the identity, so the result is usable as a
        // rotation.
        return l > 1e-6f ? Quat{x / l, y / l, z / l, w / l} : Identity();
    }
    // The rotation whose forward (+z) is `forward` and whose up is as close to `up` as a right
    // angle with forward allows. A zero forward gives the identity; an up along forward is
    // replaced by any perpendicular one.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // Along the shorter arc; t is clamped to 0..1.
    static Quat Slerp(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Takes the shorter arc too, but t outside 0..1 carries on past the ends.
    static Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
};

inline Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.Normalized();
    // Normalized returns either length 1 or zero, so 0.5 cleanly separates the two.
    if (f.SqrLength() < 0.5f) return Identity();
    Vec3 r = Vec3::Cross(up, f);
    // The cross product vanishes when up is parallel to forward, or is itself zero, and then gives
    // no right direction.
    if (r.SqrLength() < 1e-10f) {
        // Picks an axis that can't be nearly parallel to f. The double cross product keeps the
        // part of it perpendicular to f: for f = (0, 1, 0) it picks Right, and r comes out as (1,
        // 0, 0).
        const Vec3 other = std::fabs(f.x) < 0.9f ? Vec3::Right() : Vec3::Up();
        r = Vec3::Cross(Vec3::Cross(f, other), f);
    }
    // Its length so far depends on the angle between up and f. It must be 1 for the matrix below
    // to be a pure rotation, and it makes u unit length as well.
    r = r.Normalized();
    const Vec3 u = Vec3::Cross(f, r);
    // Columns of the rotation matrix are r, u and f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // The trace equals 4w² - 1, so s is 4w here. The other branches do the same with x, y or z,
    // chosen by the largest diagonal entry, so that s is never close to zero. Looking along -z
    // with up +y gives the diagonal -1, 1, -1: the trace is -1, the y branch gets s = 4, and q is
    // {0, 1, 0, 0}, a half turn about y.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

inline Quat Quat::SlerpUnclamped(const Quat& a, const Quat& target, float t) {
    Quat b = target;
    // The cosine of the angle between the two as 4D vectors, which is half the angle of the
    // rotation from one to the other.
    float d = Dot(a, b);
    // q and -q are the same rotation: take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    // Close to 1 the sine below nears zero and dividing by it loses precision. The limit is an
    // angle of about 1.8 degrees, or 3.6 degrees of actual rotation.
    if (d > 0.9995f) {
        // Nearly the same rotation: a normalised straight blend is exact enough and stable.
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
        const float s = std::sin(theta);
        // The weights give constant turning speed. For rotations 90 degrees apart theta is 45
        // degrees, and t = 0.5 makes both weights about 0.541.
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    // The straight blend shortens the result slightly, so it needs normalising; on the other path
    // this only removes rounding error.
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

} // namespace eng
