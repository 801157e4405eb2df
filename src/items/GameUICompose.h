#pragma once
// GameUICompose: the smelting window; a stand-in until smelting is built.
namespace Devozaz {

class GameUICompose {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
