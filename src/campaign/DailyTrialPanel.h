#pragma once
// DailyTrialPanel: the daily-trial window; a stand-in until the daily trials are built.

namespace Devozaz {

class DailyTrialPanel {
public:
    // Books a won trial (today's count, stamina, quests, best level).
    static void BattleEnd_Win();
    // Starts the current trial level again.
    static void PlayContinue();
    static void ButtonOpen();
};

} // namespace Devozaz
