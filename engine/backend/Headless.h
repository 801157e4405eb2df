#pragma once
// The headless backend: runs the frame loop without a window, paced by the machine's clock.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace eng {

class World;

// One frame of every backend's loop: the HTTP pump moves its transfers on, then the world ticks.
void RunFrame(World& world, double realDeltaSeconds);

// How long each frame's work took (RunFrame, without the pacing wait), in milliseconds, in frame
// order, while recording.
class FrameTimes {
public:
    // When the work of the frame under way (or of the last one) began, by the machine's clock:
    // work spread over frames fills what each frame leaves free.
    static std::chrono::steady_clock::time_point Began();
    static void Start(); // empties the record and records from the next frame on
    static void Stop();
    static bool Recording();
    static void Record(float milliseconds);
    static const std::vector<float>& Values();
    // One value a line, in frame order; false when the file cannot be written.
    static bool Write(const std::filesystem::path& file);
};

class Headless {
public:
    struct Options {
        int targetFrameRate = 60;
        // Off: every frame is 1/targetFrameRate s apart without waiting for the clock (faster than
        // real time), except that while the network is awaited a frame waits up to its period for it.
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
