/*
 * Runs the daily trial window from drawing to booking. Refresh reads the tables and the player's
 * counters into nowCost, haveCount and firstKey, and the cells it draws carry their difficulty
 * index in their names. A click passes that name to Play, which checks it and sends the run
 * through SendRun, directly for a sweep or after the formation window otherwise. Net22001_CallBack
 * then enters a battle, booked later by BattleEnd_Win, or hands a sweep to AutoNet22001_CallBack,
 * which books at once and may start the next run. Buying entries goes through RefreshCount,
 * PayCount and AddCount, which share needPay.
 */
#include "src/campaign/DailyTrialPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/app/UIBase.h"
#include "src/arena/DailyPanel.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/campaign/GameUIQuickFight.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/PlayerDataManager.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/VIPPanel.h"

namespace Devozaz {

namespace {

// These negative numbers are language ids, given to GetLanguage for window text or to ShowHead for
// short notices. A new text needs its own id here, not a literal string.
constexpr int32_t TextHint1 = -40124, TextHint2 = -40125, TextLevel = -40673, TextLowLevel = -10010,
                  TextNoEntries = -10138, TextNoStamina = -10011, TextNoPurchases = -10122, TextBuyTitle = -40674,
                  TextBuy = -40675, TextShortTitle = -20129, TextShort = -40884;
// Names the constant whose list holds the entry prices, ordered by how many purchases were already
// made today.
constexpr int32_t PricesConstant = 90;
// The stamina purchase window's stamina page.
constexpr int StaminaPage = 1;

PlayerData* Player() { return NetData::playerData.get(); }

// Accepts null, so callers can pass the result of FindChild or an unset Ref directly.
void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Does nothing when the object or its label is absent, so a cell built without one of its parts
// still draws the others.
void SetText(eng::GameObject* o, const std::string& text) {
    if (auto* l = o ? o->GetComponent<eng::ui::Label>() : nullptr) l->SetText(text);
}

void SetSprite(eng::GameObject* o, const std::string& name) {
    if (auto* s = o ? o->GetComponent<eng::ui::Sprite>() : nullptr) s->SetSpriteName(name);
}

// A kind that has no key yet counts as 0. Find does not add the key, unlike the operator[] used
// where the counters are written, so drawing leaves the player's maps as they were.
template <class V>
int32_t CountOf(const V& map, int32_t kind) {
    const auto* v = map.Find(kind);
    return v ? static_cast<int32_t>(*v) : 0;
}

// Turns a missing element into an empty string, because table lists can be shorter than the number
// of cells. The result is a copy and outlives the text that the views point into.
std::string Piece(const std::vector<std::string_view>& list, size_t i) {
    return i < list.size() ? std::string(list[i]) : std::string();
}

} // namespace

// ---- the window object

void DailyTrialPanel::Awake() {
    StaticWindow::Awake();
    window::HasUIBlack(gameObject(), true);
}

// Start hides the window once. Open sets the same flag first, so a window opened before its Start
// has run is not closed again by it.
void DailyTrialPanel::Start() {
    if (started) return;
    started = true;
    Close();
}

bool DailyTrialPanel::IsShow() {
    DailyTrialPanel* w = instance();
    return w && w->gameObject()->activeSelf();
}

// The kind is stored before Open, because Open calls Refresh, which draws whatever levelId holds
// at that moment.
void DailyTrialPanel::ButtonOpen(int32_t id) {
    if (DailyTrialPanel* w = instance()) {
        w->levelId = id;
        w->Open();
    } else {
        eng::Log::Error("no daily trial window: it cannot open");
    }
}

void DailyTrialPanel::ButtonOpen() {
    if (DailyTrialPanel* w = instance()) w->Open();
    else eng::Log::Error("no daily trial window: it cannot open");
}

void DailyTrialPanel::ButtonClose() {
    if (DailyTrialPanel* w = instance()) w->Close();
}

void DailyTrialPanel::Open() {
    started = true;
    window::RootShowObject(gameObject(), true);
    window::ReportOpened(gameObject());
    // An opening begins in manual mode, so a click on a cell leads to the formation window and not
    // straight to a sweep.
    isAuto = false;
    Refresh();
    DevozazToolsUi::PlayAnimator_Scale(gameObject());
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
}

void DailyTrialPanel::Close() {
    isAuto = false;
    window::RootShowObject(gameObject(), false);
}

// ---- drawing

std::vector<int32_t> DailyTrialPanel::Column(std::string_view name) const {
    std::vector<int32_t> out;
    auto v = XmlManager::GetValue(XmlType::baseEventDuplicateTemplate, levelId, name, true);
    if (!v) return out;
    // An element that is not a number becomes 0 and is not dropped, so index i means the same
    // difficulty in the limit, level and quality columns. For example "10@x@30" gives 10, 0, 30.
    for (std::string_view piece : TableRead::Split(*v, '@')) out.push_back(TableRead::TryInt(piece).value_or(0));
    return out;
}

DailyTrialPanel::Node DailyTrialPanel::PageAt(size_t p) {
    // Pages are made on demand and kept for later drawings, also of other kinds. The loop fills
    // the list up to p, so a page's name equals its index. An empty result means that the template
    // could not be made.
    while (pageList.size() <= p) {
        Node made = eng::Templates::Instantiate("DailyTrialPage", grid ? grid : Node(gameObject()->Self()));
        if (!made) return {};
        made->SetName(std::to_string(pageList.size()));
        pageList.push_back(made);
    }
    return pageList[p];
}

DailyTrialPanel::Node DailyTrialPanel::CellAt(size_t i, const Node& pageObject) {
    while (oneList.size() <= i) oneList.emplace_back();
    // A reference into the list, so the new cell is stored in its slot. The list must not grow
    // while it is in use. If making the cell fails, the slot stays empty and the next Refresh
    // tries again.
    Node& at = oneList[i];
    if (!at && pageObject) {
        eng::GameObject* cells = pageObject->FindChild("Grid");
        at = eng::Templates::Instantiate("DailyTrialCell", cells ? cells->Self() : pageObject);
        if (!at) return {};
        // The name is the index over all pages, not within one: the second cell of the second page
        // is 8 + 1 = "9". Both click handlers pass it on as the difficulty, so renaming a cell
        // would start another difficulty.
        const std::string name = std::to_string(i);
        at->SetName(name);
        // The callbacks hold a Ref and test it on each click, so they do nothing once the panel is
        // gone. They are set only when the cell is made, and read levelId through Play at click
        // time, so they stay right when the kind changes.
        eng::Ref<DailyTrialPanel> self(this);
        if (auto* b = at->GetComponent<eng::ui::Button>())
            b->onClick.Set(eng::ui::Callback([self, name] {
                if (DailyTrialPanel* w = self.Get()) w->Play(name);
            }));
        if (eng::GameObject* sweep = at->FindChild("saodan"))
            if (auto* b = sweep->GetComponent<eng::ui::Button>())
                b->onClick.Set(eng::ui::Callback([self, name] {
                    if (DailyTrialPanel* w = self.Get()) w->ClickAutoFight(name);
                }));
    }
    return at;
}

// Green needs the level, an entry left and enough stamina. It reads haveCount and nowCost, so
// Refresh must set both before it draws the cells. It only colours the text; Play makes the same
// checks again before a run.
std::string DailyTrialPanel::SetSaodanColor(int32_t level) const {
    PlayerData* p = Player();
    const bool green = p && p->level >= level && haveCount > 0 && DevozazTools::GetRes(ResType::Physical) >= nowCost;
    return green ? "[00FF00]" : "[808080]";
}

void DailyTrialPanel::Refresh() {
    PlayerData* p = Player();
    if (!p) return;
    const int32_t kind = levelId;
    // Selects the key under which the best cleared difficulty of this kind is saved. BattleEnd_Win
    // writes under the same key, so the two must agree. Any kind other than 1 and 2 uses the third
    // key.
    firstKey = kind == 1 ? FIRST_TYPE_1 : kind == 2 ? FIRST_TYPE_2 : FIRST_TYPE_3;
    if (msgLabel) msgLabel->SetText(kind == 1 ? DevozazTools::GetLanguage(TextHint1) : kind == 2 ? DevozazTools::GetLanguage(TextHint2) : "");
    auto typeRow = XmlManager::GetRow(XmlType::duplicateTypeTemplate, kind, true);
    if (titleLabel) titleLabel->SetText(DevozazTools::GetLanguage(TableRead::IntOr(typeRow, "name_i18n", 0)));
    // Entries left are the table's daily count minus the wins booked today: 5 allowed and 2 booked
    // give 3. Wins and sweeps then lower haveCount in step with dailyCount, so a later Refresh
    // arrives at the same number.
    haveCount = TableRead::IntOr(typeRow, "count", 0) - CountOf(p->dailyCount, kind);
    if (numLabel) numLabel->SetText((haveCount < 1 ? "[FF0000]" : "[00FF00]") + std::to_string(haveCount));
    auto row = XmlManager::GetRow(XmlType::baseEventDuplicateTemplate, kind, true);
    // Kept in a named string because Split returns views into it; splitting a temporary would
    // leave them dangling. The same holds for heads below.
    const std::string consume = TableRead::TextOr(row, "consume");
    // Only the first element is used, so all difficulties of a kind cost the same here: "6@6@8"
    // sets nowCost to 6.
    const std::string cost = Piece(TableRead::Split(consume, '@'), 0);
    if (payLabel) payLabel->SetText(cost);
    nowCost = TableRead::TryInt(cost).value_or(0);
    const std::vector<int32_t> limit = Column("limit"), level = Column("level"), quality = Column("quality");
    const std::string heads = TableRead::TextOr(row, "headImg");
    const std::vector<std::string_view> headImg = TableRead::Split(heads, '@');
    // Null until a first clear of this kind has been saved; the sweep test below handles that
    // case.
    const int32_t* best = UserDataManager::Instance().mPlayerDataManager->clientSaveInfo.Find(firstKey);
    const size_t n = limit.size();
    size_t pagesUsed = 0;
    // The limit column decides how many cells there are. With 10 limits the loop runs for start 0
    // and 8, giving two pages; cells 8 and 9 are filled and 10 to 15 are made but hidden.
    for (size_t start = 0; start < n; start += PageCells, ++pagesUsed) {
        Node pg = PageAt(start / PageCells);
        if (!pg) return;
        pg->SetActive(true);
        bool lit = false;
        for (size_t i = start; i < start + PageCells; ++i) {
            Node cell = CellAt(i, pg);
            if (!cell) continue;
            // The last page is walked to its full eight places, so cells left over from a kind
            // with more difficulties are hidden here.
            if (i >= n) {
                cell->SetActive(false);
                continue;
            }
            cell->SetActive(true);
            Show(cell->FindChild("effect"), false);
            SetSprite(cell->FindChild("icon"), Piece(headImg, i));
            const bool low = p->level < limit[i];
            SetText(cell->FindChild("lv"), (low ? "[FF0000]" : "[00FF00]") + DevozazTools::GetLanguage(TextLevel, {limit[i]}));
            const int32_t needed = i < level.size() ? level[i] : 0;
            // A sweep needs a saved clear at least as high as this cell's value in the level
            // column, and the player level too. With a best of 30, cells valued 10 to 30 show the
            // button and one valued 40 does not.
            const bool sweep = best && *best >= needed && !low;
            Show(cell->FindChild("saodan"), sweep);
            SetText(cell->FindChild("saodan/Label"), SetSaodanColor(limit[i]) + "Sweep");
            Show(cell->FindChild("MaskSpr"), low);
            // Marks the highest difficulty the player's level reaches. With limits 10, 20, 30 and
            // level 25, cell 1 matches because 20 <= 25 < 30. The last cell has no next limit, so
            // the size test must come first to keep limit[i + 1] in range, and lit stops a second
            // highlight on the same page.
            const bool qualifies = i + 1 == n || (limit[i] <= p->level && p->level < limit[i + 1]);
            if (qualifies && !lit) {
                Show(cell->FindChild("effect"), true);
                lit = true;
            }
            // The quality number completes the sprite name: quality 3 gives "zhuangbei03". A
            // missing quality counts as 0, which is also the sprite the template starts with.
            SetSprite(cell->FindChild("Back"), "zhuangbei0" + std::to_string(i < quality.size() ? quality[i] : 0));
        }
        // Laid out after the loop, when the shown and hidden state of the page's cells is settled.
        if (eng::GameObject* inner = pg->FindChild("Grid"))
            if (auto* g = inner->GetComponent<eng::ui::Grid>()) g->Reposition();
    }
    // Pages and cells are reused and never destroyed, so those beyond the current kind's need are
    // switched off. After two pages this starts at page 2 and cell 16.
    for (size_t k = pagesUsed; k < pageList.size(); ++k) Show(pageList[k].Get(), false);
    for (size_t k = pagesUsed * PageCells; k < oneList.size(); ++k) Show(oneList[k].Get(), false);
    if (grid)
        if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
    // Without a scroll view or bar the position counts as 0, the left end. The margins of 0.02
    // keep an arrow hidden when the bar stops just short of an end.
    const eng::ui::ScrollBar* bar = scroll ? scroll->horizontalScrollBar.Get() : nullptr;
    const float value = bar ? bar->value() : 0.0f;
    Show(buttonLeft.Get(), value > 0.02f);
    Show(buttonRight.Get(), pagesUsed >= 2 && value < 0.98f);
}

// ---- runs

std::string DailyTrialPanel::LevelName() const {
    // Built from the zero-based difficulty: kind 2, difficulty 4 gives "Trial_2_4". The begin and
    // completed events must use the same name, so levelId and nowLevel have to stay unchanged
    // during a run.
    return "Trial_" + std::to_string(levelId) + "_" + std::to_string(nowLevel);
}

void DailyTrialPanel::Play(const std::string& dif) {
    PlayerData* p = Player();
    if (!p) return;
    // Stored as a member because the request, the battle, the booking and PlayContinue all read it
    // after this call has returned.
    nowLevel = TableRead::TryInt(dif).value_or(0);
    if (levelId == 1) SaveManager::AnalyticsDayEvent("nullmagicDuplicate");
    else if (levelId == 2) SaveManager::AnalyticsDayEvent("physicsDuplicate");
    else if (levelId == 3) SaveManager::AnalyticsDayEvent("petDuplicate");
    const std::vector<int32_t> limit = Column("limit");
    // The range is tested before the cast index is used below. This also covers an empty column,
    // as when the table has no row for the kind.
    if (nowLevel < 0 || static_cast<size_t>(nowLevel) >= limit.size()) {
        eng::Log::Warning("daily trial " + std::to_string(levelId) + " has no difficulty " + dif);
        return;
    }
    if (p->level < limit[static_cast<size_t>(nowLevel)]) {
        DevozazTools::ShowHead(TextLowLevel, false);
        return;
    }
    if (haveCount < 1) {
        DevozazTools::ShowHead(TextNoEntries, false);
        return;
    }
    // Stamina comes last, since only this refusal opens a window to remedy it. Level and entries
    // have already passed, so buying stamina here would let the same run go ahead.
    if (DevozazTools::GetRes(ResType::Physical) < nowCost) {
        DevozazTools::ShowHead(TextNoStamina, false);
        GameUIPhysical::ButtonOpen(StaminaPage);
        return;
    }
    // A sweep skips the formation window and uses the player's stored normal formation.
    if (isAuto) {
        SendRun(p->unitNormal);
        return;
    }
    eng::Ref<DailyTrialPanel> self(this);
    GameUIFightChange::ButtonOpen(
        BattleType::Trial, p->unitNormal,
        [self](std::vector<int32_t>& newList, const eng::Objs& objs) {
            if (DailyTrialPanel* w = self.Get()) w->FightChange_CallBack(newList, objs);
        },
        {});
}

void DailyTrialPanel::ClickAutoFight(const std::string& dif) {
    isAuto = true;
    Play(dif);
}

// Goes through Play again, so a repeated run is checked against level, entries and stamina like
// the first one.
void DailyTrialPanel::PlayContinue() {
    if (DailyTrialPanel* w = instance()) w->Play(std::to_string(w->nowLevel));
}

void DailyTrialPanel::FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs&) {
    PlayerData* p = Player();
    if (!p) return;
    // Saves the chosen formation for later runs and sweeps. The stored list keeps its length:
    // surplus new entries are not saved, and slots without a new entry keep their old hero.
    for (size_t i = 0; i < newList.size() && i < p->unitNormal.size(); ++i) p->unitNormal[i] = newList[i];
    SendRun(newList);
}

