#pragma once
// SomeDayPanel: the multi-day event window; a stand-in until the operating events are built.
namespace Devozaz {

class SomeDayPanel {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
