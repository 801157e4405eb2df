#pragma once
// The desktop backend: the frame loop with a window. Each frame it hands the window's events to
// the engine (SdlInput), runs the world, lets the sound sink follow the audio sources, paints the
// widgets and the overlay pass and shows the picture. Without a display it runs offscreen: the
// same frames, painted only when a screenshot is asked for.
//
// Screenshots are the painted frame as a PNG file; CaptureFrame and SaveScreenshot paint the
// current world offscreen at any time (between TestDriver steps, for instance).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/Canvas.h"

namespace eng {
class UiPainter;
}

namespace eng::sdl {

struct RunOptions {
    std::string title = "Devozaz";
    // Off: every frame is 1/frameRate s apart without waiting (faster than real time).
    bool realTime = true;
    // Off: no window even where a display is (the frames still run, screenshots still work).
    bool window = true;
    bool sound = true;
    // Written after the last frame when set.
    std::filesystem::path screenshot;
    // Called after each frame with the number of frames run so far (tests, tools).
    std::function<void(int64_t frames)> afterFrame;
};

struct RunResult {
    int64_t frames = 0;
    bool windowShown = false;
    // False when a screenshot was asked for and could not be written.
    bool screenshotWritten = true;
};

class SdlBackend {
public:
    // Runs frames until stop() returns true (checked before each frame), the window is closed,
    // Quit is called or maxFrames ran (maxFrames <= 0: no limit). The frame rate is the one the
    // headless loop keeps (Headless::SetTargetFrameRate). Tells components of the application
    // quitting at the end.
    static RunResult Run(int64_t maxFrames, const std::function<bool()>& stop, const RunOptions& options = {});
    // Asks a running loop to end after the current frame.
    static void Quit();
};

// Whether a display is named in the environment (X11 or Wayland), so a window can be opened.
bool DisplayAvailable();

// The painter with the desktop's fonts, shared by the loop and the screenshots.
UiPainter& SharedPainter();
// The current world painted offscreen at the screen's render size.
Canvas CaptureFrame();
// Writes a canvas as PNG; false (with the reason in error) when it cannot.
bool SavePng(const Canvas& canvas, const std::filesystem::path& file, std::string* error = nullptr);
// CaptureFrame written to a file.
bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr);
// Reads a PNG back (tests, tools); an empty image when it cannot.
Image LoadPng(const std::filesystem::path& file);

} // namespace eng::sdl
