#pragma once
// The quest engine: a stand-in until the campaign and quests are built.
#include <cstdint>
#include <memory>

#include "engine/core/Handler.h"

namespace Devozaz {

struct QuestionData;

// The kinds of countable event that the quest engine counts.
enum class QuestionFinishType : int32_t {
    HeroNum = 8,
    GetHero = 9,
    TeamLv = 11,
    GetHeroMore = 26,
    GetItemMore = 27,
    ItemEffectUse = 43,
    STAR_MAX_NUM = 44,
    STONE_LEVEL = 45,
};

class QuestControl {
public:
    // Advances the taken quests of that kind. The game's logger names each event ("quest event
    // 43 [5]") while there is no quest engine to count it.
    static void SetQuest(QuestionFinishType qft, const eng::Objs& objs = {});
    // Reports the start of a quest to the analytics service; nothing for none.
    static void DCTaskBegin(const std::shared_ptr<QuestionData>& data);
    // Re-evaluates the progress that derives from the player's state (of every such kind with none).
    static void FlushQuest(const std::shared_ptr<QuestionData>& qb);
};

} // namespace Devozaz
