/*
 * Runs the guild task panel, which offers a choice of task cards or, once a quest is taken, shows
 * its detail with progress, rewards and a countdown. Open only asks the server for the data; Show
 * then picks the side by currentQuestId. ShowDetail reads the taken quest from the player's
 * questionList and may start a countdown on the clock's second event, which OnDisable ends.
 * FinishTask either commits a completed quest or leads the player to where it can be done.
 * MeetManager::taskType is shared state that tells the cards whether to show their refresh effect.
 */
#include "src/guild/MeetTask.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/campaign/GameUIQuestion.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/TableRead.h"
#include "src/guild/MeetManager.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

PlayerData* Player() { return NetData::playerData.get(); }

// Null when there is no player, no guild record or no matching quest, so callers test the result
// before use.
std::shared_ptr<QuestionData> TakenQuest() {
    const PlayerData* p = Player();
    return p && p->meetData ? p->meetData->meetTaskVO.Question(p->questionList) : nullptr;
}

void Shown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void Rewards(eng::GameObject* grid, eng::GameObject* cell, int32_t dropBagId) {
    const std::vector<DragItemVO> drops = DevozazTools::DragBagIdParse(dropBagId);
    std::vector<std::any> list(drops.begin(), drops.end());
    DevozazToolsUi::FillGrid(grid, &list, cell, 0);
}

// Sets both the button's stored normal sprite and the sprite on display, so that the two agree.
void ButtonSprite(const eng::Ref<eng::GameObject>& b, const char* sprite) {
    if (!b) return;
    if (auto* button = b->GetComponent<eng::ui::Button>()) button->normalSprite = sprite;
    if (auto* s = b->GetComponent<eng::ui::Sprite>()) s->SetSpriteName(sprite);
}

} // namespace

// ---- a card

void MeetTaskItem::Fill(const std::any& obj) {
    // A value of another type leaves the card visible with its earlier content.
    const auto* vo = std::any_cast<TaskItemVO>(&obj);
    gameObject()->SetActive(true);
    if (!vo) return;
    // The id is stored before the row lookup, so a card without a table row still shows its number
    // and can be clicked.
    taskId = vo->taskId;
    Shown(Effect_ui_gonghui01, false);
    Shown(Effect_ui_gonghui02, false);
    gameObject()->transform().SetLocalScale({1, 1, 1});
    const std::optional<Row> row = XmlManager::GetRow(XmlType::questTemplate, taskId, false);
    if (!row) {
        if (TitleLabel) TitleLabel->SetText(std::to_string(taskId));
        eng::Log::Info("taskId not exist:" + std::to_string(taskId));
        return;
    }
    if (TableRead::Cell(row, "quality")) {
        // Quality 1 is an ordinary task and other values count as high, which selects the
        // background here and the effect below.
        _isHigh = TableRead::IntOr(row, "quality", 1) != 1;
        if (bgClick)
            if (auto* s = bgClick->GetComponent<eng::ui::Sprite>()) s->SetSpriteName(_isHigh ? "gonghuiteshurenwu_di" : "neikuang");
    }
    if (TitleLabel) TitleLabel->SetText(DevozazTools::GetLanguage(TableRead::IntOr(row, "name_i18n", 0)));
    if (DescLabel) DescLabel->SetText(DevozazTools::GetLanguage(TableRead::IntOr(row, "description_i18n", 0)));
    Rewards(grid.Get(), prayDragItem.Get(), TableRead::IntOr(row, "dropBagId", 0));
    // Both effects were switched off above, so a reused card shows one only after a refresh, and
    // only the one that fits its quality.
    if (MeetManager::taskType == MeetIni::TaskType::Refurbish) Shown(_isHigh ? Effect_ui_gonghui02 : Effect_ui_gonghui01, true);
}

void MeetTaskItem::OnClick() {
    SaveManager::AnalyticsDayEvent("guildTask");
    RootMeetMain::AcceptTask(taskId);
}

void TaskDetailItem::Fill(std::shared_ptr<ItemData> item) {
    gameObject()->SetActive(true);
    if (oneItem) oneItem->InitFromItemData(std::move(item));
}

// ---- the panel

bool MeetTask::passGet() {
    // State 1 means the goal is met and the reward can be collected; without a taken quest the
    // answer is false.
    const std::shared_ptr<QuestionData> q = TakenQuest();
    return q && q->state == 1;
}

