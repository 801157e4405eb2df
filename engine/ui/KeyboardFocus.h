#pragma once
// The keyboard's way through a window: Tab and Shift-Tab move the selection between the visible
// input fields in screen order (rows from the top, then left to right), wrapping round, and
// Return presses the window's default button (a Button with isDefault set) when the selected
// field does not take Return itself.
#include <initializer_list>
#include <string_view>

namespace eng {
class GameObject;
}

namespace eng::ui {

class KeyboardFocus {
public:
    // Selects the next (or previous) field after the selected one, within the selected one's
    // window, or the first field on screen when none is selected (or its window has none), with
    // its whole text selected; false when there is none.
    static bool MoveFocus(bool backward);
    // Clicks the active, enabled default button of the selected object's window (of any window
    // when nothing is selected); false when there is none.
    static bool PressDefaultButton();
    // Makes the buttons at these paths under root default buttons (a window's views each have one).
    static void SetDefaultButtons(GameObject& root, std::initializer_list<std::string_view> paths);
};

} // namespace eng::ui
