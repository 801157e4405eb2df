// The ranked page of the top arena: points, challenges and their price, the milestones with their
// two bars, the defence and the opponents; a challenge with its replay and fixed drop, a bought
// challenge, a claimed milestone and the defence line-up.
#include "src/arena/TopArenaPanel.h"

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ProgressBar.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/arena/ArenaCells.h"
#include "src/arena/DailyPanel.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/config/ValueToolAttributes.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Head.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/VIPPanel.h"
#include "src/social/GameUIFriendInfo.h"

namespace Devozaz {
namespace {

using arena_cells::SetText;
using arena_cells::Show;

constexpr int32_t TextUnranked = -41051, TextLast = -41044, TextShortTitle = -20129, TextShort = -40884,
                  TextBuy = -41053, TextBetsOpen = -41163;
// Must not exceed the number of heads built under "Guard".
constexpr int32_t GuardCells = 5;

// May be null before the player's data exists, so callers test it.
PlayerData* Player() { return NetData::playerData.get(); }

// The number of milestones points v has reached, and the last reached in table order.
int32_t Reached(const std::vector<int32_t>& t, int32_t v, int32_t& last) {
    int32_t reached = 0;
    last = -1;
    // The loop does not stop at the first threshold missed. With {100, 200, 300}, v = 250 gives 2
    // and last = 1, while v = 50 gives 0 and last = -1.
    for (size_t k = 0; k < t.size(); ++k)
        if (v >= t[k]) {
            ++reached;
            last = static_cast<int32_t>(k);
        }
    return reached;
}

// A hero not known yet (the avatar before the hero list came) leaves the head empty.
void Head(eng::GameObject* page, std::string_view path, std::shared_ptr<HeroData> hero) {
    auto* head = arena_cells::Get<One_Head>(page, path);
    if (!head) return;
    if (hero) head->InitHeroData(std::move(hero));
    else head->Clear();
}

} // namespace

// The table row is flat, four values to a milestone, with the threshold first. An incomplete group
// at the end is dropped: ten values give two thresholds, row[0] and row[4].
std::vector<int32_t> TopArenaPanel::Thresholds() {
    const std::vector<int32_t> row = TableRead::ConstantList(MilestoneRow);
    std::vector<int32_t> t;
    for (size_t k = 0; k + 3 < row.size(); k += 4) t.push_back(row[k]);
    return t;
}

// Gives each milestone an equal share of the bar, however far apart the thresholds are, and fills
// the current share in proportion. With {100, 300, 600} and v = 200, one is reached and half the
// way to the next is done, so the result is 1/3 + 0.5/3 = 0.5. At 600 or more it is 1. The
// thresholds must ascend for this to hold.
float TopArenaPanel::BarFill(int32_t v) {
    const std::vector<int32_t> t = Thresholds();
    if (t.empty()) return 0;
    const float g = static_cast<float>(t.size());
    int32_t j = -1;
    const int32_t reached = Reached(t, v, j);
    float part = 0;
    // Below the first milestone the share is measured from zero, as there is no earlier threshold
    // to subtract. The tests for a zero first threshold and for two equal neighbours keep the
    // divisions from dividing by zero.
    if (reached == 0)
        part = t[0] != 0 ? static_cast<float>(v) / static_cast<float>(t[0]) : 0.0f;
    else if (j != static_cast<int32_t>(t.size()) - 1 && t[j + 1] != t[j])
        part = static_cast<float>(v - t[j]) / static_cast<float>(t[j + 1] - t[j]);
    return static_cast<float>(reached) / g + part / g;
}

// Picks the drop id of the points band, from the third value of a group for a win and the fourth
// for a loss. An empty row gives 0, which the caller takes as no drop.
int32_t TopArenaPanel::ChallengeDrop(int32_t points, bool win) {
    const std::vector<int32_t> row = TableRead::ConstantList(MilestoneRow);
    int32_t drop = 0;
    for (size_t k = 0; k + 3 < row.size(); k += 4) {
        // Assigned before the test, so the band used is the first whose threshold lies above the
        // points, and the last group serves everything beyond. With thresholds 0, 100 and 200, 50
        // points take the second group, exactly 100 take the third, and so do 250.
        drop = row[k + (win ? 2 : 3)];
        if (row[k] > points) break;
    }
    return drop;
}

// ---- showing the ranked body

void TopArenaPanel::ShowRanked(int32_t lastCount, int32_t rank) {
    // Only the rank and the last count arrive as arguments. The points, the challenges left, the
    // purchases made and the opponents are read from the panel's fields, which must be up to date
    // before this call.
    eng::GameObject* page = Page("0");
    if (!page) return;
    page->SetActive(true);
    Show(gameObject(), "1", false);
    SetText(page, "Rank", rank == 0 ? DevozazTools::GetLanguage(TextUnranked) : std::to_string(rank));
    SetText(page, "Num", std::to_string(nowNum));
    SetText(page, "Last", DevozazTools::GetLanguage(TextLast, {lastCount}));
    if (PlayerData* p = Player()) Head(page, "My", p->heroData);
    // The first entry of the price row is the number shown after the slash, not a price; the
    // prices follow it.
    const std::vector<int32_t> prices = TableRead::ConstantList(PriceRow);
    SetText(page, "Change", std::to_string(fightNum) + "/" + (prices.empty() ? "0" : std::to_string(prices[0])));
    Show(page, "Add", fightNum == 0);
    const int32_t n = static_cast<int32_t>(prices.size());
    // The price rises with the purchases made and then stays at the last one. With {5, 20, 40,
    // 60}, refreshNum 0 costs 20, 1 costs 40, and 2 or more costs 60. BuyChange and SureBuy both
    // use the value stored here.
    refreshCost = n == 0 ? 0 : refreshNum < n - 1 ? prices[static_cast<size_t>(refreshNum + 1)] : prices.back();
    RefreshMilestones();
    RefreshGuard();
    RefreshOpponents();
    if (auto* array = arena_cells::Get<eng::ui::Button>(gameObject(), "Down/Array")) array->SetIsEnabled(true);
}

void TopArenaPanel::RefreshMilestones() {
    eng::GameObject* reward = Page("0/Reward");
    if (!reward) return;
    const std::vector<int32_t> t = Thresholds();
    const std::vector<int32_t> row = TableRead::ConstantList(MilestoneRow);
    maxRewardIndex = 0;
    // Runs over the cells and not the table, so cells beyond the last threshold are switched off.
    for (int32_t k = 0;; ++k) {
        eng::GameObject* cell = reward->FindChild(std::to_string(k));
        if (!cell) break;
        const bool used = k < static_cast<int32_t>(t.size());
        cell->SetActive(used);
        if (!used) continue;
        const int32_t threshold = t[static_cast<size_t>(k)];
        // nowRewardGetIndex is the last claimed position, and the marks go by the highest points,
        // so a later loss does not lock a milestone again. With thresholds {100, 200, 300, 400},
        // maxNum 350 and index 1, cells 0 and 1 are checked, 2 shows the dot and 3 the lock.
        Show(cell, "none", nowRewardGetIndex >= k);
        Show(cell, "have", maxNum >= threshold && nowRewardGetIndex < k);
        Show(cell, "lock", maxNum < threshold);
        SetText(cell, "Label", std::to_string(row[static_cast<size_t>(4 * k)]));
    }
    // Counted over the table, so milestones without a cell are included.
    for (int32_t threshold : t) maxRewardIndex += maxNum >= threshold ? 1 : 0;
    if (auto* bar = arena_cells::Get<eng::ui::ProgressBar>(reward, "Value")) bar->SetValue(BarFill(nowNum), false);
    if (auto* bar = arena_cells::Get<eng::ui::ProgressBar>(reward, "Value2")) bar->SetValue(BarFill(maxNum), false);
}

void TopArenaPanel::RefreshOpponents() {
    eng::GameObject* defyer = Page("0/Defyer");
    if (!defyer) return;
    for (int32_t i = 0; i < defyer->ChildCount(); ++i) {
        eng::GameObject* cell = defyer->GetChild(i);
        // Opponents beyond the built cells are not shown, and cells beyond the list are hidden.
        // The entries of fighters must not be null, as they are dereferenced directly.
        const bool used = i < static_cast<int32_t>(fighters.size());
        cell->SetActive(used);
        if (!used) continue;
        const ShowData& f = *fighters[static_cast<size_t>(i)];
        if (auto* head = arena_cells::Get<One_Head>(cell, "Head")) {
            if (f.rid() != 0) head->InitHeroData(std::make_shared<HeroData>(f.rid(), f.level, f.star, 0, f.wake));
            else head->Clear();
        }
        SetText(cell, "Label", f.name + " [FFD000]S." + std::to_string(f.serverID));
        SetText(cell, "Power", std::to_string(f.allPower));
    }
}

void TopArenaPanel::RefreshGuard() {
    PlayerData* p = Player();
    eng::GameObject* page = Page("0");
    if (!p || !page) return;
    const std::shared_ptr<PetData> pet = p->GetPet(p->unitPetTopArena1);
    // The power covers the whole line-up, including the player's own avatar, which the heads below
    // leave out. The pet may be missing, in which case a null pointer is passed.
    SetText(page, "Power", std::to_string(ValueToolAttr::GetAllPower(p->unitTopArena1, pet.get())));
    int32_t filled = 0;
    for (int32_t id : p->unitTopArena1) {
        // Empty places, the avatar and unknown heroes take no cell, because filled grows only for
        // a hero that is drawn. A line-up of {0, avatar, 7, 9} puts 7 in "Guard/0" and 9 in
        // "Guard/1", and the last loop hides the other three.
        if (id == 0 || id == p->rid() || filled >= GuardCells || !p->GetHero(id)) continue;
        const std::string cell = "Guard/" + std::to_string(filled++);
        Show(page, cell, true);
        Head(page, cell, p->GetHero(id));
    }
    for (; filled < GuardCells; ++filled) Show(page, "Guard/" + std::to_string(filled), false);
}

// ---- a challenge

void TopArenaPanel::FightPlayer(const std::string& n) {
    PlayerData* p = Player();
    if (nowState != 1 || !p) return;
    // With no challenge left, the press turns into an offer to buy one and no line-up is opened.
    if (fightNum == 0) {
        BuyChange();
        return;
    }
    // Kept in a field because the request is sent only after the line-up is confirmed, in
    // FightChange_CallBack. Text that is not a number counts as opponent 0.
    saveFighterIndex = static_cast<uint8_t>(TableRead::TryInt(n).value_or(0));
    eng::Ref<TopArenaPanel> self(this);
    // The line-up window can outlive this panel, hence the ref tested in the callback.
    GameUIFightChange::ButtonOpen(BattleType::TopArena, p->unitNormal, [self](std::vector<int32_t>& list, const eng::Objs& objs) {
        if (self) self->FightChange_CallBack(list, objs);
    }, {});
}

void TopArenaPanel::FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs&) {
    PlayerData* p = Player();
    if (!p) return;
    // Copies only as far as both lists reach, so the stored line-up keeps its length. The player's
    // normal line-up is changed here, before the server answers.
    for (size_t i = 0; i < newList.size() && i < p->unitNormal.size(); ++i) p->unitNormal[i] = newList[i];
    SendPackage sp(CM_RANKGAME_BATTLE);
    // The order of the fields is the message format: the heroes, the pet, then the opponent's
    // index as one byte.
    for (int32_t hero : p->unitNormal) sp.addInt(hero);
    sp.addInt(p->unitPetNormal);
    sp.addByte(saveFighterIndex);
    sp.Send(BattleManager::SM_BATTLE_INFO, eng::Handler(this, &TopArenaPanel::Net22104_CallBack), true);
}

