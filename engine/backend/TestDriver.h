#pragma once
// TestDriver: the headless frame loop under a test's control. It starts a fresh world, owns the
// clock (a fixed frame delta, 1/60 s unless set) and steps frames on demand; nothing sleeps.
#include <functional>
#include <string_view>

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

namespace eng {

class TestDriver {
public:
    explicit TestDriver(float frameDelta = 1.0f / 60.0f);
    // Resets the world again, so nothing of the test lives on.
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    // Runs frames, each frameDelta seconds of real time apart.
    void Step(int frames = 1);
    // Runs as many frames as it takes for `seconds` of real time to pass (at least one).
    void Advance(float seconds);
    // Steps until the condition holds, checked before each frame; false when maxFrames ran out.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 10000);
    // The next frame comes this many seconds late, as after the application was suspended:
    // OnApplicationPause(true) and (false) are sent around the gap, real time jumps, and the
    // frame's delta is clamped to Time::maximumDeltaTime.
    void SetRealTimeGap(float seconds);

    // Object by path from a root ("Root/Child/Leaf"), inactive objects included; null when none.
    Ref<GameObject> Find(std::string_view path) const;

    float frameDelta() const { return frameDelta_; }
    void SetFrameDelta(float seconds) { frameDelta_ = seconds; }

private:
    float frameDelta_;
    double pendingGap_ = 0;
};

} // namespace eng
