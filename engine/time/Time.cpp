/*
 * Answers time queries from the clock of the current world and keeps a wall clock beside it. Each
 * getter and setter of Time goes through Clock(), so nothing is cached here and a current world
 * must exist. The wall clock follows the system until Set fixes it; from then on it is the given
 * moment plus the real time the world has counted since.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <ctime>

#include "engine/core/World.h"

namespace eng {

namespace {
ClockState& Clock() { return World::Current().clock(); }
} // namespace

float Time::deltaTime() { return Clock().deltaTime; }
float Time::time() { return static_cast<float>(Clock().time); }
double Time::timeAsDouble() { return Clock().time; }
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Clock().realtime); }
double Time::realtimeSinceStartupAsDouble() { return Clock().realtime; }
float Time::timeScale() { return Clock().timeScale; }
// The test sends NaN to 0 as well as negatives. At 0, frames still count but scaled time stands
// still.
void Time::SetTimeScale(float scale) { Clock().timeScale = scale > 0 ? scale : 0; }
float Time::maximumDeltaTime() { return Clock().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { Clock().maximumDeltaTime = seconds > 0 ? seconds : 0; }
float Time::fixedDeltaTime() { return Clock().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { Clock().fixedDeltaTime = seconds > 0 ? seconds : 0; }
int64_t Time::frameCount() { return Clock().frameCount; }

namespace {

struct WallClockState {
    bool fixed = false;
    WallClock::TimePoint base{};
    double realtimeAtSet = 0;
};

// One state for the whole process, so a fixed wall clock outlives the world it was set in.
WallClockState& Wall() {
    static WallClockState state;
    return state;
}

} // namespace

WallClock::TimePoint WallClock::Now() {
    WallClockState& w = Wall();
    if (!w.fixed)
        return std::chrono::system_clock::now();
    // A world reset sends real time back to 0; never let the fixed clock run backwards then.
    double since = std::max(0.0, Clock().realtime - w.realtimeAtSet);
    auto offset = std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(since));
    return w.base + offset;
}

int64_t WallClock::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
}

int32_t WallClock::LocalDayOfMonth() {
    const std::time_t t = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_mday;
}

// Set when realtime is 12.0 and read when it is 15.5, the clock gives `at` plus 3.5 seconds.
void WallClock::Set(TimePoint at) {
    WallClockState& w = Wall();
    w.fixed = true;
    w.base = at;
    w.realtimeAtSet = Clock().realtime;
}

void WallClock::SetMs(int64_t epochMs) {
    Set(TimePoint(std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::milliseconds(epochMs))));
}

void WallClock::Reset() { Wall() = WallClockState{}; }

} // namespace eng
