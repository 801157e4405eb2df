#pragma once
// The daily challenge window: a stand-in until the daily challenges are built.

namespace Devozaz {

class DailyPanel {
public:
    static void GetInfo();
    static void ButtonOpen();
    static void ButtonClose();
    static void Refresh();
    static void RefreshDaily();
};

} // namespace Devozaz
