#pragma once
// SuitPanel: the suit window; a stand-in until the suit window is built.

namespace Devozaz {

class SuitPanel {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
