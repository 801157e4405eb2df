#pragma once
// GameUIFarFight: the expedition window; a stand-in until the campaign is built.

namespace Devozaz {

class GameUIFarFight {
public:
    // The open expedition window; none while the campaign is not built.
    static GameUIFarFight* instance();

    bool showAutoBtn = false;

    // After a battle: the surviving fighters' health and power back into the expedition.
    static void BattleRefresh();
    static void ButtonOpen();
};

} // namespace Devozaz
