/*
 * Runs the server clock without asking the server again: InitTime stores one server instant
 * together with the real time at that moment, and serverTime adds the real time passed since.
 * Update compares this clock with the second announced last and lets Tick raise the events in
 * between, so InitTime has to set the clock before ticks mean anything. The epoch functions form a
 * separate static clock, the device time plus an offset taken from a server second. The text
 * functions break an instant into calendar parts with Split and pad them with Two or Padded.
 */
#include "src/app/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"

namespace Devozaz {
namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int64_t MsPerDay = 86400000;

// Rounds to the nearest millisecond: a plain cast would turn 1.9999999 s into 1999 ms, and the
// clock would still show the second before.
DateTime AddSeconds(DateTime t, double s) { return t + milliseconds(std::llround(s * 1000.0)); }

// At least two digits, the sign in front ("-05").
std::string Two(int64_t v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return v < 0 ? "-" + digits : digits;
}

// The sign is not counted in the width: at width 3, 7 gives "007" and -7 gives "-007". Longer
// numbers are not cut.
std::string Padded(int64_t v, size_t width) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

// Length as the pattern's owner counts it: UTF-16 units (a code point beyond the basic plane
// counts two).
size_t Utf16Length(std::string_view s) {
    size_t n = 0;
    // Utf8Next moves i past the code point it reads, so the loop has no step of its own.
    for (size_t i = 0; i < s.size();)
        n += eng::Utf8Next(s, i) > 0xFFFF ? 2 : 1;
    return n;
}

// Month and day count from 1, weekday from 0 for Sunday: weekday indexes DayNames directly, while
// MonthNames needs month - 1.
struct Civil {
    int64_t year;
    int32_t month, day, hour, minute, second, millisecond, weekday;
};

Civil Split(DateTime t) {
    // Rounding down rather than toward zero puts an instant before 1970 on the day it belongs to
    // and keeps msOfDay within 0 to 86399999. InitTime can produce such an instant, as it takes 3
    // s off a value that may be 0.
    auto dayPoint = floor<days>(t);
    std::chrono::year_month_day ymd{dayPoint};
    int64_t msOfDay = (t - dayPoint).count();
    Civil c{};
    c.year = static_cast<int>(ymd.year());
    c.month = static_cast<int32_t>(static_cast<unsigned>(ymd.month()));
    c.day = static_cast<int32_t>(static_cast<unsigned>(ymd.day()));
    // Worked example: 3725000 ms gives hour 1, minute 62 % 60 = 2 and second 3725 % 60 = 5.
    c.hour = static_cast<int32_t>(msOfDay / 3600000);
    c.minute = static_cast<int32_t>(msOfDay / 60000 % 60);
    c.second = static_cast<int32_t>(msOfDay / 1000 % 60);
    c.millisecond = static_cast<int32_t>(msOfDay % 1000);
    c.weekday = static_cast<int32_t>(std::chrono::weekday{dayPoint}.c_encoding());
    return c;
}

constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
constexpr const char* DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

} // namespace

void TimeManager::InitTime(int64_t milliSecond) {
    if (!ServerMillisecondsInRange(milliSecond)) {
        eng::Log::Warning("server clock out of range, ignored: " + std::to_string(milliSecond) + " ms");
        return;
    }
    loginServerTime = DateTime(milliseconds(milliSecond - 3000));
    float real = eng::Time::realtimeSinceStartup();
    // The fraction is dropped here but kept in serverTime: entry at 12.7 s of real time stores 12,
    // and the clock starts 0.7 s past loginServerTime.
    loginGameTime = static_cast<int32_t>(real);
    // Has to change together with the clock, or the next Tick would announce the distance between
    // the old and the new second as time passed.
    onlineTime = SecondOfDay(loginServerTime);
    // Restarts the gap that Update measures, so time spent before entry does not count toward
    // MaxPassGap.
    saveTime = real;
}

DateTime TimeManager::serverTime() const {
    return AddSeconds(loginServerTime, static_cast<double>(eng::Time::realtimeSinceStartup()) - loginGameTime);
}

int32_t TimeManager::nowTime() const { return SecondOfDay(serverTime()); }

int32_t TimeManager::SecondOfDay(DateTime t) {
    int64_t ms = (t - floor<days>(t)).count();
    return static_cast<int32_t>(ms / 1000);
}

std::optional<int32_t> TimeManager::ClockSeconds(std::string_view text) {
    const std::vector<std::string> hm = eng::Split(text, ':');
    if (hm.size() != 2) return std::nullopt;
    const std::optional<int32_t> h = eng::ParseInt(hm[0]), m = eng::ParseInt(hm[1]);
    if (!h || !m) return std::nullopt;
    // "20:30" gives 73800. The parts are not checked against a range, so "24:00" gives 86400,
    // which as an end in GetNearTime keeps a window open until midnight.
    return *h * 3600 + *m * 60;
}

