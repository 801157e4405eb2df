#pragma once
// GameUIFarFight: the expedition window; a stand-in until the campaign is built.

namespace Devozaz {

class GameUIFarFight {
public:
    // The open expedition window; none while the campaign is not built.
    static GameUIFarFight* instance();

    bool showAutoBtn = false;
};

} // namespace Devozaz