// Sends the kind, the difficulty, the heroes and the pet, in that order. The difficulty is counted
// from 1 on the wire, so nowLevel 0 goes out as 1. No hero count is sent, so the number of ints
// follows from the length of unit.
void DailyTrialPanel::SendRun(const std::vector<int32_t>& unit) {
    PlayerData* p = Player();
    if (!p) return;
    SendPackage sp(CM_CHAPTER_REWARD);
    sp.addByte(static_cast<uint8_t>(levelId));
    sp.addByte(static_cast<uint8_t>(nowLevel + 1));
    for (int32_t hero : unit) sp.addInt(hero);
    sp.addInt(p->unitPetNormal);
    sp.Send(SM_CHAPTER_REWARD, eng::Handler(this, &DailyTrialPanel::Net22001_CallBack), true);
}

void DailyTrialPanel::Net22001_CallBack(const eng::Objs& objs) {
    eng::Analytics::LevelBegin(LevelName());
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    // Pairs with the handler that SendRun registers for each run. It is removed before the sweep
    // branch, which may send the next run from inside this call.
    net->RemoveEvent(SM_CHAPTER_REWARD, eng::Handler(this, &DailyTrialPanel::Net22001_CallBack));
    // One stamina is taken when the run starts and the rest when it is booked as won. With a cost
    // of 6 this takes 1, and the later change of 1 - 6 takes 5.
    DevozazTools::ChangeRes(ResType::Physical, -1, false);
    QuestControl::SetQuest(QuestionFinishType::EveryDuplicate, {levelId});
    const int32_t kind = levelId;
    // A run started from within a battle of the same kind, as with the result screen's continue,
    // restarts that battle. lastLv is set only when a battle is entered from elsewhere or for
    // another kind.
    if (GameData::gameState == GameState::Battle && kind == lastLv) {
        if (isAuto) {
            AutoNet22001_CallBack(objs);
            return;
        }
        // The windows over the old battle are closed before it is restarted. The reply is passed
        // on unread, so the battle manager parses it from where it stands.
        GameUIFightChange::ButtonClose();
        if (GameUIBattleResult* result = GameUIBattleResult::instance()) result->ButtonClose();
        DailyPanel::ButtonClose();
        Close();
        BattleManager::GoFightAgain(kind, BattleType::Trial, nowLevel, net->GetReceive());
        return;
    }
    if (isAuto) {
        AutoNet22001_CallBack(objs);
        return;
    }
    // Remembered before the battle starts, so that a following run of the same kind is recognised
    // as a repeat.
    lastLv = kind;
    GameUIFightChange::ButtonClose();
    BattleManager::GoFight(kind, BattleType::Trial, nowLevel, net->GetReceive());
}

