// The desktop's events as the engine sees them: clicks and drags through the hit test, fingers
// and the wheel as pinches, keys, typed text, focus and quitting.
#include <gtest/gtest.h>

#include <SDL.h>

#include <any>
#include <cstring>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlInput.h"
#include "engine/input/Gestures.h"
#include "engine/input/Touches.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardFocus.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

namespace eng::sdl::test {
namespace {

SDL_Event MouseButton(uint32_t type, int x, int y, uint8_t button = SDL_BUTTON_LEFT, uint32_t which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}
SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event Finger(uint32_t type, int64_t id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Wheel(float notches, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = notches;
    e.wheel.y = static_cast<int>(notches);
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}
SDL_Event Key(uint32_t type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    return e;
}
SDL_Event WindowEvent(uint8_t what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Writes down every message and pause notice its object gets.
class Recorder : public Component {
public:
    std::vector<std::string> messages;
    std::vector<PinchGesture> pinches;
    std::vector<FingerEvent> fingersDown;
    std::vector<bool> pauses;

    void OnMessage(std::string_view name, const std::any& arg) override {
        messages.emplace_back(name);
        if (const auto* g = std::any_cast<PinchGesture>(&arg)) pinches.push_back(*g);
        if (const auto* f = std::any_cast<FingerEvent>(&arg); f && name == "OnFingerDown") fingersDown.push_back(*f);
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }

    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& m : messages) n += m == name ? 1 : 0;
        return n;
    }
};

class InputTest : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        ui::Node root(GameObject::Create("Window").Get());
        root.Panel(0);
        // A 100 x 40 button in the middle of the screen: frame pixels 590..690 x 340..380.
        button = root.Child("Ok").Widget(100, 40).Button(ui::Callback(std::function<void()>([this] { ++clicks; }))).go();
        recorder = button->AddComponent<Recorder>();
    }
    // The gesture recognizer reports to the recorder's object.
    void Recognize() { button->AddComponent<GestureRecognizer>(); }
    void Send(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events) input.Handle(e);
    }

    SdlInput input;
    GameObject* button = nullptr;
    Recorder* recorder = nullptr;
    int clicks = 0;
};

TEST_F(InputTest, TheLeftButtonClicksWhatItWasPressedAndReleasedOn) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it", {MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360), MouseButton(SDL_MOUSEBUTTONUP, 641, 361)}, 1},
        {"released elsewhere", {MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360), MouseButton(SDL_MOUSEBUTTONUP, 100, 100)}, 0},
        {"pressed elsewhere", {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100), MouseButton(SDL_MOUSEBUTTONUP, 640, 360)}, 0},
        {"just outside its edge", {MouseButton(SDL_MOUSEBUTTONDOWN, 640, 382), MouseButton(SDL_MOUSEBUTTONUP, 640, 382)}, 0},
        {"the right button",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_BUTTON_RIGHT), MouseButton(SDL_MOUSEBUTTONUP, 640, 360, SDL_BUTTON_RIGHT)},
         0},
        // The same touch comes again as finger events; the mouse copy must not click twice.
        {"a touch's mouse copy",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          MouseButton(SDL_MOUSEBUTTONUP, 640, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         0},
        {"a finger tap", {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)}, 1},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Send(c.events);
        driver.Step();
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(InputTest, MovingWhilePressedDragsAndDoesNotClick) {
    Send({MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360), MouseMotion(660, 360), MouseMotion(700, 350),
          MouseButton(SDL_MOUSEBUTTONUP, 700, 350)});
    EXPECT_EQ(recorder->Count("OnDragStart"), 1);
    EXPECT_EQ(recorder->Count("OnDrag"), 2);
    EXPECT_EQ(recorder->Count("OnDragEnd"), 1);
    EXPECT_EQ(clicks, 0);
    // The pointer is where the mouse went, counted from the lower-left corner.
    EXPECT_EQ(Input::mousePosition(), (Vec2{700.5f, 369.5f}));
}

