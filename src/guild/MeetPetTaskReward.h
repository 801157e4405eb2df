#pragma once
// MeetPetTaskReward: the guild pet's task rewards beside the pet panel, a view with two tabs, the
// damage quests (finished when the guild's total damage on the pet reaches a target) and the kill
// quests (finished when the pet's level has passed a target), where the player claims them. The
// pet info reply checks those quests and reports the finished ones (13201, reply 23200).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "src/data/QuestionData.h"

namespace eng::ui {
class Label;
class Toggle;
} // namespace eng::ui

namespace Devozaz {

class One_Item;
class SendPackage;

class OneMeetPetTask : public eng::Component {
public:
    eng::Ref<eng::ui::Label> titleLabel;
    eng::Ref<eng::GameObject> rewardItemGrid, buttonGet, buttonFinished, itemPrefab;
    std::vector<eng::Ref<One_Item>> rewardList;
    std::shared_ptr<QuestionData> qb;

    void Init(std::shared_ptr<QuestionData> q);
    // The claim button.
    void FinishQiestion();

private:
    One_Item* CreateReward(size_t index);
};

class MeetPetTaskReward : public eng::Component {
public:
    static constexpr int32_t ToggleGroup = 12;
    static constexpr int16_t CM_QUEST_FINISH = 13201;
    static constexpr int16_t SM_QUEST_STATE = 23200;

    eng::Ref<eng::GameObject> grid, hitRedObj, killRedObj;
    std::vector<eng::Ref<eng::ui::Toggle>> toggleList;
    QuestionType focusToggle = QuestionType::MeetPetHit;

    static inline bool killRed = false;
    static inline bool hitRed = false;
    static inline int32_t refreshCalls = 0;

    void ButtonOpen();
    void ButtonToggle(bool value);
    void ButtonClose();
    void RefreshList();
    // Rebuilds the hall's view when it exists, and the two flags in any case.
    static void Refresh();
    // Reports every guild pet quest the pet's level or the guild's damage has reached.
    static void CheckTasks(int32_t petId, int32_t bossHpSum);

private:
    static eng::Routine AwaitState(SendPackage request);
};

} // namespace Devozaz
