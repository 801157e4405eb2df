#pragma once
// The seven-day event window: a stand-in until the operating events are built.

namespace Devozaz {

class SevenPanel {
public:
    static void GetSevenInfo();
    static void ButtonOpen();
    static bool IsShow();
    // Refreshes the window while it is shown.
    static void Refresh();
    // Its red dots and the main screen's open-server event dot.
    static void RefreshRed();
};

} // namespace Devozaz
