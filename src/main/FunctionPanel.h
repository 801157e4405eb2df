#pragma once
// FunctionPanel: the main screen's function entries; a stand-in until the main screen is built.

#include <cstdint>

namespace Devozaz {

class FunctionPanel {
public:
    enum class JudgeType : int32_t { Level = 0, Quest = 1 };

    static void ShowHideFunction();
    // Picks the function a finished quest (or a level) opens, to be announced.
    static void JudgeFunctionOpen(JudgeType jt, int32_t value);
    // Announces the picked function.
    static void ButtonOpen();
    // Whether the popup is on the screen (the guide waits while it is).
    static bool IsShowing();
};

} // namespace Devozaz