void TopArenaPanel::Net22104_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(BattleManager::SM_BATTLE_INFO, eng::Handler(this, &TopArenaPanel::Net22104_CallBack));
    if (!rp) return;
    // The value is not used, but it must be read so that the next byte is the result.
    rp->getInt(); // the battle id
    const bool win = rp->getByte() == 1;
    // Taken from the points held before the fight, so it must come before anything that refreshes
    // nowNum.
    const int32_t drop = ChallengeDrop(nowNum, win);
    // Remembered so that the code below can tell whether a new battle really replaced the old one.
    const std::shared_ptr<BattleData> before = BattleManager::battleData;
    if (GameData::gameState == GameState::Battle) {
        if (GameUIBattleResult* result = GameUIBattleResult::instance()) result->ButtonClose();
        // After a top arena battle the replay restarts in the loaded scene, reading this reply.
        if (before && before->battleType == BattleType::TopArena) BattleManager::GoFightAgain(0, BattleType::TopArena, 1, nullptr);
        else BattleManager::GoFight(0, BattleType::TopArena, 0, nullptr);
    } else {
        DailyPanel::ButtonClose();
        BattleManager::GoFight(0, BattleType::TopArena, 0, nullptr);
    }
    // Created even when there is no drop, so the battle receives an empty reward and not a null
    // one.
    auto reward = std::make_shared<RewardData>();
    if (drop != 0) reward->AnalysisDrop(drop);
    // A record the battle refused started nothing: the drop is stored all the same, as the server
    // counted the fight.
    if (BattleManager::battleData && BattleManager::battleData != before) BattleManager::battleData->rewardData = reward;
    reward->SaveBag(false);
    GameUIFightChange::ButtonClose();
    ButtonClose();
}

