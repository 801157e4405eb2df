#pragma once
// GameUIEveryEvent: the daily liveness window; a stand-in until the window is built.
namespace Devozaz {

class GameUIEveryEvent {
public:
    static void ButtonOpen();
    static bool IsShow();
    // Rebuilds tabs, boxes and points without opening.
    static void Init();
};

} // namespace Devozaz