TEST_F(InputTest, TwoFingersPinchAndTheFirstTouchGivesWayWithoutAClick) {
    Recognize();
    Send({Finger(SDL_FINGERDOWN, 71, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 72, 0.6f, 0.5f)});
    driver.Step();
    ASSERT_EQ(recorder->pinches.size(), 1u);
    EXPECT_EQ(recorder->pinches[0].phase, GesturePhase::Started);
    EXPECT_NEAR(recorder->pinches[0].gap, 128.0f, 0.5f);
    // 0.1 of 1280 pixels apart, then 0.2: 128 pixels wider.
    Send({Finger(SDL_FINGERMOTION, 72, 0.7f, 0.5f)});
    driver.Step();
    ASSERT_EQ(recorder->pinches.size(), 2u);
    EXPECT_EQ(recorder->pinches[1].phase, GesturePhase::Updated);
    EXPECT_NEAR(recorder->pinches[1].deltaPixels, 128.0f, 0.5f);
    Send({Finger(SDL_FINGERUP, 72, 0.7f, 0.5f), Finger(SDL_FINGERUP, 71, 0.5f, 0.5f)});
    driver.Step();
    ASSERT_EQ(recorder->pinches.size(), 3u);
    EXPECT_EQ(recorder->pinches[2].phase, GesturePhase::Ended);
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, TheMouseIsAFingerOfTheGestures) {
    Recognize();
    Send({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 700)});
    driver.Step();
    ASSERT_EQ(recorder->fingersDown.size(), 1u);
    EXPECT_EQ(recorder->fingersDown[0].fingerId, SdlInput::kMouseFinger);
    EXPECT_EQ(recorder->fingersDown[0].position, (Vec2{100.5f, 19.5f}));
    Send({MouseMotion(300, 700)});
    driver.Step();
    Send({MouseButton(SDL_MOUSEBUTTONUP, 300, 700)});
    driver.Step();
    EXPECT_EQ(recorder->Count("OnFingerMove"), 1);
    EXPECT_EQ(recorder->Count("OnFingerDrag"), 2); // started, then ended
    EXPECT_EQ(recorder->Count("OnFingerUp"), 1);
    // Moving the mouse without a button is no finger.
    Send({MouseMotion(500, 500)});
    driver.Step();
    EXPECT_EQ(recorder->Count("OnFingerMove"), 1);
}

// A click quicker than a frame (press and release in one batch of events) still reaches the
// gestures as a finger that went down and then came up, in two frames.
TEST_F(InputTest, AClickWithinOneFrameReachesTheGesturesAsADownAndAnUp) {
    Recognize();
    Send({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 700), MouseButton(SDL_MOUSEBUTTONUP, 100, 700)});
    driver.Step();
    EXPECT_EQ(recorder->Count("OnFingerDown"), 1);
    EXPECT_EQ(recorder->Count("OnFingerUp"), 0);
    driver.Step();
    EXPECT_EQ(recorder->Count("OnFingerUp"), 1);
    driver.Step();
    EXPECT_EQ(Touches::count(), 0);
    EXPECT_EQ(recorder->Count("OnFingerDrag"), 0);
}

TEST_F(InputTest, TheWheelPinchesWithTwoFingersAroundThePointer) {
    Recognize();
    auto frame = [&] {
        input.BeginFrame();
        driver.Step();
    };
    Send({MouseMotion(640, 360), Wheel(1)});
    frame();
    ASSERT_EQ(recorder->pinches.size(), 1u);
    EXPECT_EQ(recorder->pinches[0].phase, GesturePhase::Started);
    EXPECT_EQ(recorder->pinches[0].gap, SdlInput::kWheelStartGap);
    ASSERT_EQ(recorder->fingersDown.size(), 2u);
    EXPECT_EQ(recorder->fingersDown[0].position, (Vec2{540.5f, 359.5f}));
    // The notch that put the fingers down spreads them in the next frame; no notch is lost.
    frame();
    ASSERT_EQ(recorder->pinches.size(), 2u);
    EXPECT_EQ(recorder->pinches[1].deltaPixels, SdlInput::kWheelStep);
    Send({Wheel(-2), Wheel(1, true)});
    frame();
    EXPECT_EQ(recorder->pinches.back().deltaPixels, -3 * SdlInput::kWheelStep);
    // Quiet: the fingers are lifted and the pinch ends, within a bounded number of frames.
    int frames = 0;
    while (input.wheelPinching() && frames < 100) {
        frame();
        ++frames;
    }
    EXPECT_LE(frames, SdlInput::kWheelQuietFrames + 1);
    frame();
    EXPECT_EQ(recorder->pinches.back().phase, GesturePhase::Ended);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Touches::count(), 0);
}