void MeetTask::Open() {
    gameObject()->SetActive(true);
    // Set before the request, so cards filled from this opening do not play the refresh effect.
    MeetManager::taskType = MeetIni::TaskType::Info;
    SendPackage(MeetIni::SM_SEND_14030_PROTOCOL)
        .Send(MeetIni::SM_REC_24030_PROTOCOL, eng::Handler(&RootMeetMain::Net24030_CallBack), true);
}

void MeetTask::Show() {
    const PlayerData* p = Player();
    if (!p || !p->meetData) return;
    const MeetTaskVO& vo = p->meetData->meetTaskVO;
    // A nonzero id means a task is already taken, and the choice of cards is skipped.
    if (vo.currentQuestId != 0) {
        ShowDetail();
        return;
    }
    Shown(taskThree, true);
    Shown(taskDetail, false);
    std::vector<std::any> cards;
    for (int32_t id : vo.taskIdList) cards.emplace_back(TaskItemVO{id});
    DevozazToolsUi::FillGrid(threeGrid.Get(), &cards, meetTaskItem.Get(), 0);
    if (countLabel) countLabel->SetText(std::to_string(vo.finishCount) + "/" + std::to_string(TableRead::ConstantInt(DailyRow)));
    UpdateMoneyLabel();
}

void MeetTask::UpdateMoneyLabel() {
    const PlayerData* p = Player();
    // A price of 0 means the refresh is free: the price is hidden, the free label shown and the
    // button sprite changed. Missing guild data is treated the same way.
    const int32_t price = p && p->meetData ? MeetManager::FlushNeedMoney(p->meetData->meetTaskVO.flushCount) : 0;
    Shown(money, price != 0);
    Shown(freeLabel, price == 0);
    if (price != 0 && moneyLabel) moneyLabel->SetText(std::to_string(price));
    ButtonSprite(freeBtn, price == 0 ? "anniu_huang" : "anniu2");
}

void MeetTask::StopThreeAnim() {
    // Puts the cards back to full size before their side is hidden, so none is left partly scaled.
    for (int i = 0; threeGrid && i < threeGrid->ChildCount(); ++i) threeGrid->GetChild(i)->transform().SetLocalScale({1, 1, 1});
}

eng::Routine MeetTask::OpenDetail(eng::Ref<eng::GameObject> detail) {
    if (!detail) co_return;
    eng::Tween::ScaleTo(detail.Get(), eng::Vec3::One(), 0.4f);
    co_await eng::WaitSeconds(0.4f);
}

void MeetTask::ShowDetail() {
    StopThreeAnim();
    Shown(taskThree, false);
    if (taskDetail) {
        // Scaled to nothing before it is activated, so the detail grows from zero over 0.4 seconds
        // and does not flash at full size.
        taskDetail->transform().SetLocalScale({0, 0, 0});
        taskDetail->SetActive(true);
        StartRoutine(OpenDetail(taskDetail));
    }
    // Cleared ahead of the early return, so progress from an earlier quest does not stay when none
    // is found.
    if (curLabel) curLabel->SetText("");
    const std::shared_ptr<QuestionData> q = TakenQuest();
    const PlayerData* p = Player();
    if (!q || !p) return;
    if (detailBg) detailBg->SetSpriteName(q->quality == 2 ? "gonghuiteshurenwu_di" : "neikuang");
    if (nameLabel) nameLabel->SetText(q->name);
    if (descLabel) descLabel->SetText(q->about);
    if (q->finishType == QuestionFinishType::GiveEquip) {
        Shown(need, true);
        // Only the first id of the comma separated list is displayed, while FinishTask accepts a
        // piece of any listed id. An empty or unreadable entry gives 0.
        const int32_t equip = TableRead::TryInt(TableRead::Element(q->finishArgs, ',', 0).value_or("")).value_or(0);
        if (taskDetailItem) {
            taskDetailItem->Fill(std::make_shared<ItemData>(0, equip, 0));
            if (taskDetailItem->needLabel) taskDetailItem->needLabel->SetText("[ff0000]0/1[-]");
        }
        if (btnlabel) btnlabel->SetText(DevozazTools::GetLanguage(-40944));
        const std::shared_ptr<ItemData> held = p->GetItemByRid(equip);
        if (curLabel) curLabel->SetText(std::to_string(held ? held->num : 0) + "/" + std::to_string(q->AllNum));
    } else {
        if (curLabel) curLabel->SetText(std::to_string(q->curNum) + "/" + std::to_string(q->AllNum));
        Shown(need, false);
        const bool done = passGet();
        ButtonSprite(btn, done ? "anniu_huang" : "anniu2");
        if (btnlabel) btnlabel->SetText(DevozazTools::GetLanguage(done ? -40134 : -40773));
    }
    Shown(time, false);
    if (q->extraRewardLimit == 2) {
        Shown(time, true);
        // createTime is in milliseconds and extraRewardArg in minutes. With 30 minutes, the end
        // lies 1800000 ms after creation; ten minutes in, 1200 seconds are left. The argument is
        // widened first, since a 32-bit product would overflow above 35791 minutes.
        const int64_t endMs = p->meetData->meetTaskVO.createTime + static_cast<int64_t>(q->extraRewardArg) * 60000;
        const int32_t left = static_cast<int32_t>((endMs - DevozazTools::ServerNow().time_since_epoch().count()) / 1000);
        Shown(special, left > 0);
        // Also started when the time is already up: the first tick then stops the clock again.
        StartTime(left);
    } else if (q->extraRewardLimit != 1) {
        Shown(special, false);
    }
    Rewards(detailGrid.Get(), prayDragItem.Get(), q->dropID);
}

