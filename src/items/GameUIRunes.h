#pragma once
// GameUIRunes: the rune altar; a stand-in until the runes are built.
namespace Devozaz {

class GameUIRunes {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
