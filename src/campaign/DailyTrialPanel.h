#pragma once
// DailyTrialPanel: the daily-trial window; a stand-in until the daily trials are built.

#include <cstdint>

namespace Devozaz {

class DailyTrialPanel {
public:
    // Books a won trial (today's count, stamina, quests, best level).
    static void BattleEnd_Win();
    // Starts the current trial level again.
    static void PlayContinue();
    static void ButtonOpen();
    // Opens on one trial.
    static void ButtonOpen(int32_t trial);
};

} // namespace Devozaz
