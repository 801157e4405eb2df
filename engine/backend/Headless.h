#pragma once
// The headless backend: runs the frame loop without a window, paced by the machine's clock.
#include <cstdint>
#include <functional>

namespace eng {

class World;

// One frame of every backend's loop: the HTTP pump moves its transfers on, then the world ticks.
void RunFrame(World& world, double realDeltaSeconds);

class Headless {
public:
    struct Options {
        int targetFrameRate = 60;
        // Off: every frame is 1/targetFrameRate s apart without waiting (faster than real time).
        bool realTime = true;
    };

    // Runs frames until stop() returns true (checked before each frame) or maxFrames ran
    // (maxFrames <= 0: no limit). Returns the number of frames run. Tells components of the
    // application quitting at the end.
    static int64_t Run(int64_t maxFrames, const std::function<bool()>& stop);
    static int64_t Run(int64_t maxFrames, const std::function<bool()>& stop, const Options& options);
    // Asks a running loop to end after the current frame.
    static void Quit();
    // Frames per second the loop aims for (the game sets it from its quality setting).
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
};

} // namespace eng
