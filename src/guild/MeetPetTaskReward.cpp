/*
 * Fills the quest rows, reports reached guild pet quests to the server and keeps the two red dot
 * flags. CheckTasks starts one request per reached quest; AwaitState writes the answer into the
 * player's questionList and then calls Refresh. Refresh hands over to RefreshList while the view
 * is on screen and otherwise only recomputes killRed and hitRed, which are static and so hold
 * without a view. A quest's state steers the rows: 0 is running, 1 can be claimed, 2 shows the
 * finished mark.
 */
#include "src/guild/MeetPetTaskReward.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/InstanceManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/UserDataManager.h"
#include "src/guild/MeetPet.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

PlayerData* Player() { return NetData::playerData.get(); }

MeetPetTaskReward* View() {
    RootMeetMain* hall = RootMeetMain::instance();
    return hall && hall->meetPet && hall->meetPet->meetTaskReward ? hall->meetPet->meetTaskReward.Get() : nullptr;
}

void Shown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// Entry of 23200: int id, byte state, and the count in state 0.
constexpr int32_t StateEntryBytes = 5;

} // namespace

// ---- a row

One_Item* OneMeetPetTask::CreateReward(size_t index) {
    // Grows the list until index exists, so cells made for one quest are reused by the next.
    // Returns null when the template or the grid is not set, and Init then skips that reward.
    while (rewardList.size() <= index) {
        if (!itemPrefab || !rewardItemGrid) return nullptr;
        eng::Ref<eng::GameObject> cell = DevozazToolsUi::cloneGameObject(itemPrefab.Get(), rewardItemGrid.Get(), true);
        if (!cell) return nullptr;
        cell->transform().SetLocalScale(itemPrefab->transform().localScale());
        One_Item* item = cell->GetComponent<One_Item>();
        if (!item) item = cell->AddComponent<One_Item>();
        rewardList.emplace_back(item);
    }
    return rewardList[index].Get();
}

void OneMeetPetTask::Init(std::shared_ptr<QuestionData> q) {
    qb = std::move(q);
    if (!qb) return;
    const PlayerData* p = Player();
    const int32_t petId = p && p->meetData ? p->meetData->petId : 0;
    std::string arg;
    if (qb->type == QuestionType::MeetPetHit) {
        arg = DevozazTools::GetLanguage(-41567, {UserDataManager::Instance().mGuildDataManager->bossHpSum});
    } else {
        const Table* levels = XmlManager::GetTable(XmlType::guildBossTemplate);
        // On the table's last row the text gets 100, otherwise petId minus one: with 20 rows, pet
        // 5 gives 4 and pet 20 gives 100.
        const bool last = levels && petId == static_cast<int32_t>(levels->size());
        arg = DevozazTools::GetLanguage(-41568, {last ? 100 : petId - 1});
    }
    if (titleLabel) titleLabel->SetText(qb->about + arg);
    // k runs on from the items into the resources, so both share one line of cells: two items take
    // cells 0 and 1, and a resource then takes cell 2.
    size_t k = 0;
    for (const std::shared_ptr<ItemData>& item : qb->itemList)
        if (One_Item* cell = CreateReward(k++)) {
            cell->gameObject()->SetActive(true);
            cell->InitFromItemData(item);
        }
    for (const auto& [type, value] : qb->resList)
        if (One_Item* cell = CreateReward(k++)) {
            cell->gameObject()->SetActive(true);
            cell->InitFromRes(type, value);
        }
    // Cells left from a quest with more rewards are hidden, not destroyed, so a later Init can use
    // them again.
    for (size_t i = k; i < rewardList.size(); ++i)
        if (rewardList[i]) rewardList[i]->gameObject()->SetActive(false);
    Shown(buttonGet, qb->state == 1);
    Shown(buttonFinished, qb->state == 2);
    if (rewardItemGrid)
        if (auto* g = rewardItemGrid->GetComponent<eng::ui::Grid>()) g->Reposition();
}

void OneMeetPetTask::FinishQiestion() {
    if (qb) QuestControl::AskFinishQuest(qb->id);
}

// ---- the check

void MeetPetTaskReward::CheckTasks(int32_t petId, int32_t bossHpSum) {
    const PlayerData* p = Player();
    if (!p || petId == 0) return;
    // Ids are gathered first and sent afterwards, so the quest list is not being walked while
    // requests start. A kill quest needs the pet beyond its target: target 3 is reached at petId
    // 4, not at 3.
    std::vector<int32_t> reached;
    for (const auto& [id, q] : p->questionList)
        if (q && q->type == QuestionType::MeetPetKill && q->state == 0 && q->AllNum < petId) reached.push_back(id);
    // A damage target counts as reached when it is met exactly, unlike the kill target above.
    for (const auto& [id, q] : p->questionList)
        if (q && q->type == QuestionType::MeetPetHit && q->state == 0 && q->AllNum <= bossHpSum) reached.push_back(id);
    for (int32_t id : reached) {
        eng::Analytics::TaskCompleted(std::to_string(id));
        SendPackage request(CM_QUEST_FINISH);
        request.addInt(id);
        // The routine runs on the network manager, so a report does not depend on the view being
        // open. The quest's state is left alone here and changes when the answer is read.
        if (NetWorkManager* net = NetWorkManager::existing()) net->StartRoutine(AwaitState(std::move(request)));
    }
}

