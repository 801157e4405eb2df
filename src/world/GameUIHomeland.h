#pragma once
// GameUIHomeland: the homeland window; a stand-in until the homeland is built.
namespace Devozaz {

class GameUIHomeland {
public:
    // Never shown while the homeland is not built.
    static bool IsShow() { return false; }
    static void SetRes();
    // A building's output is due (never, while the homeland is not built).
    static bool ShowRed() { return false; }
    static void ButtonOpen();
};

} // namespace Devozaz