// Books one sweep run without a battle, then decides whether to go on. Rewards are gathered in
// audoRewardList and shown together at the end.
void DailyTrialPanel::AutoNet22001_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    PlayerData* p = Player();
    if (!rp || !p) return;
    auto reward = std::make_shared<RewardData>();
    reward->AnalysisNewDrop(*rp);
    audoRewardList.push_back(std::move(reward));
    haveCount -= 1;
    // The rest of the cost after the single stamina taken by Net22001_CallBack. It must come
    // before the test below, which compares what is left with the price of another run.
    DevozazTools::ChangeRes(ResType::Physical, 1 - nowCost, false);
    p->dailyCount[levelId] = static_cast<uint8_t>(CountOf(p->dailyCount, levelId) + 1);
    QuestControl::SetQuest(QuestionFinishType::HeroQualityNumLv);
    QuestControl::SetQuest(QuestionFinishType::FightHero);
    eng::Analytics::LevelCompleted(LevelName());
    // Reports the swept run as won. No handler is given, so the next step does not wait for the
    // answer.
    SendPackage won(CM_FIGHT_RESULT);
    won.addByte(1);
    won.Send(NetData::SM_RIGHT, {}, true);
    // PlayContinue sends another run, whose reply comes back to this method, so the sweep loops
    // through the network. With 3 entries, 14 stamina and a cost of 6 it runs twice, leaving 8 and
    // then 2, and ends with two rewards.
    if (haveCount > 0 && DevozazTools::GetRes(ResType::Physical) >= nowCost) PlayContinue();
    else AutoFight();
}

