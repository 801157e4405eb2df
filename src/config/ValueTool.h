#pragma once
// Value helpers shared by every screen: the cache version number of a resource version, the
// short forms of large numbers and durations, the split of a count into whole intervals, two
// draws on the shared random generator and the scale correction for the screen's shape.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class Transform;
}

namespace Devozaz {

struct ValueToolError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

class ValueTool {
public:
    // "a.b.c" -> a * 1000000 + b * 100000 + c in 32-bit arithmetic (so 1.10.3 equals 2.0.3).
    // Throws ValueToolError for fewer than three parts or a part that is not a 32-bit number.
    static int32_t GetCacheVersion(std::string_view version);

    // 250000000 -> "2" + unit of a hundred million (-40672); 100000 -> "10" + unit of ten
    // thousand (-40671); smaller numbers, also negative ones, as they are.
    static std::string CutNum(int64_t num);

    // Minutes and seconds, "MM:SS"; minutes are not limited. Below 1 counts as 0.
    static std::string GetFormatTime(int32_t s);
    // Hours, minutes and seconds, "HH:MM:SS"; hours are not limited. Below 1 counts as 0.
    static std::string GetFormatTimeBig(int32_t s);

    // Whole intervals of length pre in sum (division toward zero); sum keeps the rest:
    // (300, 1000) gives 3 and leaves 100. Throws ValueToolError for pre 0.
    static int32_t PreLast(int32_t pre, int32_t& sum);
    // True with probability t: one draw u in [0, 1], true when u < t.
    static bool RandomRange(float t);
    // A point on the circle of a radius drawn in [min, max]: draws r, then x in [-r, r], then the
    // side of y, in that order (client-side battles share the generator, so the order matters).
    static eng::Vec2 RandomCircleRange(float min, float max);

    // The screen-shape factor: 0 until UICorrect first computes it, then kept for the run (1 on
    // a 16:9 landscape screen).
    static inline float correctValue = 0.0f;
    // Scales tf by the screen-shape factor, limited by f.
    static void UICorrect(eng::Transform& tf, float f);
};

} // namespace Devozaz