TEST_F(InputTest, EscapeIsTheBackKeyForOneFrame) {
    Send({Key(SDL_KEYDOWN, SDLK_ESCAPE)});
    driver.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Send({Key(SDL_KEYDOWN, SDLK_ESCAPE, true)});
    driver.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Send({Key(SDL_KEYUP, SDLK_ESCAPE)});
    driver.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // The Android back key is the same key; unknown keys are ignored.
    Send({Key(SDL_KEYDOWN, SDLK_AC_BACK), Key(SDL_KEYDOWN, SDLK_F7)});
    driver.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, TheKeyboardTypesIntoTheSelectedInputField) {
    ui::Node root(GameObject::Create("Login").Get());
    ui::Node nameNode = root.Child("Name");
    nameNode.Pos(0, 200).Label("", 20).Size(200, 30).Input("your name", 8);
    auto* field = nameNode.go()->GetComponent<ui::InputField>();
    int submits = 0;
    field->onSubmit.Add(ui::Callback(std::function<void()>([&] { ++submits; })));
    driver.Step();

    // Nothing is selected yet: the text goes nowhere.
    Send({Text("lost")});
    EXPECT_EQ(field->value(), "");
    // Click the field (frame pixels around 640, 160), then type.
    Send({MouseButton(SDL_MOUSEBUTTONDOWN, 640, 160), MouseButton(SDL_MOUSEBUTTONUP, 640, 160)});
    ASSERT_TRUE(field->isSelected());
    Send({Text("h\xC3\xA9ros"), Key(SDL_KEYDOWN, SDLK_BACKSPACE), Key(SDL_KEYDOWN, SDLK_BACKSPACE, true),
          Key(SDL_KEYUP, SDLK_BACKSPACE), Text("ro is long")});
    EXPECT_EQ(field->value(), "h\xC3\xA9rro is");
    Send({Key(SDL_KEYDOWN, SDLK_RETURN)});
    EXPECT_EQ(submits, 1);
    // Clicking elsewhere takes the selection away again.
    Send({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), MouseButton(SDL_MOUSEBUTTONUP, 10, 10), Text("x")});
    EXPECT_FALSE(field->isSelected());
    EXPECT_EQ(field->value(), "h\xC3\xA9rro is");
}

