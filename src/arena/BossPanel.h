#pragma once
// BossPanel: the world boss window; a stand-in until the world boss is built.

namespace Devozaz {

class BossPanel {
public:
    static void BossCheckInit();
    // The world boss is fought automatically, one attack after another.
    static inline bool iAuto = false;
    static void ButtonOpen();
    // Ends the automatic attacks and hides their panel.
    static void EndAuto();
};

} // namespace Devozaz
