#pragma once
// FirstPayPanel: the first-pay event window; a stand-in until the operating events are built.
namespace Devozaz {

class FirstPayPanel {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
