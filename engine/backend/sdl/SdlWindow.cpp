#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/backend/sdl/SdlInput.h"

namespace eng::sdl {

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(const std::string& title, int width, int height, std::string* error) {
    Close();
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        Close();
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no display");
    startedVideo_ = true;
    width = std::max(1, width);
    height = std::max(1, height);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return fail("the window cannot be opened");
    // The picture is painted on the CPU; the window only copies it, which needs no GPU driver
    // (none is loaded at all, not even behind the window's framebuffer).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return fail("the window cannot be drawn");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Resize(width, height);
    if (!texture_) return fail("the window's picture cannot be made");
    SDL_StartTextInput();
    return true;
}

void SdlWindow::Close() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
    }
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    width_ = height_ = 0;
    if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    startedVideo_ = false;
}

void SdlWindow::Resize(int width, int height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    // The renderer letterboxes the picture and maps pointer positions back onto it.
    SDL_RenderSetLogicalSize(renderer_, width, height);
    if (width != width_ || height != height_) {
        // A picture larger than the desktop shows scaled down, its proportions kept.
        int w = width, h = height;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable) == 0 && usable.w > 0 &&
            usable.h > 0 && (w > usable.w || h > usable.h)) {
            const double k = std::min(static_cast<double>(usable.w) / w, static_cast<double>(usable.h) / h);
            w = std::max(1, static_cast<int>(w * k));
            h = std::max(1, static_cast<int>(h * k));
        }
        SDL_SetWindowSize(window_, w, h);
    }
    width_ = width;
    height_ = height;
}

void SdlWindow::PumpEvents(SdlInput& input) {
    if (!startedVideo_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.Handle(e);
}

void SdlWindow::Present(const Canvas& canvas) {
    if (!window_) return;
    if (canvas.width() != width_ || canvas.height() != height_) Resize(canvas.width(), canvas.height());
    if (!texture_) return;
    SDL_UpdateTexture(texture_, nullptr, canvas.pixels().data(), canvas.width() * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

uint32_t SdlWindow::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

std::string SdlWindow::driverName() const {
    const char* d = startedVideo_ ? SDL_GetCurrentVideoDriver() : nullptr;
    return d ? d : "";
}

} // namespace eng::sdl

#if defined(__SANITIZE_ADDRESS__)
// The desktop bus library that SDL's video uses keeps its connection's buffers until the process
// ends (SDL never shuts it down, by design): not ours to free, so the leak checker skips them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