int32_t TimeManager::DayOfYear(DateTime t) {
    auto d = floor<days>(t);
    std::chrono::year_month_day ymd{d};
    auto first = std::chrono::sys_days{ymd.year() / std::chrono::January / 1};
    // The difference counts full days since 1 January, so 1 February is 31 + 1 = 32.
    return static_cast<int32_t>((d - first).count()) + 1;
}

void TimeManager::Update() {
    if (!NetData::Connected || !NetData::playerData) return;
    float real = eng::Time::realtimeSinceStartup();
    // Truncated to whole seconds: a gap of 300.9 s counts as 300 and does not disconnect yet.
    int32_t diff = static_cast<int32_t>(real - saveTime);
    if (diff > MaxPassGap) {
        if (NetWorkManager* net = NetWorkManager::instance()) net->DisConnect(3);
        return;
    }
    // saveTime stays as it is here, so the short frames add up until a whole second has passed.
    if (diff < 1) return;
    Tick(nowTime());
    // The fraction beyond the whole seconds is dropped, but no tick is lost by it: Tick works from
    // the clock's own second, not from diff.
    saveTime = eng::Time::realtimeSinceStartup();
}

// Catches up one second at a time, so a late pass still raises each event in order. A current
// below onlineTime is read as a new day, which requires that the clock does not run backwards
// between two passes.
void TimeManager::Tick(int32_t current) {
    int32_t now = current;
    // From 86398 to 1 the target becomes 86401, which makes 3 steps; the second one reaches 86400
    // and raises the minute, hour and day events.
    if (now < onlineTime) now = current + 86400; // the server day has turned
    const int32_t steps = now - onlineTime;
    for (int32_t i = 0; i < steps; ++i) {
        ++onlineTime;
        DoEvent(EVENT_TIMEFLOW_SECOND, {std::any(1)});
        if (onlineTime % 60 == 0) {
            DoEvent(EVENT_TIMEFLOW_MINUTE);
            if (onlineTime % 3600 == 0) {
                DoEvent(EVENT_TIMEFLOW_HOUR);
                if (onlineTime % 86400 == 0) DoEvent(EVENT_TIMEFLOW_DAY);
            }
        }
    }
    // Brings the counter back into 0 to 86399 after midnight. Handlers of the day event still see
    // onlineTime as 86400.
    onlineTime = current;
}

int32_t TimeManager::GetEpoch() { return static_cast<int32_t>(eng::WallClock::NowMs() / 1000); }
namespace {
bool GapTimeInRange(int32_t serverTime) {
    if (TimeManager::ServerSecondsInRange(serverTime)) return true;
    eng::Log::Warning("server time out of range, ignored: " + std::to_string(serverTime));
    return false;
}
} // namespace

void TimeManager::SetGapTime(int32_t serverTime) {
    // With both seconds between 0 and the 32-bit maximum, the difference fits into 32 bits,
    // negative when the device clock runs ahead.
    if (GapTimeInRange(serverTime)) gapTimeWithServer = serverTime - GetEpoch();
}
void TimeManager::SetGapTimeNotJump(int32_t serverTime) {
    if (GapTimeInRange(serverTime)) gapTimeWithServerNowJump = serverTime - GetEpoch();
}
// The device clock moves on after the offset was taken: the sum saturates at the 32-bit end.
int32_t TimeManager::GetEpochSyn() {
    // Added in 64 bits, because a 32-bit sum would overflow before the minimum could cap it.
    return static_cast<int32_t>(std::min<int64_t>(int64_t{GetEpoch()} + gapTimeWithServer, MaxServerSeconds));
}
int32_t TimeManager::GetEpochSynNotJump() {
    return static_cast<int32_t>(std::min<int64_t>(int64_t{GetEpoch()} + gapTimeWithServerNowJump, MaxServerSeconds));
}

std::string TimeManager::GetTimeHHMMSS(int32_t time) const {
    // Subtracted in 64 bits, as a strongly negative time would overflow 32. With 3725 s left the
    // text is "01:02:05".
    int64_t left = static_cast<int64_t>(time) - GetEpochSyn();
    // Parts of a signed duration: each truncated toward zero, so all carry the sign.
    return Two(left / 3600) + ":" + Two(left / 60 % 60) + ":" + Two(left % 60);
}

std::string TimeManager::GetTimeString(int32_t time, std::string_view type) {
    DateTime date = DateTime(seconds(time));
    // Other lengths show the time as a clock reading: 125 s with "mm:ss" gives "02:05".
    if (Utf16Length(type) != 8) return FormatDate(date, type);
    Civil c = Split(date);
    // Day 1 stands for no full day, hence the 24 taken off: 90061 s falls on 2 January 1970,
    // 01:01:01, and gives 1 + 48 - 24 = 25, so "25:01:01".
    return Two(c.hour + c.day * 24 - 24) + ":" + Two(c.minute) + ":" + Two(c.second);
}

