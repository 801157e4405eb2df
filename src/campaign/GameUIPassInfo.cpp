/*
 * Runs the campaign stage popup: it draws the chosen stage, starts a battle in it, sweeps it and
 * sells resets of its entry count. The stage and the requested difficulty are static, so the
 * static button handlers and network callbacks all work on whichever stage was opened last. An
 * opening call stores the stage, sets the normal or elite root and refreshes. Entering then goes
 * through the line-up window to a request, whose reply closes the windows and launches the battle.
 * Sweeps and resets also wait for their reply, then update the stage's counts locally.
 */
#include "src/campaign/GameUIPassInfo.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/app/UIBase.h"
#include "src/app/UIManager.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/campaign/GameUIQuickFight.h"
#include "src/campaign/QuestControl.h"
#include "src/campaign/map/One_Pass.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

namespace {

// Template id of the sweep item, prices of a reset (normal, elite).
constexpr int32_t SweepItemConstant = 29, NormalResetPrices = 87, EliteResetPrices = 88;

PlayerData* Player() { return NetData::playerData.get(); }

// Tolerates an unbound reference, so callers can pass layout nodes without checking each one.
void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}

void Tip(int32_t id) { DevozazTools::ShowHead(id, false); }

// A missing cell and one that isn't a number both read as 0, which callers take as "not granted"
// or "none allowed".
int32_t VipInt(int32_t level, std::string_view column) {
    auto v = XmlManager::GetValue(XmlType::vipTemplate, level, column, false);
    return v ? TableRead::TryInt(*v).value_or(0) : 0;
}

// Adds up the stacks, because the same item can fill several entries: stacks of 20 and 5 give 25.
// Null entries add nothing, and without player data the result is 0.
int32_t SweepItems() {
    PlayerData* p = Player();
    const int32_t rid = TableRead::ConstantInt(SweepItemConstant);
    int32_t n = 0;
    if (p)
        for (const auto& item : p->GetItemListRid(rid)) n += item ? item->num : 0;
    return n;
}

// restNum, the resets already made, indexes the price list, and the last price holds from there
// on. With prices 10,20,50, restNum 1 costs 20 and restNum 7 costs 50. An empty list costs 0.
int32_t ResetPrice(const PassData& s) {
    const std::vector<int32_t> prices = TableRead::ConstantList(s.isHero ? EliteResetPrices : NormalResetPrices);
    if (prices.empty()) return 0;
    return s.restNum < prices.size() ? prices[s.restNum] : prices.back();
}

// Keeps the copy the result screen reads in step with the player's record.
void Sync(const std::shared_ptr<PassData>& s) {
    if (s) GameUIPassInfo::data = *s;
}

// key is the zero-based difficulty; elite stages use 0. The views refer to text owned by the
// stage, so use them while that stage is alive and its drop list unchanged. A missing or empty
// entry gives an empty list.
std::vector<std::string_view> Drops(const PassData& s, int32_t key) {
    auto it = s.dropList.find(key);
    if (it == s.dropList.end() || it->second.empty()) return {};
    return TableRead::Split(it->second, ',');
}

// Cell i shows ids[i + from], so from 1 leaves out the first id, which the elite layout shows in
// its own cell. With ids A,B,C and from 1, the cells show B and C; the remaining cells are cleared
// and hidden, so nothing stays from the stage drawn before.
void Fill(const std::vector<eng::Ref<One_Item>>& cells, const std::vector<std::string_view>& ids, size_t from) {
    for (size_t i = 0; i < cells.size(); ++i) {
        One_Item* cell = cells[i].Get();
        if (!cell) continue;
        const size_t at = i + from;
        if (at < ids.size()) {
            cell->gameObject()->SetActive(true);
            cell->InitFromItemTempID(TableRead::TryInt(ids[at]).value_or(0), 1);
        } else {
            cell->Clear();
            cell->gameObject()->SetActive(false);
        }
    }
}

} // namespace

// ---- the window object

void GameUIPassInfo::Awake() {
    StaticWindow::Awake();
    window::HasUIBlack(gameObject(), true);
}

void GameUIPassInfo::OnEnable() {
    if (UIManager* m = UIManager::instance()) m->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIPassInfo::CallBack_UpdateRes));
}

