/*
 * Computes easing curves and converts between curve types and their names. Ease clamps t once and
 * then picks a formula; the power, elastic and bounce families share helpers, and their Out forms
 * are mostly the In form turned round as 1 - f(1 - t). The InOut forms squeeze one curve into each
 * half, meeting at 0.5. The name table ties the enum to text in both directions by position alone.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas of the same steepness, each shifted to its own low point and raised so that the
// pieces meet at 1. For t = 0.5 the second piece applies: t becomes about -0.045, and the result
// is 0.0156 + 0.75, about 0.766.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float Pow(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
float InOutPow(float t, int n) {
    if (t < 0.5f) return Pow(2.0f * t, n) * 0.5f;
    return 1.0f - Pow(2.0f * (1.0f - t), n) * 0.5f;
}

// The ends are returned as they are because the formula does not reach 0 at t = 0; it would leave
// about -0.0005 there.
float InElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t;
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.075f) * (2.0f * kPi) / 0.3f);
}

// Must keep the order of EaseType: EaseName indexes this table with the enum value and ParseEase
// casts the index back. A curve added to the enum needs its name at the same place and a larger
// array size.
constexpr std::array<std::string_view, 33> kNames = {
    "Linear",     "InQuad",     "OutQuad",      "InOutQuad",  "InCubic",   "OutCubic",
    "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InSine",     "OutSine",      "InOutSine",  "InExpo",    "OutExpo",
    "InOutExpo",  "InCirc",     "OutCirc",      "InOutCirc",  "InBack",    "OutBack",
    "InOutBack",  "InElastic",  "OutElastic",   "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce", "Spring",    "Punch",
};

} // namespace

float Ease(EaseType type, float t) {
    // The circular curves rely on this: beyond 1 their square roots would get a negative argument.
    t = std::clamp(t, 0.0f, 1.0f);
    // How far the back curves overshoot: with this value InBack dips to about -0.1 near t = 0.42.
    const float s = 1.70158f;
    switch (type) {
    case EaseType::Linear: return t;
    case EaseType::InQuad: return InPow(t, 2);
    case EaseType::OutQuad: return OutPow(t, 2);
    case EaseType::InOutQuad: return InOutPow(t, 2);
    case EaseType::InCubic: return InPow(t, 3);
    case EaseType::OutCubic: return OutPow(t, 3);
    case EaseType::InOutCubic: return InOutPow(t, 3);
    case EaseType::InQuart: return InPow(t, 4);
    case EaseType::OutQuart: return OutPow(t, 4);
    case EaseType::InOutQuart: return InOutPow(t, 4);
    case EaseType::InQuint: return InPow(t, 5);
    case EaseType::OutQuint: return OutPow(t, 5);
    case EaseType::InOutQuint: return InOutPow(t, 5);
    case EaseType::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case EaseType::OutSine: return std::sin(t * kPi * 0.5f);
    case EaseType::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    // The power alone gives 1/1024 at t = 0, so the start is set to exactly 0; OutExpo does the
    // same at its end.
    case EaseType::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case EaseType::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case EaseType::InOutExpo:
        if (t <= 0.0f || t >= 1.0f) return t;
        if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
        return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case EaseType::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case EaseType::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case EaseType::InOutCirc:
        if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
        return 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
    case EaseType::InBack: return t * t * ((s + 1.0f) * t - s);
    case EaseType::OutBack: {
        float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case EaseType::InOutBack: {
        float s2 = s * 1.525f;
        float u = t * 2.0f;
        if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
        u -= 2.0f;
        return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
    }
    case EaseType::InElastic: return InElastic(t);
    case EaseType::OutElastic: return 1.0f - InElastic(1.0f - t);
    case EaseType::InOutElastic:
        if (t < 0.5f) return 0.5f * InElastic(2.0f * t);
        return 1.0f - 0.5f * InElastic(2.0f - 2.0f * t);
    case EaseType::InBounce: return 1.0f - OutBounce(1.0f - t);
    case EaseType::OutBounce: return OutBounce(t);
    case EaseType::InOutBounce:
        if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
        return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    case EaseType::Spring: {
        if (t >= 1.0f) return 1.0f;
        float v = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
                  (1.0f + (1.2f * (1.0f - t)));
        return v;
    }
    case EaseType::Punch: {
        // Rises, swings around 0 with a decaying amplitude and ends at rest.
        if (t <= 0.0f || t >= 1.0f) return 0.0f;
        // Length of one swing in t. The first peak is near t = 0.075, where the sine is 1 and the
        // decay leaves about 0.59.
        const float period = 0.3f;
        return std::pow(2.0f, -10.0f * t) * std::sin(t * (2.0f * kPi) / period);
    }
    }
    // Reached only by a value outside the enumerators, which then behaves as Linear.
    return t;
}

std::string_view EaseName(EaseType type) {
    // A negative value turns into a huge index here, so the one bound check below covers both
    // sides.
    auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

// Compares against each name in turn and returns the index of the match as the type: "outback"
// matches entry 23, OutBack. Equal lengths are required first, which keeps name[k] in bounds.
EaseType ParseEase(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        const auto n = kNames[i];
        if (n.size() != name.size()) continue;
        bool same = true;
        // The casts matter because tolower is undefined for negative char values other than EOF.
        for (size_t k = 0; k < n.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(n[k])) ==
                   std::tolower(static_cast<unsigned char>(name[k]));
        if (same) return static_cast<EaseType>(i);
    }
    return EaseType::Linear;
}

} // namespace eng
