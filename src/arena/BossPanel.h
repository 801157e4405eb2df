#pragma once
// BossPanel: the world boss window; a stand-in until the world boss is built.
#include <string>

namespace Devozaz {

class BossPanel {
public:
    static void BossCheckInit();
    // The world boss model is present (never, while the world boss is not built).
    static inline bool isBossShow = false;
    static std::string GetCurBossName();
    // Adds or removes the boss check on the minute tick.
    static void AddTimeEvent();
    static void RemoveTimeEvent();
};

} // namespace Devozaz
