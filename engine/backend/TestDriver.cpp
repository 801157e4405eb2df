/*
 * Steps the frame loop by a fixed delta in place of the machine's clock. World, HTTP pump, network
 * wait and wall clock are shared by the whole process, so they are reset at both ends of a
 * driver's life. Advance and StepUntil both go through Step, which is also where a pending gap is
 * spent.
 */
#include "engine/backend/TestDriver.h"

#include <cmath>

#include "engine/backend/Headless.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/HttpPump.h"
#include "engine/net/NetWait.h"
#include "engine/time/Time.h"

namespace eng {

TestDriver::TestDriver(float frameDelta) : frameDelta_(frameDelta) {
    World::Reset();
    net::HttpPump::Reset();
    net::NetWait::Reset();
    WallClock::Reset();
}

TestDriver::~TestDriver() {
    World::Reset();
    net::HttpPump::Reset();
    net::NetWait::Reset();
    WallClock::Reset();
}

void TestDriver::Step(int frames) {
    World& world = World::Current();
    for (int i = 0; i < frames; ++i) {
        double real = frameDelta_;
        if (pendingGap_ > 0) {
            world.BroadcastApplicationPause(true);
            real += pendingGap_;
            // Cleared so that only the first frame of the call is late: a gap of 5 s at a delta of
            // 0.02 s gives one frame of 5.02 s, then frames of 0.02 s.
            pendingGap_ = 0;
            world.BroadcastApplicationPause(false);
        }
        RunFrame(world, real);
    }
}

void TestDriver::Advance(float seconds) {
    // The small allowance keeps 0.5 s at 1/60 s from rounding up to 31 frames.
    int frames = static_cast<int>(std::ceil(seconds / frameDelta_ - 1e-3));
    Step(frames < 1 ? 1 : frames);
}

bool TestDriver::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition())
            return true;
        Step();
    }
    // Counts a condition that the last frame fulfilled.
    return condition();
}

void TestDriver::SetRealTimeGap(float seconds) {
    // Gaps set before the next frame add up; zero and negative ones are ignored.
    if (seconds > 0)
        pendingGap_ += seconds;
}

Ref<GameObject> TestDriver::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.empty())
        return {};
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* r : World::Current().RootObjects()) {
        if (r->name() != first)
            continue;
        // Roots may share a name, so when the rest of the path is not found under one, the search
        // goes on to the next.
        GameObject* hit = rest.empty() ? r : r->FindChild(rest);
        if (hit)
            return Ref<GameObject>(hit);
    }
    return {};
}

} // namespace eng
