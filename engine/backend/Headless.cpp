#include "engine/backend/Headless.h"

#include <chrono>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/net/HttpPump.h"
#include "engine/net/NetWait.h"

namespace eng {

namespace {
bool recordingTimes = false;
std::chrono::steady_clock::time_point frameBegan;
std::vector<float>& TimesSlot() {
    static std::vector<float> times;
    return times;
}

void StepFrame(World& world, double realDeltaSeconds) {
    net::HttpPump::Poll();
    world.Tick(realDeltaSeconds);
    net::HttpPump::MoveStarted();
}
} // namespace

void RunFrame(World& world, double realDeltaSeconds) {
    // The frame runs on the delta it is given: the machine's clock is read only to tell when the
    // frame's work began and to record how long it took.
    const auto start = std::chrono::steady_clock::now();
    frameBegan = start;
    if (!recordingTimes) {
        StepFrame(world, realDeltaSeconds);
        return;
    }
    StepFrame(world, realDeltaSeconds);
    FrameTimes::Record(std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count());
}

std::chrono::steady_clock::time_point FrameTimes::Began() { return frameBegan; }

void FrameTimes::Start() {
    TimesSlot().clear();
    recordingTimes = true;
}

void FrameTimes::Stop() { recordingTimes = false; }

bool FrameTimes::Recording() { return recordingTimes; }

void FrameTimes::Record(float milliseconds) { TimesSlot().push_back(milliseconds); }

const std::vector<float>& FrameTimes::Values() { return TimesSlot(); }

bool FrameTimes::Write(const std::filesystem::path& file) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out)
        return false;
    for (float ms : TimesSlot())
        std::fprintf(out, "%.3f\n", static_cast<double>(ms));
    return std::fclose(out) == 0;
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
            // The wait moves the transfers in flight, so that their owners go on between frames.
            net::HttpPump::MoveUntil(due);
            Clock::time_point now = Clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        } else {
            // Unpaced frames would count a reply's time-out through before the reply could come.
            net::NetWait::Wait(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(period)));
        }
        RunFrame(World::Current(), delta);
        ++frames;
    }
    World::Current().BroadcastApplicationQuit();
    return frames;
}

} // namespace eng
