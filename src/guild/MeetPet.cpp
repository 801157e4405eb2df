/*
 * Shows the guild's pet, feeds it and starts the fight against it. Open reads the limits and the
 * model name from the tables and asks for the pet info; the reply is read into a copy of the guild
 * record, which replaces the stored one only when it reads to the end, and UpdateView then draws
 * the feeding or the fight side from it. Feeding and fighting share one reply, told apart by
 * isFight, which is therefore set before the request goes out. A feed asks for the pet info again,
 * while a fight closes the hall and enters battle. Minute and second timers reopen the panel at
 * the start and end of a fight.
 */
#include "src/guild/MeetPet.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/app/AniManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/battle/BattleEnums.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/config/XmlType.h"
#include "src/data/FeatureRecords.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/guild/MeetManager.h"
#include "src/guild/MeetPetTaskReward.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// Bytes of the smallest damage entry (no fights) and of one feed ranking entry.
constexpr int32_t HurtBytes = 5;
// A feed entry is a player id of 4 bytes and a feed value of 2. A damage entry is an id and a
// count byte, 4 + 1 = 5, followed by 4 bytes per fight. Both have to follow the layout that Read
// consumes.
constexpr int32_t FeedBytes = 6;

// Null while there is no player record, so callers test it, and meetData too, before they use the
// guild.
PlayerData* Player() { return NetData::playerData.get(); }

// The pet panel of the hall, or null without a hall or a panel. The reply handlers go through it
// because an answer can arrive when there is nothing to draw on.
MeetPet* Panel() {
    RootMeetMain* hall = RootMeetMain::instance();
    return hall && hall->meetPet ? hall->meetPet.Get() : nullptr;
}

// A player who is not among the members is shown by number: an unknown id 1042 gives "1042".
std::string NameOf(const MeetData& meet, int32_t id) {
    const MeetPlayerItemData* m = meet.seachByPlayerId(id);
    return m ? m->playerName : std::to_string(id);
}

// The pet's id is also the key of its table row; id 0 means no pet and gives no row, so the
// readers fall back to their defaults.
std::optional<Row> PetRow(const MeetData& meet) {
    return meet.petId != 0 ? XmlManager::GetRow(XmlType::guildBossTemplate, meet.petId, false) : std::nullopt;
}

// Reads a pet info body into a copy of the guild record; a body that does not read changes
// nothing.
void Read(ReceiveParse& rp, MeetData& meet, int32_t& bossHpSum) {
    // With id 0 nothing more is taken from the body; the handler treats that case on its own.
    meet.petId = rp.getByte();
    if (meet.petId == 0) return;
    meet.petName = DevozazTools::GetLanguage(-41027, {meet.petId});
    meet.currentFeedValue = rp.getInt();
    meet.myFeedCount = rp.getByte();
    meet.myFightCount = rp.getByte();
    meet.isCanFight = rp.getByte() == 1;
    // The maximum comes from the table, not from the reply, and needs the petId read above.
    meet.maxFeedValue = TableRead::IntOr(PetRow(meet), "maxFeedCount", 0);
    if (meet.isCanFight) {
        meet.fightEndTime = rp.getLong();
        // The end time is in milliseconds and is measured against the server's clock. With 90500
        // ms left, petFightSubSecond becomes 90; the rest of a second is dropped.
        const int64_t leftMs = meet.fightEndTime - DevozazTools::ServerNow().time_since_epoch().count();
        meet.petFightSubSecond = static_cast<int32_t>(leftMs / 1000);
        meet.currentHP = rp.getInt();
        meet.allTopHurt = rp.getInt();
        meet.onceTopHurt = rp.getInt();
        // This list is replaced only while a fight is on. Otherwise the block is skipped and the
        // copy keeps the damage, hp and end time it was made with.
        meet.hurtPlayerList.assign(static_cast<size_t>(rp.CheckCount(rp.getByte(), HurtBytes)), MeetHurtVO{});
        for (MeetHurtVO& h : meet.hurtPlayerList) {
            h.playerId = rp.getInt();
            h.playerName = NameOf(meet, h.playerId);
            h.hurtList.resize(static_cast<size_t>(rp.CheckCount(rp.getByte(), 4)));
            for (int32_t& v : h.hurtList) v = rp.getInt();
            h.Init();
        }
    }
    // The feed ranking follows in the body whether or not a fight is on, so it has to stay outside
    // the block above.
    meet.petRankList.assign(static_cast<size_t>(rp.CheckCount(rp.getByte(), FeedBytes)), MeetRankItemVO{});
    for (MeetRankItemVO& r : meet.petRankList) {
        r.playerId = rp.getInt();
        r.playerName = NameOf(meet, r.playerId);
        r.feedValue = rp.getShort();
    }
    bossHpSum = rp.getInt();
    // Checked after the last field, so that a body that is too short is refused as a whole and the
    // caller drops the copy.
    if (rp.ReadPastBody()) throw FrameReadError("the reply runs past the body");
}

