#pragma once
// Value helpers shared by every screen: the cache version number of a resource version and the
// short forms of large numbers and durations.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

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
};

} // namespace Devozaz