// The handler built here must name the same object and method as the one added in OnEnable, or the
// subscription would outlive the enabled state.
void GameUIPassInfo::OnDisable() {
    if (UIManager* m = UIManager::existing()) m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIPassInfo::CallBack_UpdateRes));
}

void GameUIPassInfo::CallBack_UpdateRes(const eng::Objs&) { RefreshSweepItems(); }

bool GameUIPassInfo::IsShow() {
    GameUIPassInfo* w = instance();
    return w && w->gameObject()->activeSelf();
}

// ---- opening and closing

void GameUIPassInfo::ButtonOpen(const std::shared_ptr<PassData>& dt, int32_t request) {
    if (!dt) return;
    stage = dt;
    difficult = request;
    Sync(stage);
    ButtonOpen();
}

// Reopens whatever stage and request were stored last. With no stage stored nothing is drawn, and
// only the auto-fight wait is started.
void GameUIPassInfo::ButtonOpen() {
    GameUIPassInfo* w = instance();
    if (!w) {
        eng::Log::Error("stage popup: opened before it was made");
        return;
    }
    if (stage) {
        const PassData& s = *stage;
        w->ShowWindow();
        const auto count = static_cast<int32_t>(s.dropList.size());
        for (int32_t i = 0; i < 3; ++i) Show(w->diffToggleList[static_cast<size_t>(i)], i < count);
        int32_t pick = difficult;
        // s.difficulty is the highest difficulty cleared, -1 for none. A request is kept only if
        // it is 1 or more and the difficulty below it is cleared; otherwise the next uncleared one
        // is picked, or the highest when all are done. With three difficulties and 0 cleared, a
        // request of 2 fails (0 < 1) and 1 is picked.
        if (difficult == -1 || difficult < 1 || s.difficulty < difficult - 1)
            pick = s.difficulty < count - 1 ? s.difficulty + 1 : s.difficulty;
        // The clamp covers a stage with no drop lists and nothing cleared, where the pick would
        // stay at -1.
        Select(std::max(0, pick));
        Show(w->rootPT, true);
        Show(w->rootJY, false);
        Refresh();
        DevozazToolsUi::PlayAnimator_Scale(w->root.Get());
    }
    w->StartAutoWait();
}

void GameUIPassInfo::ButtonOpenJY(const std::shared_ptr<PassData>& s) {
    GameUIPassInfo* w = instance();
    if (!w || !s) return;
    w->ShowWindow();
    stage = s;
    Sync(stage);
    // The roots must be switched before Refresh, because Refresh and RefreshDrops tell elite from
    // normal by whether rootJY is active.
    Show(w->rootPT, false);
    Show(w->rootJY, true);
    Refresh();
    DevozazToolsUi::PlayAnimator_Scale(w->root.Get());
    w->StartAutoWait();
}

// Turns the developer's list off and the stage view on, undoing what OpenStages leaves behind in
// the same window.
void GameUIPassInfo::ShowWindow() {
    window::RootShowObject(gameObject(), true);
    window::ReportOpened(gameObject());
    Show(root, true);
    Show(list, false);
}

void GameUIPassInfo::ButtonClose() {
    if (GameUIPassInfo* w = instance(); w && IsShow()) w->Close();
}

void GameUIPassInfo::Close() {
    // A countdown left running would still call ButtonEnter after the popup had closed.
    StopRoutine("WaitJumpTime");
    window::RootShowObject(gameObject(), false);
    GameUIChoosePass::RefreshChapter(false);
    ClearModel();
}

// Stops an earlier wait first, so that opening the popup again restarts the countdown instead of
// running two that would each enter the battle.
void GameUIPassInfo::StartAutoWait() {
    if (!AutoFightMan::isAutoFight) return;
    StopRoutine("WaitJumpTime");
    StartRoutine(WaitJumpTime(), "WaitJumpTime");
}

eng::Routine GameUIPassInfo::WaitJumpTime() {
    co_await eng::WaitSeconds(AutoFightMan::JumpTime);
    // The flag is read again after the wait, since auto fight may have been switched off in the
    // meantime.
    if (AutoFightMan::isAutoFight) ButtonEnter();
    else AutoFightMan::ReturnClose();
}

