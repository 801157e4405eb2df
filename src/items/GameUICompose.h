#pragma once
// GameUICompose: the smelting window; a stand-in until it is built.
#include <cstdint>

namespace Devozaz {

class GameUICompose {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
