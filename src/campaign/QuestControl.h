#pragma once
// The quest engine: a stand-in until the campaign and quests are built.
#include <cstdint>
#include <memory>

namespace Devozaz {

struct QuestionData;

class QuestControl {
public:
    // Reports the start of a quest to the analytics service; nothing for none.
    static void DCTaskBegin(const std::shared_ptr<QuestionData>& data);
    // Re-evaluates the progress that derives from the player's state (of every such kind with none).
    static void FlushQuest(const std::shared_ptr<QuestionData>& qb);
};

} // namespace Devozaz