// Sorts a copy, highest damage first, by the sum or by the best single fight, and leaves the
// stored list in the order received. Equal values keep that order, so the panel's list and the
// player's own rank, both taken from here, agree.
std::vector<MeetHurtVO> SortedHurts(const MeetData& meet, bool allHurt) {
    std::vector<MeetHurtVO> list = meet.hurtPlayerList;
    std::stable_sort(list.begin(), list.end(), [allHurt](const MeetHurtVO& a, const MeetHurtVO& b) {
        return allHurt ? a.AllHurt > b.AllHurt : a.OneHurt > b.OneHurt;
    });
    return list;
}

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}

void Shown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

} // namespace

// ---- rankings

void MeetRankItem::Medal(int32_t rank) {
    // Ranks 1 to 3 have a picture of their own, "paimingdiban1" to "paimingdiban3". For later
    // ranks the icon is hidden, and it has to be switched on again here because rows are reused.
    if (!Icon) return;
    Icon->gameObject()->SetActive(rank <= 3);
    if (rank <= 3) Icon->SetSpriteName("paimingdiban" + std::to_string(rank));
}

void MeetRankItem::Fill(const MeetRankItemVO& data, int32_t rank) {
    SetText(Level, std::to_string(rank));
    SetText(PlayerName, data.playerName);
    SetText(FoodLabel, std::to_string(data.feedValue));
    const PlayerData* p = Player();
    if (Food && p && p->meetData) {
        // The icon is that of the food the current pet eats, found by two lookups: the pet's row
        // names the item and the item's row names the sprite. It is the same for the whole list.
        const int32_t food = TableRead::IntOr(PetRow(*p->meetData), "needItemId", 0);
        Food->SetSpriteName(TableRead::TextOr(XmlManager::GetRow(XmlType::itemTemplate, food, false), "icon"));
    }
    Medal(rank);
}

void MeetRankItem::FillFight(const MeetHurtVO& data, bool isAllHurt, int32_t rank) {
    SetText(Level, std::to_string(rank));
    SetText(PlayerName, data.playerName);
    if (Food) Food->SetSpriteName("beibao_diaoluo_icon");
    SetText(FoodLabel, std::to_string(isAllHurt ? data.AllHurt : data.OneHurt));
    Medal(rank);
}

// Returns the row at an index, cloning the sample when the grid has too few children. Callers ask
// for 0, 1, 2 and so on, so at most one row is missing at a time. A reused row may have been
// hidden by HideFrom and is switched on again.
MeetRankItem* MeetPetRank::Row(int32_t index) {
    if (!grid) return nullptr;
    eng::GameObject* row = index < grid->ChildCount() ? grid->GetChild(index) : DevozazToolsUi::cloneGameObject(item.Get(), grid.Get(), true).Get();
    if (!row) return nullptr;
    row->SetActive(true);
    return row->GetComponent<MeetRankItem>();
}

// Hides the rows left over from a longer list instead of destroying them. After 5 entries, a list
// of 3 hides the rows 3 and 4. The grid is laid out last, when it is settled which rows show.
void MeetPetRank::HideFrom(int32_t index) {
    for (int i = index; grid && i < grid->ChildCount(); ++i) grid->GetChild(i)->SetActive(false);
    if (grid)
        if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
}

