#pragma once
// The frame clock. The world advances it once per frame (World::Tick); tests drive it through
// the TestDriver, never through the machine's clock.
#include <chrono>
#include <cstdint>

namespace eng {

// Clock state of one world; read through Time.
struct ClockState {
    double time = 0;             // scaled seconds since start
    double unscaledTime = 0;     // unscaled seconds since start (frame deltas, clamped)
    double realtime = 0;         // real seconds since start-up (not clamped)
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    float fixedDeltaTime = 0.02f;
    int64_t frameCount = 0;
    // Set once the world runs on the virtual clock (World::TickToNextDue).
    bool jumps = false;

    // One frame that took realDelta seconds of real time. Both steps are inline: the world takes
    // one every frame.
    void Advance(double realDelta) {
        if (!(realDelta > 0))
            realDelta = 0;
        ++frameCount;
        realtime += realDelta;
        const double maximum = maximumDeltaTime;
        const double unscaled = maximum < realDelta ? maximum : realDelta;
        unscaledDeltaTime = static_cast<float>(unscaled);
        deltaTime = unscaledDeltaTime * timeScale;
        unscaledTime += unscaledDeltaTime;
        time += deltaTime;
    }
    // One frame that ends exactly at scaled time `at` (not before the current time); the other
    // clocks move by the same span unscaled.
    void AdvanceTo(double at) {
        if (!(at > time))
            at = time;
        ++frameCount;
        const double scaled = at - time;
        // At the usual scale of 1 the quotient is the dividend itself; the division is skipped.
        const double unscaled = timeScale == 1 ? scaled : timeScale > 0 ? scaled / timeScale : 0;
        deltaTime = static_cast<float>(scaled);
        unscaledDeltaTime = static_cast<float>(unscaled);
        realtime += unscaled;
        unscaledTime += unscaled;
        time = at;
    }
};

class Time {
public:
    // Scaled by timeScale; at most maximumDeltaTime × timeScale.
    static float deltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledDeltaTime();
    static float unscaledTime();
    // Real time since start-up, also across a suspended application.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeScale();
    // Negative values are taken as 0.
    static void SetTimeScale(float scale);
    // A frame's unscaled delta never exceeds this (a long stall does not jump animations).
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // The step of fixed-rate work (physics); kept for whoever reads it, the stand-ins step per frame.
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Frames completed or in progress: 1 during the first frame.
    static int64_t frameCount();
};

// The device's wall clock. Tests fix it with Set; from then on it moves with the engine's real
// time, so stepping frames moves it too.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    // Milliseconds since 1970-01-01 00:00 UTC.
    static int64_t NowMs();
    // The day of the month (1-31) in this device's time zone, as daily marks are kept.
    static int32_t LocalDayOfMonth();
    static void Set(TimePoint at);
    static void SetMs(int64_t epochMs);
    // Back to the system clock.
    static void Reset();
};

} // namespace eng
