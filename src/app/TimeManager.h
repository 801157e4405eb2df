#pragma once
// TimeManager: the game's server time and its ticks. While the player is in the world it raises
// one event per second of server time and further events at each whole minute, hour and server
// midnight; a gap of more than 300 seconds between two passes ends the connection. It also keeps
// the offsets between the device clock and the server clock and makes the time texts windows show.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/app/ManagerBase.h"

namespace Devozaz {

// A date and time without time zone, to the millisecond.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

class TimeManager : public ManagerBase<TimeManager> {
public:
    static constexpr int32_t EVENT_TIMEFLOW_SECOND = -60001;
    static constexpr int32_t EVENT_TIMEFLOW_MINUTE = -60002;
    static constexpr int32_t EVENT_TIMEFLOW_HOUR = -60003;
    static constexpr int32_t EVENT_TIMEFLOW_DAY = -60004;
    // More real seconds than this between two passes while in the world disconnect (type 3).
    static constexpr int32_t MaxPassGap = 300;

    DateTime loginServerTime{};
    int32_t loginGameTime = 0;
    int32_t onlineTime = 0;
    float saveTime = 0;
    static inline int32_t gapTimeWithServer = 0;
    static inline int32_t gapTimeWithServerNowJump = 0;

    // Server clocks are taken between 1970 and the last second a 32-bit epoch holds (2038):
    // anything else is a broken or hostile value, and the date and gap arithmetic on it would
    // overflow. Out of range is logged and ignored by the setters below.
    static constexpr int64_t MaxServerSeconds = INT32_MAX;
    static bool ServerSecondsInRange(int64_t seconds) { return seconds >= 0 && seconds <= MaxServerSeconds; }
    static bool ServerMillisecondsInRange(int64_t ms) { return ms >= 0 && ms / 1000 <= MaxServerSeconds; }

    // Entry into the world: the server's milliseconds since 1970 (3 s are taken off). An instant out
    // of range leaves the clock as it was.
    void InitTime(int64_t milliSecond);
    // loginServerTime plus the real time passed since loginGameTime, with fractions.
    DateTime serverTime() const;
    // Second of the server day of serverTime.
    int32_t nowTime() const;

    static int32_t GetEpoch();
    // Out of range leaves the offset as it was.
    static void SetGapTime(int32_t serverTime);
    static void SetGapTimeNotJump(int32_t serverTime);
    static int32_t GetEpochSyn();
    static int32_t GetEpochSynNotJump();

    // Time left until the epoch second `time`, "HH:MM:SS"; hours are not limited and negative
    // parts stay negative ("00:-05:-03").
    std::string GetTimeHHMMSS(int32_t time) const;
    // A duration of `time` seconds: formatted with the date pattern `type`, or, for a pattern of
    // 8 characters, as total hours, minutes and seconds.
    static std::string GetTimeString(int32_t time, std::string_view type);
    // How long ago the instant t (milliseconds since 1970) was, as a language text.
    std::string DateStringFromNow(int64_t t) const;
    // The daily window (begin/end seconds of the day, index by index) that holds now:
    // [index, seconds left]; [-1, next begin] when none is open.
    std::array<int32_t, 2> GetNearTime(const std::vector<int32_t>& begin, const std::vector<int32_t>& end) const;
    static std::string ListToString(const std::vector<std::string>& list);

    // Helpers of the clock: second of the day and day of the year (1 to 366).
    static int32_t SecondOfDay(DateTime t);
    // A table's clock text "hours:minutes" as seconds of the day; none unless it is two numbers.
    static std::optional<int32_t> ClockSeconds(std::string_view text);
    static int32_t DayOfYear(DateTime t);
    // A date-time formatted with a pattern of the kind "yyyy-MM-dd HH:mm:ss" (see .cpp).
    static std::string FormatDate(DateTime t, std::string_view pattern);

protected:
    void Update() override;

private:
    void Tick(int32_t now);
};

} // namespace Devozaz
