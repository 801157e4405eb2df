#pragma once
// The seven-day event window: a stand-in until the operating events are built.

namespace Devozaz {

class SevenPanel {
public:
    static void GetSevenInfo();
};

} // namespace Devozaz
