// The guild hall's requests whose replies must reach it after their sub-panel closed: the prayer
// (14013, reply 24013) and the guild tasks (14030 to 14033, replies 24030, 30001 and 24031).
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/Analytics.h"
#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/campaign/QuestControl.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/RewardData.h"
#include "src/guild/MeetManager.h"
#include "src/guild/MeetTask.h"
#include "src/guild/Pray.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/main/rewards/OtherReward.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"

namespace Devozaz {
namespace {

PlayerData* Player() { return NetData::playerData.get(); }

void StartOnNet(eng::Routine r) {
    // The routine is handed to the network manager, so no panel of the hall holds it while it
    // waits. When no manager exists yet, the routine is dropped.
    if (NetWorkManager* net = NetWorkManager::existing()) net->StartRoutine(std::move(r));
}

// The argument is the gap, not the price: callers subtract the balance first, and the box prints
// that number. The answer, yes or no, goes on to BuyOpen.
void ShortOfDiamonds(int32_t missing) {
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40884, {missing}),
                                   [](bool yes) { RootMeetMain::BuyOpen(yes); });
}

void ShowTask() {
    RootMeetMain* hall = RootMeetMain::instance();
    // A state can arrive while the hall is gone, hidden or without its task panel; the data has
    // been stored by then and only the drawing is skipped.
    if (!hall || !RootMeetMain::IsShow() || !hall->meetTask) return;
    // Only a state asked for by opening or by redrawing brings the panel up. After CommitMeetTask
    // the type is Commit, so a state arriving then updates the data and leaves the reward display
    // alone.
    if (MeetManager::taskType == MeetIni::TaskType::Info || MeetManager::taskType == MeetIni::TaskType::Refurbish) hall->meetTask->Show();
}

} // namespace

// ---- prayer

void RootMeetMain::OnPrapGet(const PrayItemVO& data, std::function<void(std::shared_ptr<RewardData>)> callBackSucceed) {
    const PlayerData* p = Player();
    if (!p || !p->meetData) return;
    // One prayer is allowed until isPray is cleared again; AwaitPray sets it once the reply has
    // been read.
    if (p->meetData->isPray) {
        DevozazTools::ShowHead(-10141, false);
        return;
    }
    // Every prayer type other than Gold is paid in diamonds. A price equal to the balance passes;
    // a price of 50 against 30 diamonds opens the shortage box for 20.
    if (data.prayType != MeetIni::PrayType::Gold) {
        const int32_t diamonds = DevozazTools::GetRes(ResType::Money);
        if (data.value > diamonds) {
            ShortOfDiamonds(data.value - diamonds);
            return;
        }
    } else if (data.value > DevozazTools::GetRes(ResType::Gold)) {
        // Missing gold gets a short message only, while missing diamonds lead to the purchase
        // question above.
        DevozazTools::ShowHead(-10012, false);
        return;
    }
    SendPackage request(MeetIni::SM_SEND_14013_PROTOCOL);
    request.addByte(static_cast<uint8_t>(data.prayType));
    // The item is copied into a shared object because the caller's reference may be gone when the
    // reply arrives, and AwaitPray still needs its type and price.
    StartOnNet(AwaitPray(std::move(request), std::make_shared<PrayItemVO>(data), std::move(callBackSucceed)));
}

eng::Routine RootMeetMain::AwaitPray(SendPackage request, std::shared_ptr<PrayItemVO> data,
                                     std::function<void(std::shared_ptr<RewardData>)> done) {
    RequestResult r = co_await request.Request(MeetIni::SM_REC_24013_PROTOCOL, true);
    // The player is looked up again after the wait, since nothing read before the request can be
    // relied on once the reply is in.
    PlayerData* p = Player();
    if (!r.answered() || !p || !p->meetData) co_return;
    auto reward = std::make_shared<RewardData>();
    try {
        // The reward is read before anything is spent. A body that cannot be read therefore leaves
        // the balance and isPray as they were, and the callback is not run.
        reward->AnalysisNewDrop(*r.frame);
    } catch (const FrameReadError& e) {
        eng::Log::Error("guild prayer reward refused, nothing spent: " + std::string(e.what()));
        co_return;
    }
    const bool gold = data->prayType == MeetIni::PrayType::Gold;
    // The price goes in as a negative change: a gold prayer of 100 changes gold by -100. The last
    // argument is true for diamond prayers only.
    DevozazTools::ChangeRes(gold ? ResType::Gold : ResType::Money, -data->value, !gold);
    p->meetData->isPray = true;
    // The prayer view may have closed during the wait, so it is redrawn only if the hall and the
    // view still exist; the callback and the red marks follow either way.
    if (RootMeetMain* hall = instance(); hall && hall->pray) hall->pray->UpdateView();
    if (done) done(reward);
    RefreshRed();
}