// ---- buying a challenge

void TopArenaPanel::BuyChange() {
    const int32_t money = DevozazTools::GetRes(ResType::Money);
    eng::Ref<TopArenaPanel> self(this);
    // Too little money leads to the VIP panel instead of the purchase, and the text names the gap:
    // 30 held against a cost of 50 reports 20. refreshCost is the price that ShowRanked worked
    // out.
    if (money < refreshCost) {
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(TextShortTitle), DevozazTools::GetLanguage(TextShort, {refreshCost - money}),
                                       [self](bool yes) {
                                           if (self) self->BuyOpen(yes);
                                       });
        return;
    }
    GameUIMessageBox::ShowPayMoneyBox(DevozazTools::GetLanguage(TextShortTitle), DevozazTools::GetLanguage(TextBuy), ResType::Money,
                                      refreshCost, [self](bool yes) {
                                          if (self) self->BuyCallBack(yes);
                                      });
}

void TopArenaPanel::BuyOpen(bool yes) {
    if (yes) VIPPanel::ButtonOpen(false);
}

void TopArenaPanel::BuyCallBack(bool yes) {
    if (!yes) return;
    SendPackage(CM_RANKGAME_ADD_COUNT).Send(NetData::SM_RIGHT, eng::Handler(this, &TopArenaPanel::SureBuy), true);
}