// Each report takes the states of its own answer.
eng::Routine MeetPetTaskReward::AwaitState(SendPackage request) {
    RequestResult r = co_await request.Request(SM_QUEST_STATE, false);
    // Fetched again after the wait, since the player data may have changed or gone in the
    // meantime.
    PlayerData* p = Player();
    if (!r.answered() || !p) co_return;
    ReceiveParse& rp = *r.frame;
    try {
        // The count is checked with the smallest entry, 4 bytes of id and 1 of state; an entry in
        // state 0 has 2 more for its count, 7 in all.
        const int32_t n = rp.CheckCount(rp.getShort(), StateEntryBytes);
        for (int32_t i = 0; i < n; ++i) {
            const int32_t id = rp.getInt();
            const int32_t state = rp.getByte();
            const int32_t count = state == 0 ? rp.getShort() : 0;
            const std::shared_ptr<QuestionData>* q = p->questionList.Find(id);
            // An unknown id is skipped only after its fields are read, so the next entry still
            // starts at the right byte. Past state 0 no count is sent, and curNum is set to the
            // full AllNum.
            if (!q || !*q) continue;
            (*q)->state = state;
            (*q)->curNum = state == 0 ? count : (*q)->AllNum;
        }
    } catch (const FrameReadError& e) {
        eng::Log::Error("guild pet quest states refused: " + std::string(e.what()));
    }
    // Runs after a refused frame too, because entries read before the error have already been
    // applied.
    Refresh();
}

// ---- the view

void MeetPetTaskReward::Refresh() {
    ++refreshCalls;
    // The rows are built only while the view is up: its cells wake when they are first shown.
    if (MeetPetTaskReward* view = View(); view && view->gameObject()->activeInHierarchy()) {
        view->RefreshList();
        return;
    }
    killRed = hitRed = false;
    if (const PlayerData* p = Player())
        for (const auto& [id, q] : p->questionList) {
            if (!q || q->state != 1) continue;
            killRed = killRed || q->type == QuestionType::MeetPetKill;
            hitRed = hitRed || q->type == QuestionType::MeetPetHit;
        }
    if (MeetPetTaskReward* view = View()) {
        Shown(view->hitRedObj, hitRed);
        Shown(view->killRedObj, killRed);
    }
    RootMeetMain* hall = RootMeetMain::instance();
    if (hall && hall->meetPet) hall->meetPet->BoxRed();
}

void MeetPetTaskReward::RefreshList() {
    killRed = hitRed = false;
    // Claimable quests come first, then running ones, then the rest. The flags are taken before
    // the tab filter, so the dot of the tab not in focus stays current.
    std::vector<std::shared_ptr<QuestionData>> ready, going, rest;
    if (const PlayerData* p = Player())
        for (const auto& [id, q] : p->questionList) {
            if (!q) continue;
            killRed = killRed || (q->type == QuestionType::MeetPetKill && q->state == 1);
            hitRed = hitRed || (q->type == QuestionType::MeetPetHit && q->state == 1);
            if (q->type != focusToggle) continue;
            (q->state == 1 ? ready : q->state == 0 ? going : rest).push_back(q);
        }
    Shown(hitRedObj, hitRed);
    Shown(killRedObj, killRed);
    RootMeetMain* hall = RootMeetMain::instance();
    if (hall && hall->meetPet) hall->meetPet->BoxRed();
    auto order = [](const std::shared_ptr<QuestionData>& a, const std::shared_ptr<QuestionData>& b) { return a->CompareTo(*b) < 0; };
    for (auto* group : {&ready, &going, &rest}) std::stable_sort(group->begin(), group->end(), order);
    std::vector<std::shared_ptr<QuestionData>> all = std::move(ready);
    all.insert(all.end(), going.begin(), going.end());
    all.insert(all.end(), rest.begin(), rest.end());
    // Child 0 serves as the row template, so an empty grid can show nothing; flags and dots are
    // already updated by then.
    if (!grid || grid->ChildCount() == 0) return;
    if (InstanceManager* pool = InstanceManager::instance())
        pool->ShowChild(grid->GetChild(0)->Self(), grid, static_cast<int>(all.size()));
    for (size_t i = 0; i < all.size() && static_cast<int>(i) < grid->ChildCount(); ++i)
        if (auto* row = grid->GetChild(static_cast<int>(i))->GetComponent<OneMeetPetTask>()) row->Init(all[i]);
    if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
}

void MeetPetTaskReward::ButtonOpen() {
    // Activation comes first, because Refresh builds rows only for a view that is active in the
    // hierarchy.
    gameObject()->SetActive(true);
    if (!toggleList.empty() && toggleList[0]) {
        if (toggleList[0]->value())
            ButtonToggle(true);
        else
            toggleList[0]->Set(true);
    }
    DevozazToolsUi::PlayAnimator_Position_UpDown(gameObject());
}

void MeetPetTaskReward::ButtonToggle(bool value) {
    if (!value) return;
    // The tab's object name is parsed as the quest type number, so renaming a tab object changes
    // what it lists. A name that is no number falls back to 7.
    if (eng::ui::Toggle* on = eng::ui::Toggle::GetActiveToggle(ToggleGroup))
        focusToggle = static_cast<QuestionType>(eng::ParseInt(on->gameObject()->name()).value_or(7));
    Refresh();
}

// Rows are removed from the end until only the template, child 0, is left for the next opening.
// The destruction has to be immediate, since the loop ends by seeing ChildCount drop.
void MeetPetTaskReward::ButtonClose() {
    gameObject()->SetActive(false);
    RootMeetMain* hall = RootMeetMain::instance();
    if (hall && hall->meetPet) hall->meetPet->Open();
    while (grid && grid->ChildCount() > 1) eng::Object::DestroyImmediate(grid->GetChild(grid->ChildCount() - 1));
}

} // namespace Devozaz
