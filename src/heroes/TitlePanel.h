#pragma once
// TitlePanel: the titles window; a stand-in until titles are built.

namespace Devozaz {

class TitlePanel {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