void DailyTrialPanel::AutoFight() {
    // Sweep mode ends before the rewards are shown, so the next click on a cell opens the
    // formation window again. The list is moved out and cleared, so another sweep starts without
    // old rewards.
    isAuto = false;
    std::vector<std::shared_ptr<RewardData>> rewards = std::move(audoRewardList);
    audoRewardList.clear();
    GameUIQuickFight::ButtonOpen(std::move(rewards), {}, eng::Handler(this, &DailyTrialPanel::AutoRefresh));
}

void DailyTrialPanel::AutoRefresh(const eng::Objs&) {
    Refresh();
    DailyPanel::Refresh();
}

// Books a won battle: the entry, the rest of the stamina cost, the quests and the best clear. A
// battle entry is counted here and not at the start, so a run that is not won leaves dailyCount
// alone.
void DailyTrialPanel::BattleEnd_Win() {
    DailyTrialPanel* w = instance();
    PlayerData* p = Player();
    if (!w || !p) return;
    const int32_t kind = w->levelId;
    p->dailyCount[kind] = static_cast<uint8_t>(CountOf(p->dailyCount, kind) + 1);
    w->haveCount -= 1;
    DevozazTools::ChangeRes(ResType::Physical, 1 - w->nowCost, false);
    QuestControl::SetQuest(QuestionFinishType::HeroQualityNumLv);
    QuestControl::SetQuest(QuestionFinishType::FightHero);
    const std::vector<int32_t> level = w->Column("level");
    // The entry and stamina are already booked at this point; only the record of the best clear is
    // skipped for an index outside the column.
    if (w->nowLevel < 0 || static_cast<size_t>(w->nowLevel) >= level.size()) return;
    const int32_t cleared = level[static_cast<size_t>(w->nowLevel)];
    PlayerDataManager& data = *UserDataManager::Instance().mPlayerDataManager;
    const int32_t* best = data.clientSaveInfo.Find(w->firstKey);
    // The record only rises: after a clear worth 30, winning one worth 20 changes nothing. The
    // local map is updated along with ChangeClientValue, because Refresh reads it to decide which
    // sweep buttons to show.
    if (!best || *best < cleared) {
        data.clientSaveInfo[w->firstKey] = cleared;
        data.ChangeClientValue(w->firstKey, cleared);
    }
}

