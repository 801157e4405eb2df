#pragma once
// GameUIChat: the chat window; a stand-in until it is built.
#include <cstdint>

namespace Devozaz {

class GameUIChat {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