// Draws the feed ranking in its stored order, which Net24020_CallBack has already sorted. Without
// a guild k stays 0 and the old rows are hidden.
void MeetPetRank::Show() {
    gameObject()->SetActive(true);
    const PlayerData* p = Player();
    int32_t k = 0;
    if (p && p->meetData)
        for (const MeetRankItemVO& r : p->meetData->petRankList) {
            // Rows count from 0 and ranks from 1. The counter moves on even when no row could be
            // made, so the ranks after it stay right.
            if (MeetRankItem* row = Row(k)) row->Fill(r, k + 1);
            ++k;
        }
    HideFrom(k);
}

void MeetPetRank::Hide() { gameObject()->SetActive(false); }

void MeetPetFightRank::Show(bool isAllHurt) {
    gameObject()->SetActive(true);
    const PlayerData* p = Player();
    int32_t k = 0;
    if (p && p->meetData)
        for (const MeetHurtVO& h : SortedHurts(*p->meetData, isAllHurt)) {
            if (MeetRankItem* row = Row(k)) row->FillFight(h, isAllHurt, k + 1);
            ++k;
        }
    HideFrom(k);
}

// ---- the pet info

void MeetPet::GetInfo(const eng::Handler& call) {
    // One callback is kept at a time: a new request replaces the one that is still waiting.
    CallBackGetInfo = call;
    SendPackage(SM_SEND_14020_PROTOCOL).Send(SM_REC_24020_PROTOCOL, eng::Handler(&MeetPet::Net24020_CallBack), true);
}

void MeetPet::Net24020_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_REC_24020_PROTOCOL, eng::Handler(&MeetPet::Net24020_CallBack));
    PlayerData* p = Player();
    if (!rp || !p || !p->meetData) return;
    // The copy starts from the stored record, so members and other fields that the pet reply
    // doesn't carry survive when it is moved back.
    MeetData read = *p->meetData;
    int32_t bossHpSum = UserDataManager::Instance().mGuildDataManager->bossHpSum;
    try {
        Read(*rp, read, bossHpSum);
    } catch (const FrameReadError& e) {
        // The stored call waits for the next reply that reads.
        eng::Log::Error("guild pet refused, nothing changed: " + std::string(e.what()));
        return;
    }
    MeetData& meet = *p->meetData;
    if (read.petId == 0) {
        // A guild whose pet is gone: no fight, no fights counted, no food wanted.
        meet.petId = 0;
        meet.isCanFight = false;
        meet.myFightCount = meet.myFeedCount = 0;
        meet.currentFeedValue = meet.maxFeedValue = 0;
    } else {
        // From here on the reply is known to have read completely. The record is replaced first,
        // because the steps below take the pet and its ranking from it.
        meet = std::move(read);
        UserDataManager::Instance().mGuildDataManager->bossHpSum = bossHpSum;
        MeetPetTaskReward::CheckTasks(meet.petId, bossHpSum);
        std::stable_sort(meet.petRankList.begin(), meet.petRankList.end(),
                         [](const MeetRankItemVO& a, const MeetRankItemVO& b) { return a.CompareTo(b) < 0; });
    }
    if (MeetPet* panel = Panel()) panel->UpdateView();
    // The callback is taken out before it runs. It can then call GetInfo with a new callback,
    // which clearing afterwards would wipe out.
    eng::Handler call = std::exchange(CallBackGetInfo, eng::Handler());
    call({});
    MeetPetTaskReward::Refresh();
    RootMeetMain::RefreshRed();
}

// Takes a share of 1 and writes two decimals: 0.25 gives "25.00%".
std::string MeetPet::Percent(float ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(ratio * 100.0f));
    return text;
}

// ---- the panel

void MeetPet::Open() {
    // Only a hidden panel is switched on and animated. The timers also call Open on a visible one,
    // which then just reloads its data.
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);
        MeetPetTaskReward::Refresh();
        if (p_ui) DevozazToolsUi::PlayAnimator_Position_UpDown(p_ui.Get());
    }
    SetText(fightTime, "");
    // Both limits are read before the request, since the reply's UpdateView writes them into the
    // counters.
    everyDay = TableRead::ConstantInt(EveryDayRow);
    everyEatCount = TableRead::ConstantInt(EveryEatRow);
    RootMeetMain* hall = RootMeetMain::instance();
    eng::GameObject* slot = hall && hall->Npc && hall->Npc->ChildCount() > PetSlot ? hall->Npc->GetChild(PetSlot) : nullptr;
    // The NPC's number is the name of the slot object. A missing slot or a name that is no number
    // gives 0.
    const int32_t npc = slot ? eng::ParseInt(slot->name()).value_or(0) : 0;
    curPrefab = TableRead::TextOr(XmlManager::GetRow(XmlType::NPCTemplate, npc, false), "prefab");
    if (!curPrefab.empty())
        if (DownloadManager* loader = DownloadManager::existing()) {
            // The load may end after the panel is gone or has switched to another model. The
            // callback therefore holds a Ref that it checks and its own copy of the name.
            eng::Ref<MeetPet> self(this);
            const std::string name = curPrefab;
            loader->AddDown(name, [self, name](const std::any&) {
                if (MeetPet* pet = self.Get()) pet->ModelReady(name);
            });
        }
    GetInfo({});
}

