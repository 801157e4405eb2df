#pragma once
// Keys and the pointer of the headless backend. Tests and the driver inject key presses; a key
// pressed between two frames reads as down during the next frame only (GetKeyDown), and held
// until released (GetKey).
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

enum class KeyCode {
    None,
    Escape,  // the device's back key
    Return,
    Backspace,
    Tab,
    Space,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    Menu,
    F5,
    F1,
    F2,
    W,
    A,
    S,
    D,
    C,
    X,
};

class Input {
public:
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(KeyCode key);
    // Down in the next frame and up in the one after.
    static void PressKey(KeyCode key);
    static void SetKey(KeyCode key, bool down);
    // Shift as the keyboard's last event gave it, at once (not from the next frame): a key that
    // edits text reads it while it is handled.
    static bool shiftHeld();
    static void SetShiftHeld(bool held);

    // Pointer in screen pixels, origin at the lower-left corner.
    static Vec2 mousePosition();
    static void SetMousePosition(Vec2 p);
    static bool GetMouseButton(int button);
    static void SetMouseButton(int button, bool down);

    // The device's acceleration in units of gravity; a desktop has no sensor and reads zero.
    static Vec3 acceleration();
    static void SetAcceleration(Vec3 a);

    static void Reset();
};

} // namespace eng
