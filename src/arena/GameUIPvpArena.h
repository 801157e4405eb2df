#pragma once
// GameUIPvpArena: the arena window; a stand-in until the arena is built.

namespace Devozaz {

class GameUIPvpArena {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