// Puts the loaded model on the avatar node. A load that ends after curPrefab has changed is
// ignored. The previous model is cleared first, so two loads of the same name still leave one
// model.
void MeetPet::ModelReady(const std::string& name) {
    if (name != curPrefab || !avatar) return;
    ClearAvatar();
    // A name without a template gets an empty object, which still carries the name and the load
    // reference.
    eng::Ref<eng::GameObject> model =
        eng::Templates::Has(name) ? eng::Templates::Instantiate(name, avatar) : eng::GameObject::Create(name, avatar);
    if (!model) return;
    if (DownloadManager* loader = DownloadManager::existing()) loader->AddRef(name);
    model->SetLayer(GameData::LAYER_UI);
    model->transform().SetLocalEulerAngles({0, 180, 0});
    model->transform().SetLocalScale({200, 200, 200});
    model->transform().SetLocalPosition({});
    model->SetActive(true);
    // ClearAvatar releases the load reference by the child's name, so the name has to be the one
    // given to AddRef.
    model->SetName(name);
    SetAnim();
}

void MeetPet::ClearAvatar() {
    DownloadManager* loader = DownloadManager::existing();
    while (avatar && avatar->ChildCount() > 0) {
        eng::GameObject* child = avatar->GetChild(0);
        if (loader) loader->RemoveRef(child->name());
        // Has to destroy at once: the loop runs until the child count is 0 and would not end if
        // the child stayed until later. The name is read before this, while the object still
        // exists.
        eng::Object::DestroyImmediate(child);
    }
}

// Called from ModelReady for a new model and from OnEnable for one that is already there.
void MeetPet::SetAnim() {
    for (int i = 0; avatar && i < avatar->ChildCount(); ++i)
        if (auto* ani = avatar->GetChild(i)->GetComponentInChildren<eng::Animator>()) {
            ani->SetLayerWeight(1, 1);
            if (AniManager* am = AniManager::instance()) am->DoAct(ani, Act::show);
        }
}

// Draws the stored record and asks the server for nothing, so it can be repeated. The feed value
// picks the side: below the maximum the food part shows, otherwise the fight part.
void MeetPet::UpdateView() {
    const PlayerData* p = Player();
    if (!p || !p->meetData) return;
    const MeetData& meet = *p->meetData;
    SetText(PetName, meet.petName);
    const std::string level = "[ffff00]Lv.[-]" + std::to_string(meet.petId);
    // A maximum of 0 goes to the fight side, since 0 < 0 is false, so the division below doesn't
    // meet a zero. With 30 of 120 the bar stands at 0.25 and the text reads "25.00%".
    if (meet.currentFeedValue < meet.maxFeedValue) {
        Shown(petFood, true);
        Shown(petFight, false);
        SetText(PetLevel, level);
        const float ratio = static_cast<float>(meet.currentFeedValue) / static_cast<float>(meet.maxFeedValue);
        SetText(Percent_, Percent(ratio));
        if (foodSlider) foodSlider->SetValue(ratio, false);
        SetText(WeiYangLabel, std::to_string(meet.myFeedCount) + "/" + std::to_string(everyEatCount));
        UpdateFoodIcon();
        if (petRank) petRank->Show();
        // Stays 0, and is shown as 0, when the player is not in the ranking.
        int32_t mine = 0;
        for (size_t i = 0; i < meet.petRankList.size() && mine == 0; ++i)
            if (meet.petRankList[i].playerName == p->name) mine = static_cast<int32_t>(i) + 1;
        SetText(MyRank, std::to_string(mine));
        return;
    }
    Shown(petFood, false);
    Shown(petFight, true);
    SetText(fightLevelLabel, level);
    float ratio = 1.0f;
    // The bar shows hp only during a fight. Before it the bar is full, the text is "100.00%" and
    // the countdown's place holds a notice in red.
    if (meet.isCanFight) {
        const int32_t maxHp = TableRead::IntOr(PetRow(meet), "maxHP", 0);
        // A "maxHP" of 0 shows 0.00 % rather than dividing by it.
        ratio = maxHp > 0 ? static_cast<float>(meet.currentHP) / static_cast<float>(maxHp) : 0.0f;
        SetText(FightPercent, Percent(ratio));
    } else {
        SetText(fightTime, "[FF0000]" + DevozazTools::GetLanguage(-40210) + "[-]");
        SetText(FightPercent, "100.00%");
    }
    if (fightSlider) fightSlider->SetValue(ratio, false);
    // Fights left out of the day's number: a limit of 3 with 1 fought reads "2/3".
    SetText(subTime, std::to_string(everyDay - meet.myFightCount) + "/" + std::to_string(everyDay));
    // A redraw goes back to the first tab, the total damage, whatever tab was on. The ranking is
    // then filled by the direct call below.
    if (fightTabsList.size() >= 2) {
        if (fightTabsList[0]) fightTabsList[0]->Set(true, false);
        if (fightTabsList[1]) fightTabsList[1]->Set(false, false);
    }
    OnFightRankHandle();
}