// ---- drawing

int32_t GameUIPassInfo::GetDifficulty() {
    GameUIPassInfo* w = instance();
    if (!w || !stage || stage->isHero) return 0;
    for (int32_t i = 0; i < 3; ++i)
        if (eng::GameObject* t = w->diffToggleList[static_cast<size_t>(i)].Get())
            if (eng::GameObject* f = t->FindChild("Focus"); f && f->activeSelf()) return i;
    return 0;
}

// Exactly the toggle at index gets its Focus lit, which is what GetDifficulty reads back. The
// drops are redrawn afterwards because they depend on that answer.
void GameUIPassInfo::Select(int32_t index) {
    GameUIPassInfo* w = instance();
    if (!w) return;
    for (int32_t i = 0; i < 3; ++i)
        if (eng::GameObject* t = w->diffToggleList[static_cast<size_t>(i)].Get())
            if (eng::GameObject* f = t->FindChild("Focus")) f->SetActive(i == index);
    w->RefreshDrops();
}

// Redraws from the static stage and does nothing without one. The unused argument list lets it
// also serve as a handler, as the sweep result window needs.
void GameUIPassInfo::Refresh(const eng::Objs&) {
    GameUIPassInfo* w = instance();
    if (!w || !stage) return;
    Sync(stage);
    const PassData& s = *stage;
    SetText(w->title, s.name);
    SetText(w->tiLi, std::to_string(s.physical));
    SetText(w->mainHeroExp, std::to_string(s.teamExp));
    SetText(w->heroExp, std::to_string(s.heroExp));
    // Entries left decide which control shows: the sweep block while some remain, the reset button
    // once they run out. With curCount 1 and maxCount 3 the label reads 2/3; a count at or past
    // the maximum reads 0/3.
    const bool left = s.curCount < s.maxCount;
    SetText(w->inNum, (left ? std::to_string(s.maxCount - s.curCount) : "0") + "/" + std::to_string(s.maxCount));
    Show(w->saodang, left);
    Show(w->resetCountButton, !left);
    if (w->rootJY && w->rootJY->activeSelf()) {
        w->RefreshDrops();
        SetText(w->finghtLabel, DevozazTools::GetLanguage(-40189) + ":" + (s.bestFightNum.empty() ? "0" : std::to_string(s.bestFightNum[0])));
    } else {
        // Toggle 0 is never locked. Toggle 1 needs difficulty 0 cleared and toggle 2 needs
        // difficulty 1, matching the two lock icons below.
        for (int32_t i = 1; i < 3; ++i)
            if (eng::GameObject* t = w->diffToggleList[static_cast<size_t>(i)].Get())
                if (auto* b = t->GetComponent<eng::ui::Button>()) b->SetIsEnabled(s.difficulty >= i - 1);
        Show(w->normalLock, s.difficulty < 0);
        Show(w->hardLock, s.difficulty < 1);
        // The difficulties are worth 1, 2 and 3 stars, added up over the six sprites: -1 lights 0,
        // 0 lights 1, 1 lights 3 and 2 lights 6.
        const int32_t lit = s.difficulty < 0 ? 0 : s.difficulty == 0 ? 1 : s.difficulty * 3;
        for (int32_t i = 0; i < 6; ++i)
            if (eng::ui::Sprite* st = w->star[static_cast<size_t>(i)].Get()) st->SetSpriteName(i < lit ? StarLit : StarDark);
    }
    w->RefreshSweepItems();
    w->RefreshModel();
}

void GameUIPassInfo::RefreshDrops() {
    if (!stage) return;
    if (rootJY && rootJY->activeSelf()) {
        // For elite stages the first id goes to the hero cell, hidden when there are no drops, and
        // the others fill the row from the second id on.
        const auto ids = Drops(*stage, 0);
        if (One_Item* hero = dropHero.Get()) {
            hero->gameObject()->SetActive(!ids.empty());
            if (!ids.empty()) hero->InitFromItemTempID(TableRead::TryInt(ids[0]).value_or(0), 1);
        }
        Fill(jyDrop, ids, 1);
        return;
    }
    Fill(drop, Drops(*stage, GetDifficulty()), 0);
}

