// Editing an input field as a person does: the caret, the selection, the keys that move and
// extend them, typing over the selection, and a press on the text that places the caret.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/UiDriver.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Label.h"

namespace eng::ui {
namespace {

// One step of editing: a key (with Shift or not), or text typed.
struct Edit {
    KeyCode key = KeyCode::None;
    bool shift = false;
    const char* text = nullptr;
};
Edit K(KeyCode key) { return {key, false, nullptr}; }
Edit KS(KeyCode key) { return {key, true, nullptr}; }
Edit T(const char* text) { return {KeyCode::None, false, text}; }

struct EditCase {
    const char* name;
    const char* start;
    std::vector<Edit> edits;
    const char* value;
    int caret;
    int anchor;
    InputValidation validation = InputValidation::None;
    int limit = 0;
};

class InputFieldTest : public ::testing::Test {
protected:
    InputField* Field(const std::string& name, float y = 0, int width = 200) {
        Node n(GameObject::Create(name).Get());
        n.Pos(0, y).Label("", 20).Size(width, 30).Input("type here");
        return n.Get<InputField>();
    }
    UiDriver driver;
};

TEST_F(InputFieldTest, KeysMoveTheCaretAndTypingReplacesTheSelection) {
    using enum KeyCode;
    const EditCase cases[] = {
        {"typing inserts at the caret", "helo", {K(LeftArrow), T("l")}, "hello", 4, 4},
        {"arrows stop at both ends", "ab", {K(RightArrow), K(Home), K(LeftArrow), T("x")}, "xab", 1, 1},
        {"shift-home selects back to the start and typing replaces it", "abc def", {K(LeftArrow), KS(Home), T("Z")}, "Zf", 1, 1},
        {"shift-arrows extend from where the selection began", "abcd", {K(Home), K(RightArrow), KS(End), KS(LeftArrow)}, "abcd", 3, 1},
        {"backspace takes the selection", "abcd", {K(Home), KS(RightArrow), KS(RightArrow), K(Backspace)}, "cd", 0, 0},
        {"delete takes the character after the caret", "abcd", {K(Home), K(Delete)}, "bcd", 0, 0},
        {"delete takes the selection", "abcd", {K(Home), K(RightArrow), KS(RightArrow), KS(RightArrow), K(Delete)}, "ad", 1, 1},
        {"delete at the end and backspace at the start change nothing", "ab", {K(Delete), K(Home), K(Backspace)}, "ab", 0, 0},
        {"left drops the selection at its start", "abcd", {KS(Home), K(LeftArrow)}, "abcd", 0, 0},
        {"right drops the selection at its end", "abcd", {K(Home), KS(RightArrow), KS(RightArrow), K(RightArrow)}, "abcd", 2, 2},
        {"backspace in typed text deletes before the caret", "abc", {K(LeftArrow), T("\b\bX")}, "Xc", 1, 1},
        {"characters count as code points", "h\xC3\xA9llo", {K(Home), K(RightArrow), K(RightArrow), K(Backspace)}, "hllo", 1, 1},
        {"the limit counts what the selection frees", "abcd", {KS(LeftArrow), T("XY")}, "abcX", 4, 4, InputValidation::None, 4},
        {"a full field takes nothing at the caret", "abcd", {K(Home), T("X")}, "abcd", 0, 0, InputValidation::None, 4},
        {"a refused character keeps the selection", "123", {KS(Home), T("a")}, "123", 0, 3, InputValidation::Integer},
        {"a number's sign stays first", "-12", {K(Home), T("5-")}, "-12", 0, 0, InputValidation::Integer},
        {"a second point is refused wherever the caret is", "1.5", {K(Home), T(".")}, "1.5", 0, 0, InputValidation::Float},
        {"a user name is lower case wherever it is typed", "ab", {K(Home), T("C")}, "cab", 1, 1, InputValidation::Username},
    };
    for (const EditCase& c : cases) {
        InputField* f = Field(c.name);
        f->validation = c.validation;
        f->characterLimit = c.limit;
        f->SetValue(c.start, false);
        for (const Edit& e : c.edits) {
            if (e.text) f->Type(e.text);
            else f->EditKey(e.key, e.shift);
        }
        EXPECT_EQ(f->value(), c.value) << c.name;
        EXPECT_EQ(f->caret(), c.caret) << c.name;
        EXPECT_EQ(f->selectionAnchor(), c.anchor) << c.name;
    }
}

TEST_F(InputFieldTest, EditsNotifyOnceAndTheLabelFollows) {
    InputField* f = Field("Name");
    f->SetValue("abc", false);
    int changes = 0;
    f->onChange.Add(Callback([&] { ++changes; }));
    f->EditKey(KeyCode::Home, false);
    f->EditKey(KeyCode::End, true);
    EXPECT_EQ(changes, 0); // moving the caret changes no value
    f->Type("xy");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(driver.LabelText("Name"), "xy");
    f->EditKey(KeyCode::Delete, false); // nothing after the caret
    EXPECT_EQ(changes, 1);
    f->EditKey(KeyCode::Backspace, false);
    f->EditKey(KeyCode::Backspace, false);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(driver.LabelText("Name"), "type here");
}

// Keys reach the selected field through the event system, Shift as the keyboard last gave it.
TEST_F(InputFieldTest, TheSelectedFieldTakesEditingKeysWithShift) {
    InputField* f = Field("Name");
    f->SetValue("abcd", false);
    EventSystem::Select(f->gameObject());
    EventSystem::Key(KeyCode::Home);
    Input::SetShiftHeld(true);
    EventSystem::Key(KeyCode::RightArrow);
    Input::SetShiftHeld(false);
    EXPECT_EQ(f->selectionStart(), 0);
    EXPECT_EQ(f->selectionEnd(), 1);
    // Once its window is hidden, the field takes no keys although the selection stayed on it.
    f->gameObject()->SetActive(false);
    EventSystem::Key(KeyCode::Delete);
    EXPECT_EQ(f->value(), "abcd");
}

// The text "abcdef" at 20 points is six cells of 10 virtual pixels, centred in the 200-wide box:
// from -30 to 30. A press left of a cell's middle puts the caret before it.
TEST_F(InputFieldTest, APressPutsTheCaretAtTheNearestCharacterBoundary) {
    InputField* f = Field("Name");
    f->SetValue("abcdef", false);
    struct Case {
        const char* name;
        float x, y;
        int caret;
    };
    const Case cases[] = {
        {"left of the text", -90, 0, 0},
        {"on the left half of the first cell", -28, 0, 0},
        {"on the right half of the first cell", -22, 0, 1},
        {"on the left half of the third cell", -7, 5, 2},
        {"on the right half of the third cell", -3, -5, 3},
        {"right of the text", 90, 0, 6},
        {"above the text, still on the field", 12, 14, 4},
    };
    for (const Case& c : cases) {
        f->MoveCaret(1);
        driver.ClickAt(EventSystem::WorldToScreen({c.x, c.y, 0}));
        EXPECT_TRUE(f->isSelected()) << c.name;
        EXPECT_EQ(f->caret(), c.caret) << c.name;
        EXPECT_FALSE(f->hasSelection()) << c.name;
    }
    // With no value the default text stands for nothing: the caret is at the start.
    f->SetValue("", false);
    driver.ClickAt(EventSystem::WorldToScreen({20, 0, 0}));
    EXPECT_EQ(f->caret(), 0);
    // The driver's typing still goes to the end, wherever its click landed.
    f->SetValue("abcdef", false);
    driver.Type("Name", "g");
    EXPECT_EQ(f->value(), "abcdefg");
}

// Tab offers a field's whole text to be typed over; a click on it only places the caret.
TEST_F(InputFieldTest, TabSelectsTheWholeTextOfTheFieldItReaches) {
    Node form(GameObject::Create("Form").Get());
    form.Child("Password").Label("", 20).Size(200, 30).Input("");
    form.Child("Name").Pos(0, 100).Label("", 20).Size(200, 30).Input("");
    auto* name = form.go()->FindChild("Name")->GetComponent<InputField>();
    auto* pwd = form.go()->FindChild("Password")->GetComponent<InputField>();
    name->SetValue("Wanderer", false);
    pwd->SetValue("old", false);
    ASSERT_TRUE(KeyboardFocus::MoveFocus(false));
    EXPECT_TRUE(name->isSelected());
    EXPECT_EQ(name->selectionStart(), 0);
    EXPECT_EQ(name->selectionEnd(), 8);
    name->Type("Ann");
    EXPECT_EQ(name->value(), "Ann");
    ASSERT_TRUE(KeyboardFocus::MoveFocus(false));
    EXPECT_TRUE(pwd->isSelected());
    pwd->Type("new");
    EXPECT_EQ(pwd->value(), "new");
}

// The selection stays on a field whose window was hidden: the keyboard then works in the windows
// that are shown, as if nothing were selected; Tab from a window without fields goes there too.
TEST_F(InputFieldTest, AHiddenSelectedFieldDoesNotHoldTheKeyboardInItsWindow) {
    Node account(GameObject::Create("Account").Get());
    account.Panel(0);
    account.Child("Pwd").Pos(0, 0).Label("", 20).Size(200, 30).Input("");
    int accountButton = 0;
    account.Child("Ok").Pos(0, -100).Widget(100, 40).Button(Callback([&] { ++accountButton; }));
    KeyboardFocus::SetDefaultButtons(*account.go(), {"Ok"});
    account.Child("Help").Pos(200, -100).Widget(100, 40).Button();
    Node role(GameObject::Create("Role").Get());
    role.Panel(0);
    role.Child("Name").Pos(0, 200).Label("", 20).Size(200, 30).Input("");
    int creates = 0;
    role.Child("Create").Pos(0, -200).Widget(100, 40).Button(Callback([&] { ++creates; }));
    KeyboardFocus::SetDefaultButtons(*role.go(), {"Create"});
    driver.Step();

    EventSystem::Select(account.go()->FindChild("Pwd"));
    account.go()->FindChild("Pwd")->SetActive(false);
    account.go()->FindChild("Ok")->SetActive(false);
    ASSERT_TRUE(KeyboardFocus::MoveFocus(false));
    EXPECT_EQ(EventSystem::selectedObject(), role.go()->FindChild("Name"));
    // So does a shown button in a window without fields.
    EventSystem::Select(account.go()->FindChild("Help"));
    ASSERT_TRUE(KeyboardFocus::MoveFocus(true));
    EXPECT_EQ(EventSystem::selectedObject(), role.go()->FindChild("Name"));
    EventSystem::Select(account.go()->FindChild("Pwd"));
    ASSERT_TRUE(KeyboardFocus::PressDefaultButton());
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(accountButton, 0);
}

} // namespace
} // namespace eng::ui