// Draws the food the pet wants and how much of it the player holds. No item held counts as 0 and
// takes the quality None.
void MeetPet::UpdateFoodIcon() {
    const PlayerData* p = Player();
    if (!p || !p->meetData) return;
    const int32_t food = TableRead::IntOr(PetRow(*p->meetData), "needItemId", 0);
    if (FoodIcon) FoodIcon->SetSpriteName(TableRead::TextOr(XmlManager::GetRow(XmlType::itemTemplate, food, false), "icon"));
    const std::shared_ptr<ItemData> held = p->GetItemByRid(food);
    const int32_t count = held ? held->num : 0;
    if (FoodQuaily) FoodQuaily->SetSpriteName(DevozazTools::GetQualitySpriteName(held ? held->quality : QualityType::None, 0));
    // The held number is green when it is enough for one feed and red otherwise. With a need of 1
    // and none held, a red 0 stands before a white 1.
    SetText(FoodCountLabel, std::string(!held || count < NeedItemCount ? "[ff0000]" : "[00ff00]") + std::to_string(count) +
                                "[-]/[ffffff]" + std::to_string(NeedItemCount) + "[-]");
}

// Fills the fight ranking for the tab that is on. Index 0 ranks by the sum of the damage, index 1
// by the best single fight; with no tab on it stays at 0.
void MeetPet::OnFightRankHandle() {
    int32_t index = 0;
    for (size_t i = 0; i < fightTabsList.size(); ++i)
        if (fightTabsList[i] && fightTabsList[i]->value()) {
            index = static_cast<int32_t>(i);
            break;
        }
    if (index > 1) return;
    const bool all = index == 0;
    if (PetFightRank) PetFightRank->Show(all);
    const PlayerData* p = Player();
    int32_t mine = 0;
    if (p && p->meetData) {
        const std::vector<MeetHurtVO> sorted = SortedHurts(*p->meetData, all);
        // Searched in the same order as the list shown, so the number matches the player's row. 0
        // means the player has not fought.
        for (size_t i = 0; i < sorted.size() && mine == 0; ++i)
            if (sorted[i].playerId == p->id) mine = static_cast<int32_t>(i) + 1;
    }
    SetText(MyFightRank, std::to_string(mine));
}

// ---- feeding and fighting

