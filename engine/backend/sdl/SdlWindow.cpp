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
    // Opened at the size that fits the first screen; FitToDisplay refines it for the window's frame.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
    const Size fit = FittedSize(width, height, usable.w, usable.h);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, fit.width, fit.height,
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

Size SdlWindow::FittedSize(int width, int height, int usableWidth, int usableHeight) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (usableWidth <= 0 || usableHeight <= 0 || (width <= usableWidth && height <= usableHeight)) return {width, height};
    const double k = std::min(static_cast<double>(usableWidth) / width, static_cast<double>(usableHeight) / height);
    return {std::max(1, static_cast<int>(width * k)), std::max(1, static_cast<int>(height * k))};
}

void SdlWindow::FitToDisplay(int width, int height) {
    // The window's own frame (title bar, borders) takes room on the desktop too.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = {};
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    const Size fit = FittedSize(width, height, usable.w - left - right, usable.h - top - bottom);
    SDL_SetWindowSize(window_, fit.width, fit.height);
    // Centred on the screen it is on, so no edge of the picture is off the desktop.
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void SdlWindow::Resize(int width, int height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    // The renderer letterboxes the picture and maps pointer positions back onto it.
    SDL_RenderSetLogicalSize(renderer_, width, height);
    // A picture larger than the desktop shows scaled down, its proportions kept.
    if (width != width_ || height != height_) FitToDisplay(width, height);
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