// ---- buying entries

void DailyTrialPanel::RefreshCount() {
    PlayerData* p = Player();
    if (!p) return;
    // Purchases made today are compared with the allowance in the VIP row. A missing row or an
    // unreadable value allows none, so the notice appears and no price is looked up.
    const int32_t made = CountOf(p->dailyResetCount, levelId);
    auto allowed = XmlManager::GetValue(XmlType::vipTemplate, p->vip, "everydayCount", true);
    const int32_t limit = allowed ? TableRead::TryInt(*allowed).value_or(0) : 0;
    if (made >= limit) {
        DevozazTools::ShowHead(TextNoPurchases, false);
        return;
    }
    const std::vector<int32_t> prices = TableRead::ConstantList(PricesConstant);
    // An empty list must be caught here, since prices.back() below needs at least one element.
    if (prices.empty()) {
        eng::Log::Warning("daily trial entries have no price list");
        return;
    }
    // A list shorter than the VIP allowance charges its last price for the later purchases.
    needPay = static_cast<size_t>(made) < prices.size() ? prices[static_cast<size_t>(made)] : prices.back();
    eng::Ref<DailyTrialPanel> self(this);
    // The text receives the purchases still open, counting this one: an allowance of 3 with 1 made
    // shows 2. The answer returns through a tested Ref, as the panel may be gone by then.
    GameUIMessageBox::ShowPayMoneyBox(DevozazTools::GetLanguage(TextBuyTitle), DevozazTools::GetLanguage(TextBuy, {limit - made}),
                                      ResType::Money, needPay, [self](bool yes) {
                                          if (DailyTrialPanel* w = self.Get()) w->PayCount(yes ? 1 : 0);
                                      });
}

