#pragma once
// GameUIRunes: the rune altar; a stand-in until it is built.
#include <cstdint>

namespace Devozaz {

class GameUIRunes {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