void MeetTask::StartTime(int32_t sub) {
    _curTicketr = sub;
    if (TimeManager* clock = TimeManager::instance()) clock->AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(this, &MeetTask::OnSecond));
}

void MeetTask::OnSecond(const eng::Objs&) {
    // Tests the value before the decrement but displays the one after it. Starting at 2, the ticks
    // show 1 and 0, and the third stops the countdown and hides the special mark.
    const int32_t before = _curTicketr--;
    if (before > 0) {
        if (timeLabel) timeLabel->SetText(ValueTool::GetFormatTimeBig(_curTicketr));
        return;
    }
    StopTime();
    Shown(special, false);
}

void MeetTask::StopTime() {
    if (TimeManager* clock = TimeManager::existing())
        clock->RemoveEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(this, &MeetTask::OnSecond));
}

// Hiding the panel ends the countdown. Nothing is lost, as ShowDetail works out the remaining time
// afresh from the server clock.
void MeetTask::OnDisable() { StopTime(); }

void MeetTask::FinishTask() {
    SaveManager::AnalyticsDayEvent("guildTaskComplete");
    const std::shared_ptr<QuestionData> q = TakenQuest();
    const PlayerData* p = Player();
    if (!q || !p) return;
    if (q->finishType == QuestionFinishType::GiveEquip) {
        // A piece is spare when its heroTempID is 0. One such piece under any listed id is enough;
        // without one the player gets a tip, and the panel stays open either way.
        bool spare = false;
        for (std::string_view id : TableRead::Split(q->finishArgs, ','))
            for (const std::shared_ptr<ItemData>& piece : p->GetItemListRid(TableRead::TryInt(id).value_or(0)))
                spare = spare || (piece && piece->heroTempID == 0);
        // With a spare piece the equipment list hands it over; its cell commits.
        if (!spare) DevozazTools::ShowHead(-10031, false);
        return;
    }
    // Read before the panel closes, so the decision does not depend on what going back does to the
    // guild data. The quest itself is held by a shared pointer and stays valid for the jump below.
    const bool done = passGet();
    OnCloseHandle();
    if (done) {
        RootMeetMain::CommitMeetTask(0);
        return;
    }
    // An unfinished quest sends the player to its goal. For the three finish types below the guild
    // hall is closed as well, after the jump has been started.
    GameUIQuestion::ButtonGoQuestion(*q);
    if (q->finishType == QuestionFinishType::Pass || q->finishType == QuestionFinishType::PVPFight ||
        q->finishType == QuestionFinishType::ItemEffectUse)
        if (RootMeetMain* hall = RootMeetMain::instance()) hall->ButtonClose();
}

void MeetTask::OnCloseHandle() {
    // Deactivating the panel also triggers OnDisable, which ends a running countdown.
    gameObject()->SetActive(false);
    RootMeetMain::Back();
}

} // namespace Devozaz
