/*
 * Runs the frame loop on the desktop and turns the current world into pictures, for the window or
 * for PNG files. Run reports the desktop size, opens window and sound as asked, then repeats:
 * wait, pump events, move the wheel's fingers, run the world, update sound, paint and present.
 * PaintInto does the painting for both the loop and CaptureFrame, through the one painter from
 * SharedPainter. The screenshot, the quit broadcast and the teardown follow the loop however it
 * was left.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#include "engine/audio/MixerSink.h"
#include "engine/backend/Headless.h"
#include "engine/backend/sdl/FontGlyphs.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/HttpPump.h"
#include "engine/net/NetWait.h"
#include "engine/platform/Device.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiPainter.h"

namespace eng::sdl {
namespace {

// Set by Quit and read at the top of the loop, so the frame in progress is finished first. Run
// clears it on entry, which means a Quit made before Run has no effect.
bool quitRequested = false;

bool NonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return v && *v;
}

// The screen the window opens on, as the device's own resolution, so the game computes its
// render size from it.
void ReportDesktopResolution() {
    // Needs the video subsystem running. If the query fails, the resolution known so far stays in
    // force.
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
        Device::SetCurrentResolution(mode.w, mode.h);
}

// The canvas is kept between frames and rebuilt only when the screen's size changes. The lower
// limit of 1 avoids an empty canvas.
void PaintInto(std::optional<Canvas>& canvas) {
    const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    if (!canvas || canvas->width() != w || canvas->height() != h) canvas.emplace(w, h);
    SharedPainter().Paint(*canvas);
}

} // namespace

bool DisplayAvailable() { return NonEmptyEnv("DISPLAY") || NonEmptyEnv("WAYLAND_DISPLAY"); }

UiPainter& SharedPainter() {
    // Built on the first call and before the painter, which holds a pointer to it; statics are
    // destroyed in reverse order, so the fonts outlive the painter.
    static FontGlyphs fonts;
    static UiPainter painter(&fonts);
    return painter;
}

Canvas CaptureFrame() {
    std::optional<Canvas> c;
    PaintInto(c);
    return std::move(*c);
}

bool SavePng(const Canvas& canvas, const std::filesystem::path& file, std::string* error) {
    static const bool imageReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)imageReady; // saving works without the loader's PNG support
    // The surface borrows the canvas's pixels without copying, so the canvas must outlive it, and
    // freeing the surface leaves them alone. RGBA32 names the byte order R, G, B, A on any
    // machine.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(canvas.pixels().data()), canvas.width(),
                                                        canvas.height(), 32, canvas.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const int rc = IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        if (error) *error = IMG_GetError();
        return false;
    }
    return true;
}

bool SaveScreenshot(const std::filesystem::path& file, std::string* error) {
    return SavePng(CaptureFrame(), file, error);
}

Image LoadPng(const std::filesystem::path& file) {
    Image out;
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return out;
    if (SDL_LockSurface(s) == 0) {
        out.width = s->w;
        out.height = s->h;
        out.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
        // Copied row by row because the surface's pitch may include padding, while the image is
        // packed: a width of 3 takes 12 bytes per row.
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&out.rgba[static_cast<size_t>(y) * s->w * 4],
                        static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                        static_cast<size_t>(s->w) * 4);
        SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
    return out;
}

void SdlBackend::Quit() { quitRequested = true; }

RunResult SdlBackend::Run(int64_t maxFrames, const std::function<bool()>& stop, const RunOptions& options) {
    using Clock = std::chrono::steady_clock;
    quitRequested = false;
    RunResult result;

    SdlWindow window;
    SdlInput input;
    if (options.window) {
        // The desktop is the device's screen: the game computes its render size from it.
        const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // Must come before window.Open, whose arguments read the screen size that follows from it.
        if (video) ReportDesktopResolution();
        std::string error;
        if (window.Open(options.title, Screen::width(), Screen::height(), &error)) result.windowShown = true;
        else Log::Warning("running without a window (" + error + ")");
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO); // the window keeps its own start
    }
    std::unique_ptr<MixerSink> sound;
    if (options.sound) sound = std::make_unique<MixerSink>();

    std::optional<Canvas> canvas;
    bool paintedLast = false;
    Clock::time_point last = Clock::now();
    while (!quitRequested && (maxFrames <= 0 || result.frames < maxFrames)) {
        if (stop && stop()) break;
        // The game may change the frame rate between frames.
        const double period = 1.0 / std::max(1, Headless::targetFrameRate());
        // Unpaced frames use this nominal step, 0.02 s at 50 frames per second, however long they
        // really take.
        double delta = period;
        if (options.realTime) {
            net::HttpPump::MoveUntil(last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period)));
            // The clock is read after the wait, so a frame that ran long reports its real length.
            // The next period counts from this moment, so lost time is not made up by shorter
            // frames.
            Clock::time_point now = Clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        } else {
            // As the headless loop: unpaced frames would count a reply's time-out through before
            // the reply could come.
            net::NetWait::Wait(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(period)));
        }
        window.PumpEvents(input);
        // Leaves before the world runs, so this pass is not counted as a frame.
        if (input.quitRequested()) break;
        // Comes after the events, so wheel notches that just arrived are taken into account, and
        // before RunFrame, so the world sees the moved fingers.
        input.BeginFrame();
        RunFrame(World::Current(), delta);
        ++result.frames;
        if (sound) sound->Update();
        // True only while the canvas shows the frame just run; otherwise the screenshot code
        // paints first. That also fills the canvas when there was no window or no frame ran.
        paintedLast = false;
        if (window.isOpen()) {
            PaintInto(canvas);
            window.Present(*canvas);
            paintedLast = true;
        }
        if (options.afterFrame) options.afterFrame(result.frames);
    }

    if (!options.screenshot.empty()) {
        if (!paintedLast) PaintInto(canvas);
        std::string error;
        result.screenshotWritten = SavePng(*canvas, options.screenshot, &error);
        if (result.screenshotWritten) Log::Info("screenshot written to " + options.screenshot.string());
        else Log::Error("cannot write the screenshot " + options.screenshot.string() + ": " + error);
    }
    // Components hear of the end while sound and window still exist.
    World::Current().BroadcastApplicationQuit();
    sound.reset();
    // Closed by hand instead of by its destructor, because the check below needs the window's
    // subsystems to be released already.
    window.Close();
    // What SDL started on the side (its desktop-bus connection) ends only with SDL as a whole.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    return result;
}

} // namespace eng::sdl