// Also runs on every UpdateRes event while the window is enabled, so the count and both sweep
// buttons follow changes to the bag.
void GameUIPassInfo::RefreshSweepItems() {
    const int32_t n = SweepItems();
    SetText(quickPassItem, std::to_string(n));
    for (const Node& b : {quickPass, quickPassTen})
        if (auto* button = b ? b->GetComponent<eng::ui::Button>() : nullptr) button->SetIsEnabled(n > 0);
}

void GameUIPassInfo::ClearModel() {
    DevozazToolsUi::ReleaseModels(avataPostion.Get());
}

void GameUIPassInfo::RefreshModel() {
    ClearModel();
    // Cleared before the early returns, so a load still pending for the previous stage no longer
    // matches and is dropped, even if this stage has no model.
    modelWanted.clear();
    if (!stage || !stage->passInfo || stage->passInfo->empty()) return;
    auto bundle = TableRead::Element(*stage->passInfo, ',', 0);
    if (!bundle || bundle->empty()) return;
    modelWanted = std::string(*bundle);
    DownloadManager* loader = DownloadManager::existing();
    if (!loader) return;
    eng::Ref<GameUIPassInfo> self(this);
    const std::string name = modelWanted;
    // passInfo holds the model name, then an optional scale: "wolf,1.5" loads wolf at 1.5, while
    // "wolf" alone or an unreadable scale gives 1.
    const float scale = TableRead::TryFloat(TableRead::Element(*stage->passInfo, ',', 1).value_or("1")).value_or(1.0f);
    loader->AddDown(name, [self, name, scale](const std::any& got) {
        GameUIPassInfo* w = self.Get();
        // The load can finish after the window is gone or another stage has been opened. The weak
        // self and the name comparison discard such late results.
        if (!w || !got.has_value() || name != w->modelWanted || !w->avataPostion) return;
        One_Pass::PlaceBoss(w->avataPostion, name, scale, 8699);
    });
}

// ---- entering the battle

void GameUIPassInfo::ButtonEnter() {
    PlayerData* player = Player();
    if (!player || !stage) return;
    const PassData& s = *stage;
    if (s.curCount >= s.maxCount) {
        Tip(-10062);
        AutoFightMan::ReturnClose();
        return;
    }
    if (DevozazTools::GetRes(ResType::Physical) < s.physical) {
        Tip(-10011);
        GameUIPhysical::ButtonOpen(1);
        AutoFightMan::ReturnClose();
        return;
    }
    std::shared_ptr<QuestionData> main = player->GetMainQuestion();
    // Applies only to a stage not yet cleared at any difficulty: the main quest must have moved
    // past s.question. With question 12, quest 12 is refused and 13 is let in; with no main quest
    // the check is skipped.
    if (s.difficulty == -1 && main && main->id <= s.question) {
        Tip(-20082);
        AutoFightMan::ReturnClose();
        return;
    }
    eng::Analytics::CustomEvent("EnterEmbattle", {{"EnterEmbattle", std::to_string(s.id)}});
    GameUIFightChange::ButtonOpen(BattleType::Normal, player->unitNormal, &GameUIPassInfo::FightChange_CallBack, {std::any(s)});
}

void GameUIPassInfo::FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs&) {
    PlayerData* player = Player();
    if (!player || !stage) return;
    // Grows the saved line-up when needed but never shrinks it; slots beyond newList keep their
    // old values.
    player->unitNormal.resize(std::max(player->unitNormal.size(), newList.size()), 0);
    for (size_t i = 0; i < newList.size(); ++i) player->unitNormal[i] = newList[i];
    // The request counts difficulties from 1, while GetDifficulty and the battle start count from
    // 0: index 2 is sent as 3. Elite stages send 1.
    const uint8_t dif = static_cast<uint8_t>(stage->isHero ? 1 : GetDifficulty() + 1);
    SendPackage p(CM_FIGHT_DUPLICATE);
    p.addInt(stage->id);
    p.addByte(dif);
    // The message has exactly six unit slots, so a shorter line-up is padded with 0 and a longer
    // one is cut.
    for (size_t i = 0; i < 6; ++i) p.addInt(i < newList.size() ? newList[i] : 0);
    p.addInt(player->unitPetNormal);
    p.Send(NetData::SM_DUPLICATE_REWARD, eng::Handler(&GameUIPassInfo::Net22001_CallBack), true);
    eng::Analytics::LevelBegin("Normal_" + std::to_string(stage->id) + "_" + std::to_string(dif));
}