// ---- guild tasks

bool RootMeetMain::ApplyTaskState(ReceiveParse& rp) {
    PlayerData* p = Player();
    if (!p || !p->meetData) return false;
    // Everything is read into locals first and copied to the player only when the whole state has
    // been read, so a broken body changes nothing.
    MeetTaskVO read;
    int32_t cur = 0, state = 0;
    try {
        read.flushCount = rp.getByte();
        read.finishCount = rp.getByte();
        read.currentQuestId = rp.getInt();
        // The id decides the rest of the layout. A running task is followed by its progress, state
        // and creation time; id 0 is followed by the three task ids on offer.
        if (read.currentQuestId != 0) {
            cur = rp.getByte();
            state = rp.getByte();
            read.createTime = rp.getLong();
        } else {
            for (int k = 0; k < 3; ++k) read.taskIdList.push_back(rp.getInt());
        }
        // Reading beyond the end is turned into the same exception as a failed read, so both cases
        // take the one refusal path below.
        if (rp.ReadPastBody()) throw FrameReadError("the state runs past the body");
    } catch (const FrameReadError& e) {
        eng::Log::Error("guild task state refused, nothing changed: " + std::string(e.what()));
        return false;
    }
    MeetTaskVO& vo = p->meetData->meetTaskVO;
    // The old quest must be erased before the new state overwrites its id. If task 7 was running
    // and the reply carries id 0, entry 7 leaves the quest list and nothing replaces it.
    if (vo.currentQuestId != 0) p->questionList.Erase(vo.currentQuestId);
    vo = std::move(read);
    if (vo.currentQuestId != 0) {
        auto q = std::make_shared<QuestionData>(vo.currentQuestId);
        q->curNum = cur;
        q->state = state;
        p->questionList.Set(q->id, q);
        QuestControl::ReportTaskBegin(q);
        QuestControl::FlushQuest(q);
    }
    RefreshRed();
    ShowTask();
    // True tells AwaitRefurbish that the new state is in place and the price may be taken.
    return true;
}

void RootMeetMain::Net24030_CallBack(const eng::Objs&) {
    if (std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_REC_24030_PROTOCOL, eng::Handler(&RootMeetMain::Net24030_CallBack))) ApplyTaskState(*rp);
}

void RootMeetMain::AcceptTask(int32_t taskId) {
    SendPackage request(MeetIni::SM_SEND_14031_PROTOCOL);
    request.addInt(taskId);
    StartOnNet(AwaitAccept(std::move(request)));
}

eng::Routine RootMeetMain::AwaitAccept(SendPackage request) {
    // The reply's body is not read; its arrival alone reopens the task panel.
    RequestResult r = co_await request.Request(MeetIni::SM_REC_30001_PROTOCOL, false);
    if (!r.answered()) co_return;
    if (RootMeetMain* hall = instance(); hall && hall->meetTask) hall->meetTask->Open();
}

void RootMeetMain::RefurbishMeetTask() {
    const PlayerData* p = Player();
    if (!p || !p->meetData) return;
    // The price comes from the redraw count held now. It is passed along as a value because the
    // reply replaces that count.
    const int32_t price = MeetManager::FlushNeedMoney(p->meetData->meetTaskVO.flushCount);
    const int32_t diamonds = DevozazTools::GetRes(ResType::Money);
    if (price <= diamonds)
        RefurbishTask(price);
    else
        ShortOfDiamonds(price - diamonds);
}