void TopArenaPanel::SureBuy(const eng::Objs&) {
    NetWorkManager::ReplyTo(NetData::SM_RIGHT, eng::Handler(this, &TopArenaPanel::SureBuy));
    // Runs on the server's reply, not on the press. The cost is taken off before new data is
    // requested, while refreshCost still holds the price the player agreed to.
    DevozazTools::ChangeRes(ResType::Money, -refreshCost, false);
    AskInfo(1);
}

// ---- a milestone

void TopArenaPanel::OpenReward(const std::string&) {
    // The button's number is ignored and the request carries none, so each box sends the same
    // message. What was won is read from the reply in GetAward.
    SendPackage(CM_RANKGAME_RECEIVE_REWARD).Send(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &TopArenaPanel::GetAward), true);
}

void TopArenaPanel::GetAward(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &TopArenaPanel::GetAward));
    if (!rp) return;
    ItemControl::NetGetItem(*rp, {});
    AskInfo(1);
}

void TopArenaPanel::LookFighter(const std::string& n) {
    // Text that is no number or lies outside the list is ignored here, whereas FightPlayer falls
    // back to 0.
    const std::optional<int32_t> i = TableRead::TryInt(n);
    if (!i || *i < 0 || *i >= static_cast<int32_t>(fighters.size())) return;
    GameUIFriendInfo::ButtonOpen(fighters[static_cast<size_t>(*i)]);
}

// ---- the defence

void TopArenaPanel::OpenArray() {
    PlayerData* p = Player();
    if (!p) return;
    // The line-up can be changed only in state 1. Otherwise weedState 2 gives just a notice, and
    // the remaining case opens the window under another battle type with no callback, so
    // ChangeArray is not reached.
    if (nowState == 1) {
        eng::Ref<TopArenaPanel> self(this);
        GameUIFightChange::ButtonOpen(BattleType::TopArenaDefault, p->unitTopArena1, [self](std::vector<int32_t>& list, const eng::Objs& objs) {
            if (self) self->ChangeArray(list, objs);
        }, {});
    } else if (weedState == 2) {
        DevozazTools::ShowHead(TextBetsOpen, false);
    } else {
        GameUIFightChange::ButtonOpen(BattleType::TopArenaDefaultComplete, p->unitTopArena1, nullptr, {});
    }
}

void TopArenaPanel::ChangeArray(std::vector<int32_t>& newList, const eng::Objs&) {
    PlayerData* p = Player();
    if (!p) return;
    for (size_t i = 0; i < newList.size() && i < p->unitTopArena1.size(); ++i) p->unitTopArena1[i] = newList[i];
    // Heroes come before the pet, as in the challenge message, but the byte leads here instead of
    // closing it.
    SendPackage sp(GameUIFightChange::CM_FIGHT_HERO);
    sp.addByte(3);
    for (int32_t hero : p->unitTopArena1) sp.addInt(hero);
    sp.addInt(p->unitPetTopArena1);
    sp.Send(NetData::SM_RIGHT, eng::Handler(this, &TopArenaPanel::SureChange), true);
}

void TopArenaPanel::SureChange(const eng::Objs&) {
    NetWorkManager::ReplyTo(NetData::SM_RIGHT, eng::Handler(this, &TopArenaPanel::SureChange));
    // The window closes and the guard is redrawn only once the server has answered; RefreshGuard
    // then reads the line-up that ChangeArray already stored.
    GameUIFightChange::ButtonClose();
    RefreshGuard();
}

} // namespace Devozaz