void MeetPet::OnFoodEat() {
    // Checks the food first and the day's feeds second, so a player short of both sees the message
    // about the food.
    const PlayerData* p = Player();
    if (!p || !p->meetData || p->meetData->petId == 0) return;
    const int32_t food = TableRead::IntOr(PetRow(*p->meetData), "needItemId", 0);
    const std::shared_ptr<ItemData> held = p->GetItemByRid(food);
    if (!held || held->num < NeedItemCount) {
        DevozazTools::ShowHead(-20076, false);
        return;
    }
    if (p->meetData->myFeedCount >= everyEatCount) {
        DevozazTools::ShowHead(-10132, false);
        return;
    }
    // Item and feed value are kept for the reply, which books them: the pet may have changed by
    // the time it arrives.
    curItemId = food;
    _onceFeed = TableRead::IntOr(PetRow(*p->meetData), "oneFeed", 0);
    // The reply handler is shared with the fight and has only this flag to go by, so it is set
    // before sending.
    isFight = false;
    SaveManager::AnalyticsDayEvent("guidPetEat");
    SendPackage(SM_SEND_14021_PROTOCOL).Send(SM_REC_24021_PROTOCOL, eng::Handler(&MeetPet::Net24021_CallBack), true);
}

// True from the start minute on. A row with 20:00 is 72000 seconds, or minute 1200, and passes
// from 20:00:00. A row that doesn't read as a clock time sets no limit.
bool MeetPet::FightStartPassed() {
    const std::string start = TableRead::TextOr(XmlManager::GetRow(XmlType::constantTemplate, FightStartRow, true), "value");
    const std::optional<int32_t> at = TimeManager::ClockSeconds(start);
    // Whole minutes: the row's own minute counts as passed.
    return !at || TimeManager::SecondOfDay(DevozazTools::ServerNow()) / 60 >= *at / 60;
}

void MeetPet::OnFightHandle() {
    PlayerData* p = Player();
    if (!p || !p->meetData) return;
    const MeetData& meet = *p->meetData;
    const std::string start = TableRead::TextOr(XmlManager::GetRow(XmlType::constantTemplate, FightStartRow, true), "value");
    // The limit is read from the table here rather than from everyDay, which is filled only by
    // Open. The fights are counted from the player's entry in the damage list.
    if (meet.GetHurtCount(p->id) >= TableRead::ConstantInt(EveryDayRow)) {
        DevozazTools::ShowHead(-10130, true);
        return;
    }
    if (!meet.isCanFight) {
        if (!FightStartPassed()) {
            DevozazTools::ShowHead(-40940, true, {start});
            return;
        }
        const int32_t maxFeed = TableRead::IntOr(PetRow(meet), "maxFeedCount", 0);
        if (meet.currentFeedValue >= maxFeed) {
            DevozazTools::ShowHead(-40939, true, {start});
            return;
        }
    }
    // Nothing is sent yet. The player first confirms a line-up, and the callback sends it.
    GameUIFightChange::ButtonOpen(BattleType::GuildBoss, p->unitNormal,
                                  [](std::vector<int32_t>& newList, const eng::Objs&) { FightChange_CallBack(newList); }, {});
}

// Sends the confirmed line-up, one id after the other with no count before them, and keeps it as
// the player's normal one.
void MeetPet::FightChange_CallBack(const std::vector<int32_t>& newList) {
    PlayerData* p = Player();
    if (!p) return;
    SendPackage pkg(SM_SEND_14022_PROTOCOL);
    for (size_t i = 0; i < newList.size(); ++i) {
        // Slots beyond the stored line-up are sent but not kept: with 6 chosen and 5 stored slots,
        // the sixth goes only into the package.
        if (i < p->unitNormal.size()) p->unitNormal[i] = newList[i];
        pkg.addInt(newList[i]);
    }
    isFight = true;
    pkg.Send(SM_REC_24021_PROTOCOL, eng::Handler(&MeetPet::Net24021_CallBack), true);
}

