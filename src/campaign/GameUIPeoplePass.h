#pragma once
// GameUIPeoplePass: the co-op stage window; a stand-in until the co-op stages are built.

namespace Devozaz {

class GameUIPeoplePass {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
