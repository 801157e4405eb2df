#pragma once
// MallPanel: the mall; a stand-in until the mall is built.
namespace Devozaz {

class MallPanel {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
