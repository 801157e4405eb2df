#pragma once
// The quest window: the quest-list fetch is built; the window itself is a stand-in.
#include <string>
#include "engine/core/Handler.h"

namespace Devozaz {

class QuestionData;

class GameUIQuestion {
public:
    static constexpr int16_t CM_QUEST_LIST = 13200;

    // The last list request emptied the quest list first.
    static inline bool needClear = false;

    // Asks for the player's quests (13200); with needClear the quest list is emptied first.
    static void GetInfo(bool needClear);
    // The list reply: a record per entry, added unless one of that id is held.
    static void Net23200_CallBack(const eng::Objs& objs);

    // The shown list follows the quests (the window is not built yet).
    static void RefreshList();
    static void Refresh();
    static void RefreshQuestionScreen();
    // The quest list window (not built yet).
    static void ButtonOpen();
    // Leads the player to the quest's goal (not built yet).
    static void ButtonGoQuestion(const QuestionData& qb);
    // The sprite name for the quest's finish type.
    static std::string GetQuestionIcon(const QuestionData& qb);
};

} // namespace Devozaz
