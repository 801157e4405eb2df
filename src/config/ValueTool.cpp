/*
 * Shortens versions, numbers and durations for use and display, splits counts, draws random values
 * and fits scales to the screen. The public functions do not call one another; the random ones
 * advance the shared generator, and UICorrect keeps its factor in correctValue.
 */
#include "src/config/ValueTool.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "src/app/DevozazTools.h"

namespace Devozaz {
namespace {

constexpr int32_t UnitTenThousand = -40671;
constexpr int32_t UnitHundredMillion = -40672;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

int32_t ParseVersionPart(std::string_view part, std::string_view whole) {
    std::string_view t = Trim(part);
    // from_chars accepts neither leading blanks nor a plus sign, so both go first. " +7 " gives 7,
    // while "7a" throws because a character is left over.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int32_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        throw ValueToolError("version \"" + std::string(whole) + "\": \"" + std::string(part) + "\" is not a number");
    return v;
}

std::string TwoDigits(int32_t v, bool pad) { return (pad ? "0" : "") + std::to_string(v); }

} // namespace

int32_t ValueTool::GetCacheVersion(std::string_view version) {
    int32_t parts[3] = {0, 0, 0};
    std::string_view rest = version;
    for (int i = 0; i < 3; ++i) {
        size_t dot = rest.find('.');
        if (dot == std::string_view::npos && i < 2)
            throw ValueToolError("version \"" + std::string(version) + "\" has fewer than three parts");
        parts[i] = ParseVersionPart(rest.substr(0, dot), version);
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    }
    // Wrapping 32-bit arithmetic, without signed overflow.
    uint32_t v = static_cast<uint32_t>(parts[0]) * 1000000u + static_cast<uint32_t>(parts[1]) * 100000u +
                 static_cast<uint32_t>(parts[2]);
    return static_cast<int32_t>(v);
}

std::string ValueTool::CutNum(int64_t num) {
    if (num >= 100000000) return std::to_string(num / 100000000) + DevozazTools::GetLanguage(UnitHundredMillion);
    // The unit starts at 100000, not 10000: 99999 is written in full, and 123456 gives "12" with
    // the unit, the rest dropped.
    if (num >= 100000) return std::to_string(num / 10000) + DevozazTools::GetLanguage(UnitTenThousand);
    return std::to_string(num);
}

std::string ValueTool::GetFormatTime(int32_t s) {
    if (s < 1) s = 0;
    // Below 600 seconds the minutes have one digit and need the zero: 75 gives "01:15".
    return TwoDigits(s / 60, s < 600) + ":" + TwoDigits(s % 60, s % 60 <= 9);
}

std::string ValueTool::GetFormatTimeBig(int32_t s) {
    if (s < 1) s = 0;
    // For 3725 this is 125, which gives "01:02:05".
    int32_t inHour = s % 3600;
    return TwoDigits(s / 3600, s < 36000) + ":" + TwoDigits(inHour / 60, inHour < 600) + ":" +
           TwoDigits(s % 60, s % 60 <= 9);
}

int32_t ValueTool::PreLast(int32_t pre, int32_t& sum) {
    if (pre == 0) throw ValueToolError("PreLast: an interval of length 0");
    const int32_t q = sum / pre;
    // A negative sum leaves a negative rest: (300, -1000) gives -3 and leaves -100.
    sum -= pre * q;
    return q;
}

bool ValueTool::RandomRange(float t) { return eng::Random::Range(0.0f, 1.0f) < t; }

eng::Vec2 ValueTool::RandomCircleRange(float min, float max) {
    const float r = eng::Random::Range(min, max);
    const float x = eng::Random::Range(-r, r);
    // x lies within the radius, which keeps the value under the root from falling below zero.
    float y = std::sqrt(r * r - x * x);
    if (eng::Random::Range(0.0f, 1.0f) >= 0.5f) y = -y;
    return {x, y};
}

void ValueTool::UICorrect(eng::Transform& tf, float f) {
    if (correctValue == 0.0f)
        correctValue = static_cast<float>(eng::Screen::height() * 16) / (static_cast<float>(eng::Screen::width()) * 9.0f);
    // With f 0.5 the limit is 2: a factor of 0.8 is used as it is, while 2.5 becomes 1.25. The
    // result multiplies the present scale, so a second call on the same transform scales it again.
    const float by = correctValue < 1.0f / f ? correctValue : correctValue * f;
    tf.SetLocalScale(tf.localScale() * by);
}

} // namespace Devozaz