void DailyTrialPanel::PayCount(int32_t b) {
    if (b != 1) return;
    const int32_t money = DevozazTools::GetRes(ResType::Money);
    // Money is checked only after the player agrees, and the text names the gap: a price of 100
    // with 70 held gives 30. Nothing is sent in that case.
    if (money < needPay) {
        eng::Ref<DailyTrialPanel> self(this);
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(TextShortTitle), DevozazTools::GetLanguage(TextShort, {needPay - money}),
                                       [self](bool yes) {
                                           if (DailyTrialPanel* w = self.Get()) w->BuyOpen(yes ? 1 : 0);
                                       });
        return;
    }
    SendPackage sp(CM_VIP_PROGROM_RESET);
    sp.addByte(static_cast<uint8_t>(levelId));
    sp.Send(NetData::SM_RIGHT, eng::Handler(this, &DailyTrialPanel::AddCount), true);
}

void DailyTrialPanel::BuyOpen(int32_t b) {
    if (b == 1) VIPPanel::ButtonOpen(false);
}

// Books the purchase after the server's answer. It charges needPay as RefreshCount set it, so that
// value must not change while the request is under way.
void DailyTrialPanel::AddCount(const eng::Objs&) {
    // SM_RIGHT also answers the fight result a sweep sends, so a handler left registered would
    // book a purchase for a reply that is not its own.
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(NetData::SM_RIGHT, eng::Handler(this, &DailyTrialPanel::AddCount));
    PlayerData* p = Player();
    if (!p) return;
    // A purchase starts the day's entries afresh and does not add to what is left: with 3 allowed
    // and 3 used, haveCount goes from 0 back to 3 in the Refresh below. Raising dailyResetCount
    // moves the next purchase on to the next price.
    p->dailyCount[levelId] = 0;
    p->dailyResetCount[levelId] = static_cast<uint8_t>(CountOf(p->dailyResetCount, levelId) + 1);
    DevozazTools::ChangeRes(ResType::Money, -needPay, true);
    Refresh();
    DailyPanel::RefreshDaily();
}