void GameUIPassInfo::Net22001_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(NetData::SM_DUPLICATE_REWARD, eng::Handler(&GameUIPassInfo::Net22001_CallBack));
    std::shared_ptr<ReceiveParse> reply = net->GetReceive();
    DevozazTools::ChangeRes(ResType::Physical, -1, false);
    // Difficulty and id are taken before the windows are closed, since they come from the popup's
    // own state.
    const int32_t dif = GetDifficulty();
    const int32_t id = stage ? stage->id : 0;
    GameUIFightChange::ButtonClose();
    GameUIChoosePass::ButtonClose();
    ButtonClose();
    if (GameData::gameState == GameState::Battle) {
        if (GameUIBattleResult* result = GameUIBattleResult::instance()) result->ButtonClose();
        PlayerData* player = Player();
        std::shared_ptr<PassData> last = player && BattleManager::battleData ? player->GetPassData(BattleManager::battleData->levelID) : nullptr;
        // When the reply arrives during a battle, the next fight reuses it through GoFightAgain
        // only if both stages belong to the same chapter; otherwise it takes the ordinary start.
        if (stage && last && last->chapterID == stage->chapterID) {
            BattleManager::GoFightAgain(id, BattleType::Normal, dif, reply);
            return;
        }
    }
    BattleManager::GoFight(id, BattleType::Normal, dif, reply);
}

// ---- sweeps

void GameUIPassInfo::Sweep(int32_t times) {
    PlayerData* player = Player();
    if (!player || !stage) return;
    const PassData& s = *stage;
    SaveManager::AnalyticsDayEvent(times == 1 ? "sweep" : "tenEvenSweep");
    if (times == 10 && VipInt(player->vip, "sweepTen") == 0) {
        const Table* vips = XmlManager::GetTable(XmlType::vipTemplate);
        const int32_t rows = vips ? static_cast<int32_t>(vips->size()) : 0;
        // Looks upward for the nearest VIP level that grants ten sweeps, so the tip can name it:
        // at VIP 2, with the first 1 in row 5, the tip carries 5.
        for (int32_t level = player->vip + 1; level < rows - 1; ++level)
            if (VipInt(level, "sweepTen") == 1) {
                DevozazTools::ShowHead(-20113, false, {level});
                return;
            }
    }
    // Only a cleared difficulty can be swept. An uncleared stage has -1, which is below even
    // selection 0, so it is refused here.
    if (s.difficulty < GetDifficulty()) return Tip(-20083);
    if (s.curCount >= s.maxCount) return Tip(-10062);
    if (DevozazTools::GetRes(ResType::Physical) < s.physical) {
        Tip(-10011);
        GameUIPhysical::ButtonOpen(1);
        return;
    }
    if (SweepItems() < 1) return Tip(-20084);
    SendPackage p(CM_FIGHT_SWEEP);
    p.addInt(s.id);
    p.addByte(static_cast<uint8_t>(std::max(0, s.difficulty)));
    p.addByte(static_cast<uint8_t>(times));
    p.Send(SM_SWEEP, eng::Handler(&GameUIPassInfo::QuickFightResult), true);
}

void GameUIPassInfo::QuickFightResult(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_SWEEP, eng::Handler(&GameUIPassInfo::QuickFightResult));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    // A step is at least the three counts of an empty drop block.
    const int32_t n = rp->CheckCount(rp->getByte(), 3);
    std::vector<std::shared_ptr<RewardData>> rewards;
    for (int32_t i = 0; i < n; ++i) {
        auto r = std::make_shared<RewardData>();
        r->AnalysisNewDrop(*rp);
        rewards.push_back(std::move(r));
    }
    GameUIQuickFight::ButtonOpen(std::move(rewards), eng::Handler(&GameUIPassInfo::QuickFightBack), eng::Handler(&GameUIPassInfo::Refresh));
}

