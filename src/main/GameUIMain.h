#pragma once
// GameUIMain: the main screen window; a stand-in until the main screen is built.
#include <cstdint>

#include "engine/core/Handler.h"

namespace Devozaz {

// Where the main screen goes when it next opens after a battle.
enum class BattleReturnType : int32_t {
    BattleDefault = 0,
    BattleGuideDefault = 1, // the guild's main window
    BattleIsLand = 2,
    BattleFindBox = 3, // the treasure hunt
};

class GameUIMain {
public:
    // Read, and set back to BattleDefault, when the main screen next opens.
    static inline BattleReturnType lastBattleType = BattleReturnType::BattleDefault;

    static void ButtonSecondClose();
    static void ShowPicture();
    static void RefreshFBState();
    static void SetFiveStarState(bool state);

    // Recomputes the bag's red dot.
    static void BagRed();
    // The operating events changed: the event buttons follow.
    static void ReOpen(const eng::Objs& objs);
    // The red dots of the seven-day, limited-time and first-recharge buttons.
    static void SomeDayRed();
    static void LimitTimeRed();
    static void FirstPayRed();

    // The quest button, its red dot, the next-function hint and the liveness dot follow the quests.
    static void QuestTip();
    static void RefreshQuestionScreen();
    static void RefreshMsgInfo();
    static void EveryEventTip();
};

} // namespace Devozaz
