/*
 * Moves quest records from progress to claim. A report scans the held list, lets the finish rules
 * move matching counts and queues the ids that reach their target; the queue goes out one id per
 * message, and a state reply writes the server's states into the records and sends the next id.
 * Claiming is a second round trip: the reward reply stores its quest id in saveQuestionID, and the
 * reward's save event later reads it back to mark the record and refresh the windows.
 */
#include "src/campaign/QuestControl.h"

#include <algorithm>
#include <string>

#include "engine/platform/Analytics.h"
#include "src/app/Debuger.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"
#include "src/campaign/GameUIEveryEvent.h"
#include "src/campaign/GameUIQuestion.h"
#include "src/campaign/GuideManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/guild/MeetPetTaskReward.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/FunctionPanel.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/SevenPanel.h"

namespace Devozaz {

namespace {

using F = QuestionFinishType;

// The finish types whose progress derives from the player's state, in the order a full recount
// reports them.
constexpr F Derived[] = {
    F::StrengthLv, F::EquipNum, F::HeroNum, F::HeroEquip, F::GetHero, F::FightHero, F::TeamLv,
    F::HeroQualityNumLv, F::HeroSkillLv, F::GetPet, F::PetQuality, F::PetStar, F::PetLv, F::PetGuard,
    F::GetItemMore, F::GetHeroMore, F::GetPetMore, F::HeroUpNum, F::HeroStar, F::STAR_MAX_NUM,
    F::HERO_TEAM_POWER, F::STONE_LEVEL, F::QUALITY_HERO_STAR, F::TOWER_LEVEL, F::FarFight_LEVEL,
    F::MEET_PET_HIT_BLOOD, F::MEET_PET_HIT_COUNT,
};

std::string Values(const eng::Objs& objs) {
    std::string values;
    for (const std::any& v : objs) {
        const int32_t* n = std::any_cast<int32_t>(&v);
        values += (values.empty() ? "" : ", ") + (n ? std::to_string(*n) : std::string("?"));
    }
    return values;
}

std::shared_ptr<QuestionData> Held(int32_t id) {
    PlayerData* p = NetData::playerData.get();
    if (!p)
        return nullptr;
    const std::shared_ptr<QuestionData>* q = p->questionList.Find(id);
    return q ? *q : nullptr;
}

bool IsMainLine(const QuestionData& q) { return q.type == QuestionType::Main && !q.isSmall; }

} // namespace

QuestControl* QuestControl::Get() { return UIManager::existing() ? UIManager::questContol.Get() : nullptr; }

void QuestControl::Awake() {
    if (TimeManager* time = TimeManager::instance())
        time->AddEvent(TimeManager::EVENT_TIMEFLOW_HOUR, eng::Handler(this, &QuestControl::Hour_CallBack), true);
}

void QuestControl::OnDestroy() {
    // Must name the same object and method as Awake, or the hour event would keep a handler to an
    // engine that is gone.
    if (TimeManager* time = TimeManager::existing())
        time->RemoveEvent(TimeManager::EVENT_TIMEFLOW_HOUR, eng::Handler(this, &QuestControl::Hour_CallBack));
}

// ---- reports

void QuestControl::SetQuest(QuestionFinishType qft, const eng::Objs& objs) {
    Debuger::Log("quest event " + std::to_string(static_cast<int32_t>(qft)) + " [" + Values(objs) + "]");
    QuestControl* engine = Get();
    PlayerData* p = NetData::playerData.get();
    if (engine && p)
        engine->Scan(*p, qft, objs, false);
}

void QuestControl::Scan(PlayerData& p, QuestionFinishType qft, const eng::Objs& objs, bool flush) {
    for (const auto& [id, q] : p.questionList) {
        // State 0 is in progress. A quest above the player's level stays in the list but gathers
        // no progress.
        if (!q || q->state != 0 || q->finishType != qft || p.level < q->lv)
            continue;
        if (!Advance(*q, p, qft, objs, flush))
            continue;
        // Overshoot is cut: 4 of 5 plus a report of 3 gives 7 and is stored as 5. The state stays
        // 0 here; the server's reply changes it.
        if (q->curNum >= q->AllNum) {
            q->curNum = q->AllNum;
            AskQuestFinish(*q);
        }
    }
    // Runs after the loop, so quests finished by the same report queue up first and one message
    // leaves. Ids left from earlier reports are also sent on here, even if this scan finished
    // nothing.
    if (!askQuestIdList.empty())
        SendAskFinishQuest();
}

void QuestControl::FlushQuest(const std::shared_ptr<QuestionData>& qb) {
    QuestControl* engine = Get();
    PlayerData* p = NetData::playerData.get();
    if (!engine || !p)
        return;
    if (!qb) {
        for (F type : Derived)
            engine->Scan(*p, type, {}, true);
        return;
    }
    // A record whose type is neither in Derived nor the city target is left alone. The city target
    // gets the stored floor and a second value of 1, so a record asking for more than 1 there does
    // not move.
    if (std::find(std::begin(Derived), std::end(Derived), qb->finishType) != std::end(Derived))
        engine->Scan(*p, qb->finishType, {}, true);
    else if (qb->finishType == F::LAND_CITY_TARGET)
        engine->Scan(*p, F::LAND_CITY_TARGET, {p->landCityFloor, int32_t{1}}, true);
}

void QuestControl::AskQuestFinish(const QuestionData& qb) {
    QuestControl* engine = Get();
    if (!engine)
        return;
    std::vector<int32_t>& queue = engine->askQuestIdList;
    if (std::find(queue.begin(), queue.end(), qb.id) == queue.end())
        queue.push_back(qb.id);
}

void QuestControl::SendAskFinishQuest() {
    if (QuestControl* engine = Get())
        engine->SendHead();
}

void QuestControl::SendHead() {
    // The tips are refreshed when a reply finds nothing left to send, rather than between the
    // reports of a batch.
    if (askQuestIdList.empty()) {
        GameUIMain::QuestTip();
        SevenPanel::RefreshRed();
        GameUIMain::EveryEventTip();
        return;
    }
    // A queued quest that is no longer held (the list was fetched anew) would never be answered:
    // it leaves the queue so the reports behind it go out.
    while (!askQuestIdList.empty() && !Held(askQuestIdList.front())) {
        Debuger::Log("quest " + std::to_string(askQuestIdList.front()) + " is no longer held; its report is dropped");
        askQuestIdList.erase(askQuestIdList.begin());
    }
    if (askQuestIdList.empty())
        return;
    const int32_t id = askQuestIdList.front();
    // Leaves the queue before the send, so the reply's SendHead takes the next id instead of
    // repeating this one.
    askQuestIdList.erase(askQuestIdList.begin());
    SendPackage p(CM_QUEST_FINISH);
    p.addInt(id);
    p.Send(SM_QUEST_STATE, eng::Handler(this, &QuestControl::Net23200_CallBack), false);
}

void QuestControl::Net23200_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net)
        return;
    net->RemoveEvent(SM_QUEST_STATE, eng::Handler(this, &QuestControl::Net23200_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    // Entry: int id, byte state, and a short count in state 0.
    const int32_t n = rp->CheckCount(rp->getShort(), 5);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = rp->getInt();
        const int32_t state = rp->getByte();
        // The whole entry is read before the lookup: skipping an unheld quest any earlier would
        // leave its count unread and shift the entries behind it.
        const int32_t count = state == 0 ? rp->getShort() : 0;
        std::shared_ptr<QuestionData> q = Held(id);
        if (!q)
            continue;
        // Taken before the state is overwritten, so analytics hears of a completion on the step
        // from open to done and not again when state 1 turns into 2.
        const bool wasDone = q->state == 1 || q->state == 2;
        q->state = state;
        q->curNum = state == 0 ? count : q->AllNum;
        if (!wasDone && (state == 1 || state == 2))
            eng::Analytics::TaskCompleted(std::to_string(id));
        // A reply with several entries claims nothing by itself, and a main-line quest with an
        // npcID other than 0 is left for a separate AskFinishQuest call.
        if (n == 1 && IsMainLine(*q) && q->npcID == 0)
            AskFinishQuest(id);
    }
    GameUIQuestion::RefreshList();
    if (SevenPanel::IsShow())
        SevenPanel::Refresh();
    SendHead();
}