// Books a single sweep: one stamina cost, one entry and one sweep item. The entry is written
// through the shared stage, then copied by Sync for the result screen.
void GameUIPassInfo::QuickFightBack(const eng::Objs&) {
    if (!stage) return;
    DevozazTools::ChangeRes(ResType::Physical, -stage->physical, false);
    stage->curCount += 1;
    Sync(stage);
    DevozazTools::DeleteItemNumByTempID(TableRead::ConstantInt(SweepItemConstant), 1);
    QuestControl::SetQuest(QuestionFinishType::Pass, {stage->id, GetDifficulty()});
    QuestControl::SetQuest(QuestionFinishType::HeroQualityNumLv);
    QuestControl::SetQuest(QuestionFinishType::FightHero);
    // Lets listeners redraw after the item was removed, including this popup's own sweep count and
    // buttons.
    if (UIManager* m = UIManager::existing()) m->DoEvent(static_cast<int32_t>(UIManager::MessageInfo::UpdateRes));
}

// ---- buying a reset

void GameUIPassInfo::ButtonAdd() {
    PlayerData* player = Player();
    if (!player || !stage) return;
    const PassData& s = *stage;
    const int32_t allowed = VipInt(player->vip, s.isHero ? "heroDupCount" : "duplicateCount");
    // Resets are capped by VIP level, with separate columns for elite and normal stages. The price
    // is only quoted here; nothing is deducted until the reply to the confirmed request.
    if (s.restNum >= allowed) return Tip(-10122);
    GameUIMessageBox::ShowPayMoneyBox(DevozazTools::GetLanguage(-40118), DevozazTools::GetLanguage(-40119, {static_cast<int32_t>(player->vip), allowed}),
                                      ResType::Money, ResetPrice(s), &GameUIPassInfo::CallBack_ResetCount);
}

void GameUIPassInfo::CallBack_ResetCount(bool yes) {
    if (!yes || !stage) return;
    SendPackage p(CM_VIP_DUPLICATE_RESET);
    p.addInt(stage->id);
    p.Send(SM_ACK, eng::Handler(&GameUIPassInfo::Net30001_CallBack), true);
}

void GameUIPassInfo::Net30001_CallBack(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(SM_ACK, eng::Handler(&GameUIPassInfo::Net30001_CallBack));
    if (!stage) return;
    // Must come before restNum goes up, because ResetPrice reads it: the charge has to be the
    // price quoted in the box, not that of the next reset.
    DevozazTools::ChangeRes(ResType::Money, -ResetPrice(*stage), true);
    stage->curCount = 0;
    stage->restNum = static_cast<uint8_t>(stage->restNum + 1);
    Refresh();
}

// ---- the developer's stage list

void GameUIPassInfo::OpenStages() {
    GameUIPassInfo* w = instance();
    if (!w) {
        eng::Log::Error("stage popup: opened before it was made");
        return;
    }
    window::RootShowObject(w->gameObject(), true);
    Show(w->root, false);
    Show(w->list, true);
    // The buttons are built only while the list is empty, so opening it again reuses them instead
    // of adding duplicates. Each button captures its own copy of the stage id.
    if (w->list && w->list->ChildCount() == 0) {
        eng::ui::Node l(w->list.Get());
        if (const Table* stages = XmlManager::GetTable(XmlType::duplicateTemplate))
            for (const auto& [id, row] : *stages)
                l.Child(std::to_string(id)).Sprite("btn").Size(180, 50).Button([id = id]() { DevEnter(id); }).Child("Label").Label(std::to_string(id));
        if (auto* g = l.Get<eng::ui::Grid>()) g->Reposition();
    }
}

void GameUIPassInfo::DevEnter(int32_t id) {
    PlayerData* player = Player();
    std::shared_ptr<PassData> record = player ? player->GetPassData(id) : nullptr;
    // A stage the player has no record of gets a temporary one, held by the static stage alone and
    // not added to the player's data here.
    stage = record ? record : std::make_shared<PassData>(id, false);
    Sync(stage);
    Select(0);
    // The developer's entry skips the checks: any stage, in any state.
    if (player) GameUIFightChange::ButtonOpen(BattleType::Normal, player->unitNormal, &GameUIPassInfo::FightChange_CallBack, {std::any(*stage)});
}

} // namespace Devozaz
