#pragma once
// SdlWindow: the desktop window that shows the painted frame. It opens at the screen's render
// size, shrunk to fit the desktop it is on and centred there, and follows it when the game
// changes it; a window dragged to another size shows the
// picture scaled with its proportions kept, and the pointer is mapped back onto the picture, so
// input always arrives in render pixels.
#include <cstdint>
#include <string>

#include "engine/render/Canvas.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace eng::sdl {

class SdlInput;

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL's video and opens the window; false (with the reason in error) when there is no
    // display or the window cannot be made.
    bool Open(const std::string& title, int width, int height, std::string* error = nullptr);
    bool isOpen() const { return window_ != nullptr; }
    void Close();

    // Hands every pending event to the input.
    void PumpEvents(SdlInput& input);
    // Shows the canvas (resizing the window first when the canvas changed size).
    void Present(const Canvas& canvas);

    // The size the window shows pictures at (the last canvas).
    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t windowId() const;
    // The video driver in use ("x11", "wayland", "dummy", "offscreen", ...).
    std::string driverName() const;

    // The largest size of the picture's proportions that fits the usable area (the picture's
    // own size when it fits, or when the area is unknown).
    static Size FittedSize(int width, int height, int usableWidth, int usableHeight);

private:
    void Resize(int width, int height);
    void FitToDisplay(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool startedVideo_ = false;
};

} // namespace eng::sdl
