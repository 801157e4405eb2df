#pragma once
// The quest window: a stand-in until the campaign and quests are built.

namespace Devozaz {

class GameUIQuestion {
public:
    // Asks for the player's quests; with needClear the quest list is emptied first.
    static void GetInfo(bool needClear);
};

} // namespace Devozaz
