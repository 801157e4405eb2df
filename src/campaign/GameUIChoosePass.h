#pragma once
// The stage choice window: a stand-in until the campaign is built.

namespace Devozaz {

class GameUIChoosePass {
public:
    // Asks for the campaign progress and the expedition.
    static void GetInfo();
};

} // namespace Devozaz
