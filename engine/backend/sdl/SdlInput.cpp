/*
 * Translates SDL events into engine input: mouse and key state, widget events, touches, and pause
 * or quit. Handle sorts events by type as they are pumped, and BeginFrame, called once afterwards,
 * advances the pinch that stands in for the wheel. One pointer at a time drives the widgets, while
 * Touches receives the mouse, the real fingers and the wheel's pair under separate ids. The fields
 * remember what is held down, so that presses and releases reach the engine in pairs.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Touches.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardFocus.h"

namespace eng::sdl {
namespace {

// Works on key codes, which follow the keyboard layout, not on key positions. Keys not listed give
// nullopt, and HandleKey then stops after updating Shift.
std::optional<KeyCode> KeyOf(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_MENU:
    case SDLK_APPLICATION: return KeyCode::Menu;
    case SDLK_F5: return KeyCode::F5;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F2: return KeyCode::F2;
    case SDLK_w: return KeyCode::W;
    case SDLK_a: return KeyCode::A;
    case SDLK_s: return KeyCode::S;
    case SDLK_d: return KeyCode::D;
    case SDLK_c: return KeyCode::C;
    case SDLK_x: return KeyCode::X;
    default: return std::nullopt;
    }
}

// The engine's mouse buttons: 0 left, 1 right, 2 middle.
int ButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Extra buttons give -1, which makes Handle drop the event before it changes any state.
    default: return -1;
    }
}

// Far outside every widget: a touch that ends there clicks nothing.
constexpr Vec2 kNowhere{-1.0e6f, -1.0e6f};

} // namespace

// On a screen 720 high, the top row y = 0 becomes 719.5 and the bottom row y = 719 becomes 0.5.
Vec2 SdlInput::ToScreen(float x, float y) {
    // The centre of the pixel, counted from the lower-left corner.
    return {x + 0.5f, static_cast<float>(Screen::height()) - (y + 0.5f)};
}

void SdlInput::SetFocus(bool focused) {
    // Minimising can bring both a minimised and a focus-lost event; this test makes the pair a
    // single pause.
    if (focused == focused_) return;
    focused_ = focused;
    World::Current().BroadcastApplicationPause(!focused);
}

void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: SetFocus(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: SetFocus(true); break;
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND: SetFocus(false); break;
    case SDL_APP_DIDENTERFOREGROUND: SetFocus(true); break;
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break; // the finger events carry it
        Vec2 p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        Input::SetMousePosition(p);
        ui::EventSystem::Move(p);
        // Without a held left button there is no mouse finger down to move.
        if (mouseDown_) Touches::MoveTo(kMouseFinger, p);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        Vec2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        int b = ButtonOf(e.button.button);
        if (b < 0) break;
        Input::SetMousePosition(p);
        Input::SetMouseButton(b, down);
        // Right and middle buttons end here, known only to Input. The second test drops a left
        // press or release that repeats the current state, so the mouse finger goes down and up in
        // turn.
        if (b != 0 || down == mouseDown_) break;
        mouseDown_ = down;
        if (down) ui::EventSystem::PointerDown(kMouseFinger, p);
        else ui::EventSystem::PointerUp(kMouseFinger, p);
        break;
    }
    case SDL_MOUSEWHEEL: HandleWheel(e); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(e); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(e); break;
    case SDL_TEXTINPUT: HandleText(e); break;
    default: break;
    }
}

void SdlInput::HandleWheel(const SDL_Event& e) {
    // Real fingers or the held mouse are a gesture of their own already.
    if (e.wheel.which == SDL_TOUCH_MOUSEID || !fingers_.empty() || mouseDown_) return;
    // The precise value can be a fraction of a notch, as smooth wheels and touchpads report.
    float notches = e.wheel.preciseY;
    // A flipped wheel reports the opposite sign; turning it back keeps up as the spreading
    // direction.
    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    if (notches == 0.0f) return;
    if (!wheelDown_) {
        wheelDown_ = true;
        wheelGap_ = kWheelStartGap;
        // The centre is fixed for the whole pinch, even if the pointer moves on. With the pointer
        // at x = 500 the fingers start at 400 and 600.
        wheelCentre_ = Input::mousePosition();
        wheelDownFrame_ = Time::frameCount();
        const Vec2 half{wheelGap_ / 2, 0};
        Touches::Down(kWheelFingerA, wheelCentre_ - half);
        Touches::Down(kWheelFingerB, wheelCentre_ + half);
    }
    // The spread waits for a frame that has seen the fingers down, so no notch is lost in it.
    pendingWheel_ += notches * kWheelStep;
    // Each notch restarts the count of quiet frames.
    lastWheelFrame_ = Time::frameCount();
}

void SdlInput::PlaceWheelFingers() {
    const Vec2 half{wheelGap_ / 2, 0};
    Touches::MoveTo(kWheelFingerA, wheelCentre_ - half);
    Touches::MoveTo(kWheelFingerB, wheelCentre_ + half);
}

void SdlInput::BeginFrame() {
    if (!wheelDown_) return;
    const int64_t now = Time::frameCount();
    // While the frame count still equals the one stored at touch-down, the notches stay in
    // pendingWheel_ for a later frame.
    if (pendingWheel_ != 0.0f && now > wheelDownFrame_) {
        // Three notches up widen a gap of 200 to 320. Five down would bring it to 0, so it stops
        // at 20 and the two fingers neither meet nor change sides.
        wheelGap_ = std::max(20.0f, wheelGap_ + pendingWheel_);
        pendingWheel_ = 0;
        PlaceWheelFingers();
    } else if (pendingWheel_ == 0.0f && now - lastWheelFrame_ > kWheelQuietFrames) {
        // With the last notch in frame 100 and 12 quiet frames allowed, the fingers lift in frame
        // 113. Unapplied notches hold this off, since both branches look at pendingWheel_.
        Touches::Up(kWheelFingerA);
        Touches::Up(kWheelFingerB);
        wheelDown_ = false;
    }
}

namespace {

// The selected input field, while it is shown.
ui::InputField* SelectedField() {
    GameObject* selected = ui::EventSystem::selectedObject();
    // A selected object that is hidden, or has no input field, yields null, so typed text goes
    // nowhere.
    auto* field = selected && selected->activeInHierarchy() ? selected->GetComponent<ui::InputField>() : nullptr;
    return field && field->isSelected() ? field : nullptr;
}

} // namespace

void SdlInput::HandleKey(const SDL_Event& e) {
    // Done before the key lookup, because Shift itself is not in KeyOf and would otherwise leave
    // by the early return.
    Input::SetShiftHeld((e.key.keysym.mod & KMOD_SHIFT) != 0);
    std::optional<KeyCode> key = KeyOf(e.key.keysym.sym);
    if (!key) return;
    const bool down = e.type == SDL_KEYDOWN;
    // Automatic repeats are kept from Input, which sees one press per key held; they still go on
    // to the selected widget below.
    if (!e.key.repeat) Input::SetKey(*key, down);
    if (!down) return;
    if (*key == KeyCode::Tab) {
        ui::KeyboardFocus::MoveFocus((e.key.keysym.mod & KMOD_SHIFT) != 0);
        // Tab only moves the focus and does not reach the selected widget as a key.
        return;
    }
    // Held keys repeat for the selected widget (deleting in an input field).
    ui::EventSystem::Key(*key);
    // A field with its own submit handler keeps Return for itself; otherwise the default button is
    // pressed. Repeats are excluded, so holding the key does not press it again and again.
    if (*key == KeyCode::Return && !e.key.repeat) {
        ui::InputField* field = SelectedField();
        if (!field || field->onSubmit.Empty()) ui::KeyboardFocus::PressDefaultButton();
    }
}

void SdlInput::HandleText(const SDL_Event& e) {
    ui::InputField* field = SelectedField();
    if (!field) return;
    // The count stops at the array's end as well as at a zero byte, so the string is built without
    // relying on a terminator.
    size_t n = 0;
    while (n < sizeof(e.text.text) && e.text.text[n]) ++n;
    // The text is UTF-8. The filter below compares unsigned values, because with a signed char the
    // bytes from 0x80 up would look smaller than 0x20 and accented letters would be lost.
    std::string text(e.text.text, n);
    // Editing keys come as key events; typed text carries only characters.
    std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    if (!text.empty()) field->Type(text);
}

// Freed ids are used again: with 1 and 3 taken, a new finger gets 2. The new id is stored at once,
// so calling this registers the finger.
int SdlInput::FingerIdFor(int64_t sdlFinger) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    // The lowest id not in use, from 1.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

void SdlInput::HandleFinger(const SDL_Event& e) {
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return; // the mouse events carry it
    const int64_t sdlId = e.tfinger.fingerId;
    // Finger positions are fractions of the picture: 0.25 on a screen 1280 wide is pixel 320, and
    // ToScreen makes it 320.5.
    Vec2 p = ToScreen(e.tfinger.x * static_cast<float>(Screen::width()), e.tfinger.y * static_cast<float>(Screen::height()));
    if (e.type == SDL_FINGERDOWN) {
        if (fingers_.count(sdlId)) return;
        const int id = FingerIdFor(sdlId);
        // The new finger is already in the map, so a size of 1 means no other is down. Only such a
        // finger acts as the mouse and presses widgets.
        if (fingers_.size() == 1) {
            primaryFinger_ = sdlId;
            Input::SetMousePosition(p);
            Input::SetMouseButton(0, true);
            Touches::Down(id, p, ui::EventSystem::Press(p));
            return;
        }
        Touches::Down(id, p);
        if (primaryFinger_) {
            // The first touch gives way to the gesture: released where nothing is, it clicks nothing.
            ui::EventSystem::Release(kNowhere);
            Input::SetMouseButton(0, false);
            // The role is not handed on: after a second touch, the remaining finger moves only its
            // own touch until all are lifted and a new one starts.
            primaryFinger_.reset();
        }
        return;
    }
    auto it = fingers_.find(sdlId);
    // Motion or lifting of a finger whose press was not recorded is ignored.
    if (it == fingers_.end()) return;
    const int id = it->second;
    // Runs for lifting too, so the touch reaches its last position before Touches::Up.
    Touches::MoveTo(id, p);
    if (e.type == SDL_FINGERMOTION) {
        if (primaryFinger_ == sdlId) {
            Input::SetMousePosition(p);
            ui::EventSystem::Move(p);
        }
        return;
    }
    // Finger up.
    Touches::Up(id);
    // The id was copied above, because erasing ends the iterator's life and frees the id for the
    // next finger.
    fingers_.erase(it);
    if (primaryFinger_ == sdlId) {
        primaryFinger_.reset();
        Input::SetMousePosition(p);
        Input::SetMouseButton(0, false);
        ui::EventSystem::Release(p);
    }
}

} // namespace eng::sdl