// ---- the template

void DailyTrialPanel::RegisterTemplate() {
    // Repeated calls are harmless, as the window template stands for all three. The page and cell
    // templates are used by name in PageAt and CellAt, and their child names are the ones Refresh
    // looks up.
    if (eng::Templates::Has(TemplateName)) return;
    eng::Templates::Register(TemplateName, &DailyTrialPanel::Build);
    eng::Templates::Register("DailyTrialPage", [](eng::GameObject& object) {
        eng::ui::Node r(&object);
        r.Widget(1000, 420);
        r.Child("Grid").Pos(-375, 100).Grid(250, 200, 4);
    });
    eng::Templates::Register("DailyTrialCell", [](eng::GameObject& object) {
        eng::ui::Node r(&object);
        r.Widget(220, 180).Button();
        // The highlight is a frame behind the cell, so that it never hides the cell's face.
        r.Child("effect").Sprite("effect_frame").Size(236, 196).Color(eng::Color{1, 0.85f, 0.3f, 1}).Active(false);
        r.Child("Back").Sprite("zhuangbei00").Size(220, 180);
        r.Child("icon").Pos(0, 20).Sprite("").Size(100, 100);
        r.Child("lv").Pos(0, -60).Label("", 20).Size(200, 28).Outline();
        eng::ui::Node sweep = r.Child("saodan").Pos(70, 60);
        sweep.Sprite("btn").Size(90, 36).Button().Child("Label").Label("Sweep", 18).Size(86, 30).Outline();
        r.Child("MaskSpr").Sprite("lock").Size(220, 180).Color(eng::Color{0, 0, 0, 0.5f}).Active(false);
    });
}

