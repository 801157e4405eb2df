#pragma once
// SdlInput: turns the desktop's events into the engine's. The left mouse button and the first
// finger are the touch of the widget event system (press, drag, release, click through the hit
// test); the mouse and every finger are also fingers of eng::Touches, which the gesture
// recognizer reads. The mouse wheel pinches: it puts two fingers down around the pointer and
// moves them kWheelStep pixels apart per notch (up spreads them), lifting them when the wheel
// has gone quiet. Keys reach eng::Input and the selected widget, typed text the selected input
// field, Escape (and the Android back key) is the back key; losing and regaining the window's
// focus pause and resume the application.
//
// Positions arrive in the pixels of the picture the window shows (the renderer maps the window
// onto the screen's render size), y down; the engine counts from the lower-left corner.
#include <cstdint>
#include <map>
#include <optional>

#include "engine/core/Math.h"

union SDL_Event;

namespace eng::sdl {

class SdlInput {
public:
    // Frames without a wheel notch after which the wheel's fingers are lifted.
    static constexpr int kWheelQuietFrames = 12;
    // Finger distance per wheel notch, and where the wheel's fingers start, in pixels.
    static constexpr float kWheelStep = 40.0f;
    static constexpr float kWheelStartGap = 200.0f;
    // Finger ids of eng::Touches: the mouse, the wheel's two, and the real ones from 1 up.
    static constexpr int kMouseFinger = 0;
    static constexpr int kWheelFingerA = 1000;
    static constexpr int kWheelFingerB = 1001;

    void Handle(const SDL_Event& e);
    // Once a frame before the world runs: moves the wheel's fingers, lifts them when quiet.
    void BeginFrame();

    bool quitRequested() const { return quit_; }
    bool focused() const { return focused_; }
    // The wheel's fingers are down.
    bool wheelPinching() const { return wheelDown_; }

private:
    static Vec2 ToScreen(float x, float y);
    void SetFocus(bool focused);
    void HandleKey(const SDL_Event& e);
    void HandleText(const SDL_Event& e);
    void HandleFinger(const SDL_Event& e);
    void HandleWheel(const SDL_Event& e);
    void PlaceWheelFingers();
    int FingerIdFor(int64_t sdlFinger);

    bool quit_ = false;
    bool focused_ = true;
    bool mouseDown_ = false;
    // The wheel's pinch.
    bool wheelDown_ = false;
    int64_t wheelDownFrame_ = 0;
    int64_t lastWheelFrame_ = 0;
    float wheelGap_ = kWheelStartGap;
    float pendingWheel_ = 0;
    Vec2 wheelCentre_;
    // Real fingers down: SDL's id -> ours; the first is the widget touch until a second comes.
    std::map<int64_t, int> fingers_;
    std::optional<int64_t> primaryFinger_;
};

} // namespace eng::sdl
