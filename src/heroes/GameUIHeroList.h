#pragma once
// GameUIHeroList: the hero list window; a stand-in until it is built.
#include <cstdint>

namespace Devozaz {

class GameUIHeroList {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
