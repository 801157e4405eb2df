/*
 * Keeps injected key, pointer and sensor state in one static record. Key presses are stamped with
 * a frame number and compared with Time::frameCount() when read, so nothing has to be cleared per
 * frame. Pointer, shift and acceleration carry no stamp and read back at once.
 */
#include "engine/input/Input.h"

#include <array>

#include "engine/time/Time.h"

namespace eng {
namespace {

// Relies on X being the last enumerator; Key() gives null for a key placed after it.
constexpr size_t kKeys = static_cast<size_t>(KeyCode::X) + 1;

struct KeyState {
    int64_t downFrame = -1; // frame in which it reads as gone down
    int64_t upFrame = -1;   // frame in which it reads as released
    bool held = false;
};

struct InputState {
    std::array<KeyState, kKeys> keys{};
    Vec2 mouse{};
    std::array<bool, 3> buttons{};
    bool shift = false;
    Vec3 acceleration{};
};

InputState& S() {
    static InputState s;
    return s;
}

KeyState* Key(KeyCode k) {
    auto i = static_cast<size_t>(k);
    return i < kKeys ? &S().keys[i] : nullptr;
}

// Input given now belongs to the frame that runs next.
int64_t NextFrame() { return Time::frameCount() + 1; }

} // namespace

bool Input::GetKeyDown(KeyCode key) {
    auto* k = Key(key);
    return k && k->downFrame == Time::frameCount();
}

bool Input::GetKeyUp(KeyCode key) {
    auto* k = Key(key);
    return k && k->upFrame == Time::frameCount();
}

bool Input::GetKey(KeyCode key) {
    auto* k = Key(key);
    if (!k) return false;
    // Covers PressKey, which leaves held false, and a key set down and up between the same two
    // frames.
    if (k->downFrame == Time::frameCount()) return true;
    // held changes at once, so the frame test keeps the key from reading as held before its down
    // frame.
    return k->held && k->downFrame <= Time::frameCount();
}

void Input::PressKey(KeyCode key) {
    auto* k = Key(key);
    if (!k) return;
    k->downFrame = NextFrame();
    // Called during frame 10, the key is down in 11 and up in 12.
    k->upFrame = NextFrame() + 1;
    k->held = false;
}

void Input::SetKey(KeyCode key, bool down) {
    auto* k = Key(key);
    // A repeated down is ignored, so a key kept down does not fire GetKeyDown again.
    if (!k || k->held == down) return;
    k->held = down;
    if (down) k->downFrame = NextFrame();
    else k->upFrame = NextFrame();
}

bool Input::shiftHeld() { return S().shift; }
void Input::SetShiftHeld(bool held) { S().shift = held; }

Vec2 Input::mousePosition() { return S().mouse; }
void Input::SetMousePosition(Vec2 p) { S().mouse = p; }
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 3 && S().buttons[static_cast<size_t>(button)];
}
void Input::SetMouseButton(int button, bool down) {
    if (button >= 0 && button < 3) S().buttons[static_cast<size_t>(button)] = down;
}
Vec3 Input::acceleration() { return S().acceleration; }
void Input::SetAcceleration(Vec3 a) { S().acceleration = a; }
void Input::Reset() { S() = InputState{}; }

} // namespace eng