void RootMeetMain::RefurbishTask(int32_t price) {
    // Set before the request goes out, because ShowTask checks it when the reply is applied.
    MeetManager::taskType = MeetIni::TaskType::Refurbish;
    StartOnNet(AwaitRefurbish(SendPackage(MeetIni::SM_SEND_14032_PROTOCOL), price));
}

// The price is taken by the state that answers this redraw only: a refused redraw, or the
// shortage box, leaves nothing for a later state to take.
eng::Routine RootMeetMain::AwaitRefurbish(SendPackage request, int32_t price) {
    RequestResult r = co_await request.Request(MeetIni::SM_REC_24030_PROTOCOL, true);
    // ApplyTaskState runs for free redraws too; a price of 0 stops only the charge and the
    // spending report.
    if (!r.answered() || !ApplyTaskState(*r.frame) || price == 0) co_return;
    DevozazTools::ChangeRes(ResType::Money, -price, false);
    eng::Analytics::CoinSpent("refreshguildTask", std::to_string(static_cast<int32_t>(ResType::Money)), price,
                             DevozazTools::GetRes(ResType::Money));
}

void RootMeetMain::CommitMeetTask(int32_t id) {
    MeetManager::taskType = MeetIni::TaskType::Commit;
    SendPackage request(MeetIni::SM_SEND_14033_PROTOCOL);
    request.addInt(id);
    StartOnNet(AwaitCommit(std::move(request)));
}

eng::Routine RootMeetMain::AwaitCommit(SendPackage request) {
    RequestResult r = co_await request.Request(MeetIni::SM_REC_24031_PROTOCOL, true);
    if (r.answered()) ShowCommitReward(*r.frame);
}

void RootMeetMain::ShowCommitReward(ReceiveParse& rp) {
    const PlayerData* p = Player();
    if (!p || !p->meetData) return;
    const std::shared_ptr<QuestionData> q = p->meetData->meetTaskVO.Question(p->questionList);
    // The limit comes from the quest still held by the player. Without a quest it is 0, and the
    // reply is read as a single reward.
    const int32_t limit = q ? q->extraRewardLimit : 0;
    auto reward = std::make_shared<RewardData>();
    auto extra = std::make_shared<RewardData>();
    try {
        reward->AnalysisNewDrop(rp);
        // The extra reward follows the first in the same body, so the two reads must keep this
        // order. With a limit of 0 it stays empty and CallBack_Spec skips the reveal.
        if (limit >= 1) extra->AnalysisNewDrop(rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error("guild task reward refused: " + std::string(e.what()));
        return;
    }
    QuestControl::SetQuest(QuestionFinishType::GUILD_QUEST_FINISH_COUNT);
    // Stored before the award is shown, since CallBack_Spec takes the extra reward from here when
    // the first one is saved. Both reads have succeeded by now.
    spec = extra;
    reward->isTaskReward = true;
    reward->Event_SaveBag += eng::Handler([](const eng::Objs&) { CallBack_Spec(); });
    MessageJumpPanel::ShowAward(reward, true);
}

// The first reward is in the bag: the extra one is stored and revealed, then the panel reopens.
void RootMeetMain::CallBack_Spec() {
    // The local pointer keeps this reward alive even if a later commit replaces the shared one.
    std::shared_ptr<RewardData> extra = spec;
    RootMeetMain* hall = instance();
    const bool any = extra && (!extra->resultRes.empty() || !extra->resultItem.empty() || !extra->resultHero.empty() ||
                               !extra->resultPieceHero.empty());
    if (!any || !hall || !hall->otherReward) {
        Event_PlayEnd();
        return;
    }
    // Stored before the reveal starts, so the bag does not wait for the animation to end.
    extra->SaveBag(false);
    hall->otherReward->StartPlaying(extra, eng::Handler([](const eng::Objs&) { Event_PlayEnd(); }));
}

void RootMeetMain::Event_PlayEnd() {
    RootMeetMain* hall = instance();
    if (!hall) return;
    hall->HideExcept(0);
    hall->HideNameExcept(0);
    if (hall->meetTask) hall->meetTask->Open();
}

} // namespace Devozaz
