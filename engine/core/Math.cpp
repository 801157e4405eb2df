/*
 * Vector stepping and the heavier quaternion conversions. Euler angles go in and come out in
 * degrees, while the trigonometry runs on radians and, for building quaternions, on half angles.
 * ToEuler undoes FromEuler's z, x, y order.
 */
#include "engine/core/Math.h"

namespace eng {

Vec3 Vec3::MoveTowards(Vec3 from, Vec3 to, float maxDelta) {
    Vec3 d = to - from;
    float len = d.Length();
    // Returning the target itself prevents overshoot, and the tiny-length test keeps the division
    // below away from zero.
    if (len <= maxDelta || len < 1e-6f)
        return to;
    return from + d / len * maxDelta;
}

Quat Quat::FromEuler(Vec3 e) {
    float hx = e.x * Mathf::Deg2Rad * 0.5f, hy = e.y * Mathf::Deg2Rad * 0.5f, hz = e.z * Mathf::Deg2Rad * 0.5f;
    Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quat qy{0, std::sin(hy), 0, std::cos(hy)};
    Quat qz{0, 0, std::sin(hz), std::cos(hz)};
    // z first, then x, then y
    return qy * qx * qz;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0)
        d += 360.0f;
    // A tiny negative angle plus 360 lands on or just under 360; it reads as 0 instead.
    if (d >= 360.0f - 1e-4f)
        d = 0;
    return d;
}
} // namespace

Vec3 Quat::ToEuler() const {
    float m00 = 1 - 2 * (y * y + z * z);
    float m02 = 2 * (x * z + w * y);
    float m10 = 2 * (x * y + w * z);
    float m11 = 1 - 2 * (x * x + z * z);
    float m12 = 2 * (y * z - w * x);
    float m20 = 2 * (x * z - w * y);
    float m22 = 1 - 2 * (x * x + y * y);
    // With this turn order m12 is minus the sine of x; rounding could push it past 1, where asin
    // gives NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold the whole turn into y.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

// Expanded form of q * v * inverse(q), valid for a unit quaternion only.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

float Quat::Angle(const Quat& a, const Quat& b) {
    // The absolute value makes q and -q count as equal, so the result stays within 0 to 180
    // degrees.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    d = Mathf::Clamp(d, 0.0f, 1.0f);
    return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

} // namespace eng