// Answers both a feed and a fight. The reward is parsed in full before the bag, the counters or
// the battle are touched, so a refused reply changes none of them.
void MeetPet::Net24021_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_REC_24021_PROTOCOL, eng::Handler(&MeetPet::Net24021_CallBack));
    PlayerData* p = Player();
    if (!rp || !p || !p->meetData) return;
    auto reward = std::make_shared<RewardData>();
    try {
        reward->AnalysisNewDrop(*rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error("guild pet result refused: " + std::string(e.what()));
        return;
    }
    reward->SaveBag(false);
    petReward = reward;
    MeetData& meet = *p->meetData;
    if (!isFight) {
        MeetPet* panel = Panel();
        const int32_t need = panel ? panel->NeedItemCount : 1;
        DevozazTools::DeleteItemNumByTempID(panel ? panel->curItemId : 0, need);
        meet.myFeedCount += 1;
        // The counters are moved on at once, by one feed and its value, and the GetInfo below then
        // replaces them with the server's numbers.
        meet.currentFeedValue += panel ? panel->_onceFeed : 0;
        if (panel) panel->curItemId = panel->_onceFeed = 0;
        DevozazTools::ShowHead(-20077, false);
        GetInfo({});
        return;
    }
    SaveManager::AnalyticsDayEvent("guidPetFight");
    // Set before the battle starts. Both ways in close the hall first and pass the pet's last
    // known hp, so the fight goes on from there and not from a full bar.
    MeetManager::PetFight = true;
    RootMeetMain* hall = RootMeetMain::instance();
    if (GameData::gameState == GameState::Battle) {
        // Reached when the next fight is started from within a battle, where the line-up window is
        // still open and the battle is repeated instead of entered anew.
        GameUIFightChange::ButtonClose();
        if (hall) hall->ButtonClose();
        BattleManager::GoFightAgain(meet.petId, BattleType::GuildBoss, meet.currentHP, nullptr);
    } else {
        if (hall) hall->ButtonClose();
        BattleManager::GoFight(meet.petId, BattleType::GuildBoss, meet.currentHP, nullptr);
    }
}

void MeetPet::ButtonHelp() { GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-40942), DevozazTools::GetLanguage(-40123), {}); }

void MeetPet::OpenReward() {
    gameObject()->SetActive(false);
    if (meetTaskReward) meetTaskReward->ButtonOpen();
}

// The box is marked when either of the two kinds of task reward is waiting.
void MeetPet::BoxRed() { Shown(boxRed, MeetPetTaskReward::hitRed || MeetPetTaskReward::killRed); }

// Ends a running battle before the panel goes and the hall comes back. The model is cleared last,
// which also releases its load reference.
void MeetPet::OnCloseHandle() {
    if (GameData::gameState == GameState::Battle) BattleManager::BattleEnd();
    gameObject()->SetActive(false);
    RootMeetMain::Back();
    ClearAvatar();
}

// ---- timers

void MeetPet::OnEnable() {
    // Runs when the panel is switched on. A model kept from before gets its animation set again
    // here, since ModelReady runs only after a load.
    SetAnim();
    if (TimeManager* clock = TimeManager::instance()) {
        clock->AddEvent(TimeManager::EVENT_TIMEFLOW_MINUTE, eng::Handler(this, &MeetPet::OnMinute));
        clock->AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(this, &MeetPet::OnSecond));
    }
    // The countdown runs to the fight's end.
    if (const PlayerData* p = Player(); p && p->meetData) curTicket = p->meetData->petFightSubSecond;
}

// Removes the same two handlers that OnEnable adds, with the same object and methods. Without it
// they would pile up with each showing and a second would be counted more than once.
void MeetPet::OnDisable() {
    if (TimeManager* clock = TimeManager::existing()) {
        clock->RemoveEvent(TimeManager::EVENT_TIMEFLOW_MINUTE, eng::Handler(this, &MeetPet::OnMinute));
        clock->RemoveEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(this, &MeetPet::OnSecond));
    }
}

// Opens the panel in the very minute the fights start. The comparison is for equality, unlike in
// FightStartPassed, so the later minutes don't open it again.
void MeetPet::OnMinute(const eng::Objs&) {
    const std::string start = TableRead::TextOr(XmlManager::GetRow(XmlType::constantTemplate, FightStartRow, true), "value");
    const std::optional<int32_t> at = TimeManager::ClockSeconds(start);
    if (at && TimeManager::SecondOfDay(DevozazTools::ServerNow()) / 60 == *at / 60) Open();
}

// Counts one second down and acts on the value before the step. From 2 it shows one second left;
// from 1 it shows zero and reloads the panel. Below that the counter runs on into negative numbers
// and nothing is written, so the end is handled once.
void MeetPet::OnSecond(const eng::Objs&) {
    const int32_t before = curTicket--;
    if (before > 1) {
        SetText(fightTime, ValueTool::GetFormatTimeBig(curTicket));
    } else if (before == 1) {
        SetText(fightTime, "00:00:00");
        if (gameObject()->activeInHierarchy()) Open();
    }
}

} // namespace Devozaz