// A login form as a person fills it: Tab moves down the fields in screen order (the password
// field, built first, lies below the name), Shift-Tab back up, both wrap; Return in a field
// without a submit handler presses the form's default button, not the window's other one.
TEST_F(InputTest, TabMovesBetweenFieldsAndReturnPressesTheDefaultButton) {
    ui::Node root(GameObject::Create("Login").Get());
    root.Panel(0);
    ui::Node pwdNode = root.Child("Password");
    pwdNode.Pos(0, 100).Label("", 20).Size(200, 30).Input("", 0);
    ui::Node nameNode = root.Child("Name");
    nameNode.Pos(0, 200).Label("", 20).Size(200, 30).Input("", 0);
    int logins = 0;
    root.Child("Login").Pos(0, -100).Widget(100, 40).Button(ui::Callback(std::function<void()>([&] { ++logins; })));
    ui::KeyboardFocus::SetDefaultButtons(*root.go(), {"Login"});
    auto* name = nameNode.go()->GetComponent<ui::InputField>();
    auto* pwd = pwdNode.go()->GetComponent<ui::InputField>();
    driver.Step();

    SDL_Event shiftTab = Key(SDL_KEYDOWN, SDLK_TAB);
    shiftTab.key.keysym.mod = KMOD_LSHIFT;
    Send({MouseButton(SDL_MOUSEBUTTONDOWN, 640, 160), MouseButton(SDL_MOUSEBUTTONUP, 640, 160), Text("ann")});
    ASSERT_TRUE(name->isSelected());
    Send({Key(SDL_KEYDOWN, SDLK_TAB), Key(SDL_KEYUP, SDLK_TAB), Text("secret")});
    EXPECT_TRUE(pwd->isSelected());
    EXPECT_FALSE(name->isSelected());
    EXPECT_EQ(name->value(), "ann");
    EXPECT_EQ(pwd->value(), "secret");
    Send({Key(SDL_KEYDOWN, SDLK_TAB)}); // wraps to the top
    EXPECT_TRUE(name->isSelected());
    Send({shiftTab}); // and back up past the top
    EXPECT_TRUE(pwd->isSelected());
    Send({shiftTab});
    EXPECT_TRUE(name->isSelected());

    Send({Key(SDL_KEYDOWN, SDLK_RETURN), Key(SDL_KEYDOWN, SDLK_RETURN, true), Key(SDL_KEYUP, SDLK_RETURN)});
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(clicks, 0); // the other window's button is no default
    // A field that takes Return itself keeps it.
    int submits = 0;
    Send({Key(SDL_KEYDOWN, SDLK_TAB)});
    pwd->onSubmit.Add(ui::Callback(std::function<void()>([&] { ++submits; })));
    Send({Key(SDL_KEYDOWN, SDLK_RETURN)});
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(logins, 1);
}

// The editing keys of the keyboard: arrows, Home and End move the caret, with Shift they select,
// and typed text replaces the selection; a field hidden since it was selected takes no text.
TEST_F(InputTest, EditingKeysMoveTheCaretAndShiftSelects) {
    ui::Node root(GameObject::Create("Login").Get());
    ui::Node nameNode = root.Child("Name");
    nameNode.Pos(0, 200).Label("", 20).Size(200, 30).Input("");
    auto* field = nameNode.go()->GetComponent<ui::InputField>();
    field->SetValue("Wanderer", false);
    driver.Step();
    auto shifted = [](SDL_Keycode sym) {
        SDL_Event e = Key(SDL_KEYDOWN, sym);
        e.key.keysym.mod = KMOD_RSHIFT;
        return e;
    };
    // Right of the text: the caret at its end.
    Send({MouseButton(SDL_MOUSEBUTTONDOWN, 735, 160), MouseButton(SDL_MOUSEBUTTONUP, 735, 160)});
    ASSERT_TRUE(field->isSelected());
    EXPECT_EQ(field->caret(), 8);
    Send({Key(SDL_KEYDOWN, SDLK_HOME), shifted(SDLK_RIGHT), shifted(SDLK_RIGHT), Key(SDL_KEYDOWN, SDLK_RIGHT, true)});
    EXPECT_EQ(field->caret(), 2);
    EXPECT_FALSE(field->hasSelection());
    Send({shifted(SDLK_END), Text("nn")});
    EXPECT_EQ(field->value(), "Wann");
    Send({Key(SDL_KEYDOWN, SDLK_HOME), Key(SDL_KEYDOWN, SDLK_DELETE), Text("J"), Key(SDL_KEYDOWN, SDLK_END), Text("a")});
    EXPECT_EQ(field->value(), "Janna");
    nameNode.go()->SetActive(false);
    Send({Text("x"), Key(SDL_KEYDOWN, SDLK_BACKSPACE)});
    EXPECT_EQ(field->value(), "Janna");
}

TEST_F(InputTest, FocusPausesAndResumesTheApplicationOnce) {
    Send({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
          WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
          WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(input.focused());
}

TEST_F(InputTest, ClosingTheWindowAsksToQuit) {
    EXPECT_FALSE(input.quitRequested());
    Send({WindowEvent(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_TRUE(input.quitRequested());
    SdlInput other;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    other.Handle(quit);
    EXPECT_TRUE(other.quitRequested());
}

} // namespace
} // namespace eng::sdl::test
