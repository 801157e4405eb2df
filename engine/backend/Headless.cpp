#include "engine/backend/Headless.h"

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/net/HttpPump.h"

namespace eng {

void RunFrame(World& world, double realDeltaSeconds) {
    net::HttpPump::Poll();
    world.Tick(realDeltaSeconds);
}

namespace {
int frameRate = 60;
bool quitRequested = false;
} // namespace

void Headless::SetTargetFrameRate(int fps) { frameRate = fps > 0 ? fps : 60; }

int Headless::targetFrameRate() { return frameRate; }

void Headless::Quit() { quitRequested = true; }

int64_t Headless::Run(int64_t maxFrames, const std::function<bool()>& stop) {
    Options options;
    options.targetFrameRate = frameRate;
    return Run(maxFrames, stop, options);
}

int64_t Headless::Run(int64_t maxFrames, const std::function<bool()>& stop, const Options& options) {
    using Clock = std::chrono::steady_clock;
    quitRequested = false;
    if (options.targetFrameRate > 0)
        frameRate = options.targetFrameRate;
    int64_t frames = 0;
    Clock::time_point last = Clock::now();
    while (!quitRequested && (maxFrames <= 0 || frames < maxFrames)) {
        if (stop && stop())
            break;
        // The game may change the frame rate between frames.
        double period = 1.0 / frameRate;
        double delta = period;
        if (options.realTime) {
            Clock::time_point due = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period));
            std::this_thread::sleep_until(due);
            Clock::time_point now = Clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        RunFrame(World::Current(), delta);
        ++frames;
    }
    World::Current().BroadcastApplicationQuit();
    return frames;
}

} // namespace eng