// ---- claim

void QuestControl::AskFinishQuest(int32_t questID) {
    QuestControl* engine = Get();
    if (!engine)
        return;
    SendPackage p(CM_QUEST_SUBMIT);
    p.addInt(questID);
    p.Send(SM_QUEST_REWARD, eng::Handler(engine, &QuestControl::Net23201_CallBack), true);
}

void QuestControl::Net23201_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net)
        return;
    net->RemoveEvent(SM_QUEST_REWARD, eng::Handler(this, &QuestControl::Net23201_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    // The follow-up ignores its event arguments, so the id is kept in the member until then. It
    // must be read before AnalysisNewDrop, which goes on from the same stream.
    saveQuestionID = rp->getInt();
    auto reward = std::make_shared<RewardData>();
    reward->AnalysisNewDrop(*rp);
    reward->isTaskReward = true;
    // The cast picks the member overload that takes Objs; the bare name also fits the static one
    // that sends the claim.
    reward->Event_SaveBag += eng::Handler(this, static_cast<void (QuestControl::*)(const eng::Objs&)>(&QuestControl::AskFinishQuest));
    std::shared_ptr<QuestionData> q = Held(saveQuestionID);
    // A liveness quest's points show in the liveness window, not as an award.
    if (!q || q->type != QuestionType::Active)
        MessageJumpPanel::ShowAward(reward, true);
}

void QuestControl::AskFinishQuest(const eng::Objs&) {
    const int32_t id = saveQuestionID;
    std::shared_ptr<QuestionData> q = Held(id);
    if (q) {
        // Set before the calls below, so whatever they read from the record shows it claimed. The
        // shared pointer keeps the record alive for the main-line test further down even if the
        // list changes meanwhile.
        q->state = 2;
        FunctionPanel::JudgeFunctionOpen(FunctionPanel::JudgeType::Quest, id);
        FunctionPanel::ButtonOpen();
        GuideManager::GuideCheck(GuideManager::GuideType::Mission, id, false);
        // Follow-ups need the held record; a reward for a quest not held opens none.
        DevozazTools::FindQuestion(id);
    }
    GameUIMain::RefreshQuestionScreen();
    GameUIMain::QuestTip();
    GameUIMain::RefreshMsgInfo();
    GameUIQuestion::RefreshQuestionScreen();
    if (SevenPanel::IsShow())
        SevenPanel::Refresh();
    if (q && IsMainLine(*q))
        if (PlayerData* p = NetData::playerData.get())
            p->RefreshChapterList();
    if (RootMeetMain::IsShow())
        MeetPetTaskReward::Refresh();
}

bool QuestControl::HasFinishQuest() {
    PlayerData* p = NetData::playerData.get();
    if (!p)
        return false;
    for (const auto& [id, q] : p->questionList) {
        if (!q || q->state != 1)
            continue;
        if (q->type == QuestionType::EveryDay || q->type == QuestionType::Achievement ||
            (q->type == QuestionType::Main && q->isSmall))
            return true;
    }
    return false;
}

// ---- analytics and the day

void QuestControl::ReportTaskBegin(const std::shared_ptr<QuestionData>& data) {
    if (!data)
        return;
    // Kind 3 is the fallback: small main quests and types without a case, achievements among them,
    // report it.
    int kind = 3;
    switch (data->type) {
    case QuestionType::Main: kind = data->isSmall ? 3 : 2; break;
    case QuestionType::EveryDay: kind = 4; break;
    case QuestionType::Active:
    case QuestionType::SEVEN: kind = 5; break;
    default: break;
    }
    eng::Analytics::TaskBegin(std::to_string(data->id), kind);
}

void QuestControl::Hour_CallBack(const eng::Objs&) {
    TimeManager* time = TimeManager::existing();
    PlayerData* p = NetData::playerData.get();
    if (!time || !p)
        return;
    // Whole division: seconds 0 to 3599 give 0 and go on, 3600 gives 1 and returns.
    if (TimeManager::SecondOfDay(time->serverTime()) / 3600 != 0)
        return;
    // Changes the local records without asking the server; id and target stay, so the same record
    // counts again from 0.
    for (const auto& [id, q] : p->questionList) {
        if (q && (q->type == QuestionType::EveryDay || q->type == QuestionType::Active)) {
            q->curNum = 0;
            q->state = 0;
        }
    }
    if (GameUIEveryEvent* liveness = GameUIEveryEvent::instance(); liveness && liveness->IsShow())
        liveness->Init();
    GameUIQuestion::Refresh();
}

} // namespace Devozaz