std::string TimeManager::DateStringFromNow(int64_t t) const {
    DateTime date = DateTime(milliseconds(t));
    int64_t ago = (serverTime() - date).count(); // milliseconds
    // The first match wins, so the limits must stay in falling order. They are exclusive: exactly
    // 24 hours ago still reads as 24 hours, while 36 hours ago reads as 1 day. An instant ahead of
    // the clock reaches the last line with a count of zero or below.
    if (ago > 60 * MsPerDay) return FormatDate(date, "MM/dd/yyyy");
    if (ago > 30 * MsPerDay) return DevozazTools::GetLanguage(-40997);
    if (ago > 14 * MsPerDay) return DevozazTools::GetLanguage(-40998);
    if (ago > 7 * MsPerDay) return DevozazTools::GetLanguage(-40999);
    if (ago > MsPerDay) return DevozazTools::GetLanguage(-41000, {std::to_string(ago / MsPerDay)});
    if (ago > 3600000) return DevozazTools::GetLanguage(-41001, {std::to_string(ago / 3600000)});
    if (ago > 60000) return DevozazTools::GetLanguage(-41002, {std::to_string(ago / 60000)});
    return DevozazTools::GetLanguage(-41003, {std::to_string(ago / 1000)});
}

std::array<int32_t, 2> TimeManager::GetNearTime(const std::vector<int32_t>& begin,
                                                const std::vector<int32_t>& end) const {
    std::array<int32_t, 2> result{-1, 0};
    const int32_t now = nowTime();
    // Lists of different length are read only as far as both have a value.
    const size_t n = std::min(begin.size(), end.size());
    for (size_t i = 0; i < n; ++i) {
        if (now < end[i]) {
            if (now >= begin[i]) {
                // Ends are exclusive, so the seconds left are at least 1: a window from 36000 to
                // 43200 at 40000 gives [0, 3200].
                result = {static_cast<int32_t>(i), end[i] - now};
                break;
            }
            result[1] = begin[i];
        }
    }
    // An open window never leaves 0 here, so this does not overwrite one. With all ends behind
    // now, the first begin is reported, which is then tomorrow's.
    if (result[1] == 0 && !begin.empty()) result[1] = begin[0];
    return result;
}

std::string TimeManager::ListToString(const std::vector<std::string>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += '+';
        out += list[i];
    }
    return out;
}

// Custom date patterns: y, yy, yyyy, M, MM, MMM, MMMM, d, dd, ddd, dddd, H, HH, h, hh, m, mm, s, ss,
// f to fff, tt; text in quotes and a backslash-escaped character are copied; other characters
// stand for themselves. Names are the invariant English ones.
std::string TimeManager::FormatDate(DateTime t, std::string_view pattern) {
    const Civil c = Split(t);
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        char ch = pattern[i];
        if (ch == '\'' || ch == '"') {
            size_t close = pattern.find(ch, i + 1);
            // An unclosed quote copies the rest of the pattern and ends the loop.
            if (close == std::string_view::npos) close = pattern.size();
            out.append(pattern.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        // A backslash at the very end has nothing to escape and is copied by the default case.
        if (ch == '\\' && i + 1 < pattern.size()) {
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        // A run of the same character forms one field, and its length picks the form.
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == ch) ++run;
        // Hours 0 and 12 both show as 12, hour 13 as 1.
        const int hour12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
        switch (ch) {
        case 'y':
            // For 2005, "y" gives 5, "yy" gives 05 and "yyyy" gives 2005.
            out += run <= 2 ? Padded(c.year % 100, run) : Padded(c.year, run);
            break;
        case 'M':
            out += run <= 2 ? Padded(c.month, run) : run == 3 ? std::string(MonthNames[c.month - 1]).substr(0, 3)
                                                              : std::string(MonthNames[c.month - 1]);
            break;
        case 'd':
            out += run <= 2 ? Padded(c.day, run) : run == 3 ? std::string(DayNames[c.weekday]).substr(0, 3)
                                                            : std::string(DayNames[c.weekday]);
            break;
        case 'H':
            out += Padded(c.hour, std::min<size_t>(run, 2));
            break;
        case 'h':
            out += Padded(hour12, std::min<size_t>(run, 2));
            break;
        case 'm':
            out += Padded(c.minute, std::min<size_t>(run, 2));
            break;
        case 's':
            out += Padded(c.second, std::min<size_t>(run, 2));
            break;
        case 'f':
            // Padding comes before cutting, so the digits keep their place: 45 ms is "045" and
            // "ff" shows 04. The value is cut, not rounded.
            out += Padded(c.millisecond, 3).substr(0, std::min<size_t>(run, 3));
            break;
        case 't':
            out += (c.hour < 12 ? std::string("AM") : std::string("PM")).substr(0, std::min<size_t>(run, 2));
            break;
        default:
            out.append(run, ch);
            break;
        }
        i += run;
    }
    return out;
}

} // namespace Devozaz
