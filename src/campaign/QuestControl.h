#pragma once
// QuestControl: the client-side quest engine. Features report countable events with SetQuest; the
// engine advances the matching quests of the player's quest list, reports each quest that reaches
// its target to the server (13201), one at a time from a queue, takes the states the server
// answers (23200), claims rewards (13202, reply 23201) and, once the award display has closed,
// marks the quest claimed and opens its follow-ups. It also recounts the quests whose progress
// derives from the player's state, resets the daily quests at server hour 0 and reports task
// starts and completions to the analytics service.
//
// One engine lives for the whole run, a component of the root kept in UIManager::questContol;
// the static operations reach it there and do nothing while it does not exist.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "src/data/QuestionData.h"

namespace Devozaz {

class PlayerData;

class QuestControl : public eng::Component {
public:
    static constexpr int16_t CM_QUEST_SUBMIT = 13202;
    static constexpr int16_t SM_QUEST_REWARD = 23201;
    static constexpr int16_t CM_QUEST_FINISH = 13201;
    static constexpr int16_t SM_QUEST_STATE = 23200; // also answers the quest-list request

    std::vector<int32_t> askQuestIdList; // reports waiting to go out; no id twice
    int32_t saveQuestionID = 0;          // quest whose reward arrived last

    // The engine of the run; null before the UI manager exists.
    static QuestControl* Get();

    // A countable event: advances the in-progress quests of that finish type (values as the
    // finish type reads them, possibly none) and sends a report when one reached its target.
    static void SetQuest(QuestionFinishType qft, const eng::Objs& objs = {});
    // Recounts the quests whose progress derives from the player's state: all such finish types
    // without a record, else only the record's finish type.
    static void FlushQuest(const std::shared_ptr<QuestionData>& qb);
    // Queues the record's id for a report unless it is queued already.
    static void AskQuestFinish(const QuestionData& qb);
    // Sends the head of the queue, or refreshes the red dots when the queue is empty.
    static void SendAskFinishQuest();
    // Claims the reward of a finished quest (13202).
    static void AskFinishQuest(int32_t questID);
    // Whether a quest that lights the main screen's quest dot is claimable.
    static bool HasFinishQuest();
    // Reports the start of a quest to the analytics service; nothing for none.
    static void ReportTaskBegin(const std::shared_ptr<QuestionData>& data);

    // The step after a claimed reward was taken in (the reward's saved callback).
    void AskFinishQuest(const eng::Objs& objs);
    // Server hour tick: daily and liveness quests start again at hour 0.
    void Hour_CallBack(const eng::Objs& objs);
    void Net23200_CallBack(const eng::Objs& objs);
    void Net23201_CallBack(const eng::Objs& objs);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The scan of SetQuest over the player's records.
    void Scan(PlayerData& p, QuestionFinishType qft, const eng::Objs& objs, bool flush);
    // Applies the rule of qft to one record; false when the rule passes the record over.
    static bool Advance(QuestionData& q, PlayerData& p, QuestionFinishType qft, const eng::Objs& objs, bool flush);
    void SendHead();
};

} // namespace Devozaz