void DailyTrialPanel::Build(eng::GameObject& object) {
    using B = eng::ui::Node;
    B r(&object);
    r.Panel(22).Widget(1280, 720).Touchable();
    // Kept inactive while the component and its references are added, so Awake does not run on a
    // half-built window.
    object.SetActive(false);
    auto* w = r.Add<DailyTrialPanel>();
    r.Child("Back").Sprite("popup_back").Size(1100, 620);
    // Keeps the label of a freshly built node as a Ref, which Refresh tests before each use.
    auto label = [](B n) { return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>()); };
    w->titleLabel = label(r.Child("Title").Pos(0, 270).Label("", 28).Size(700, 40).Outline());
    r.Child("PayCaption").Pos(-420, -260).Label("Stamina", 20).Outline();
    w->payLabel = label(r.Child("Pay").Pos(-340, -260).Label("", 20).Outline());
    r.Child("NumCaption").Pos(-200, -260).Label("Entries", 20).Outline();
    w->numLabel = label(r.Child("Num").Pos(-130, -260).Label("", 20).Outline());
    w->msgLabel = label(r.Child("Msg").Pos(0, 225).Label("", 20).Size(900, 30).Outline());
    B view = r.Child("Scroll").Panel(23).Clip({0, 0}, {1000, 440});
    auto* sv = view.Add<eng::ui::ScrollView>();
    w->scroll = eng::Ref<eng::ui::ScrollView>(sv);
    B bar = r.Child("ScrollBar").Pos(0, -220).Sprite("bar_back").Size(1000, 8);
    auto* scrollBar = bar.Add<eng::ui::ScrollBar>();
    scrollBar->SetValue(0, false); // the view starts at its first page
    sv->horizontalScrollBar = eng::Ref<eng::ui::ScrollBar>(scrollBar);
    w->grid = view.Child("Grid").Grid(1000, 440, 0).ref();
    eng::Ref<DailyTrialPanel> self(w);
    // Wraps a member function as a click callback that holds a Ref and does nothing once the panel
    // is gone.
    auto press = [self](void (DailyTrialPanel::*m)()) {
        return eng::ui::Callback([self, m] {
            if (DailyTrialPanel* x = self.Get()) (x->*m)();
        });
    };
    auto button = [](B parent, const char* name, float x, float y, const char* text, eng::ui::Callback cb, int width) {
        B b = parent.Child(name);
        b.Pos(x, y).Sprite("btn").Size(width, 56).Button(std::move(cb)).Child("Label").Label(text).Size(width - 10, 40).Outline();
        return b;
    };
    w->buttonLeft = button(r, "ButtonLeft", -530, 0, "<", eng::ui::Callback(), 60).ref();
    w->buttonRight = button(r, "ButtonRight", 530, 0, ">", eng::ui::Callback(), 60).ref();
    button(r, "ButtonBuy", 80, -260, "Buy entries", press(&DailyTrialPanel::RefreshCount), 210);
    button(r, "ButtonClose", 510, 270, "X", eng::ui::Callback([] { DailyTrialPanel::ButtonClose(); }), 60);
    // Switching on lets Awake run now that everything is wired; switching off again hides the
    // window until Open.
    object.SetActive(true);
    object.SetActive(false);
}

} // namespace Devozaz
