// The relic window's plunder view (rivals who own a fragment the player lacks, one battle replayed
// or an automatic series in the sweep window) and its record view.
#include "src/arena/HolyPanel.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/arena/ArenaCells.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/campaign/GameUIQuickFight.h"
#include "src/campaign/QuestControl.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/RewardData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

using arena_cells::SetText;
using arena_cells::Show;

// Same names as in HolyPanelBuild.cpp, where RegisterTemplate ties them to their builders; Rows
// can add rows only under a registered name.
constexpr const char* RivalRowTemplate = "HolyRivalRow";
constexpr const char* RecordRowTemplate = "HolyRecordRow";
// Bytes of the smallest rival (empty name, no hero), of one hero; of the smallest battle (its
// id and three empty drop counts); of the smallest record.
constexpr int32_t RivalBytes = 4 + 2 + 1 + 4 + 4 + 1, RivalHeroBytes = 4 + 1 + 1 + 1, BattleBytes = 4 + 3,
                  RecordBytes = 4 + 1 + 2 + 1 + 1 + 1 + 4 + 8;
constexpr int32_t TextEnergy = -10016, TextNoRecords = -40615, TextWon = -40616, TextLost = -40617;
constexpr int32_t SeriesFailed = 20164;
// Has to equal the number of head slots that BuildRivalRow makes, "0" to "5"; slot 0 is the
// avatar's, which leaves five for the other heroes.
constexpr int32_t HeadSlots = 6;

// One entry of the record reply. The members are not in wire order; RefreshRecord's reads set that
// order.
struct Record {
    int32_t fragment = 0, level = 0, hero = 0;
    bool won = false;
    std::string name;
    uint8_t star = 0, wake = 0;
    int64_t time = 0;
};

// The grid holds at least n rows copied from tmpl; rows from n on are hidden.
void Rows(eng::GameObject* grid, const char* tmpl, int32_t n) {
    if (!grid) return;
    // A failed copy ends the loop, which would otherwise never finish. The grid may then hold
    // fewer than n rows, which is why the callers also check ChildCount while filling.
    while (grid->ChildCount() < n)
        if (!eng::Templates::Instantiate(tmpl, eng::Ref<eng::GameObject>(grid))) break;
    // Surplus rows are kept for reuse: after eight entries, a list of three leaves rows 3 to 7
    // hidden. Renaming to the index also wipes a rival id left from the last filling, so FillRival
    // has to run after this.
    for (int32_t i = 0; i < grid->ChildCount(); ++i) {
        grid->GetChild(i)->SetActive(i < n);
        grid->GetChild(i)->SetName(std::to_string(i));
    }
}

// Reads the whole list into new objects and touches no view, so a read error leaves the window
// alone. Values go into locals first because the order of the reads is the wire order, while the
// order in which function arguments are evaluated is not fixed.
std::vector<std::shared_ptr<ShowData>> ReadRivals(ReceiveParse& rp) {
    std::vector<std::shared_ptr<ShowData>> out;
    // The count is checked against the smallest possible rival, 16 bytes: a count of 10 claims at
    // least 160 bytes. The hero count below is checked the same way with 7 bytes each.
    const int32_t n = rp.CheckCount(rp.getByte(), RivalBytes);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = rp.getInt();
        std::string name = rp.getString();
        const int32_t level = rp.getByte();
        const int32_t rid = rp.getInt();
        const int32_t power = rp.getInt();
        const int32_t k = rp.CheckCount(rp.getByte(), RivalHeroBytes);
        std::vector<std::shared_ptr<HeroData>> unit;
        uint8_t wake = 0;
        for (int32_t h = 0; h < k; ++h) {
            const int32_t hero = rp.getInt();
            const uint8_t lv = rp.getByte(), star = rp.getByte(), w = rp.getByte();
            // The rival's own picture needs the awakening of the hero it shows; it stays 0 when
            // that hero is not in the unit.
            if (hero == rid) wake = w;
            unit.push_back(std::make_shared<HeroData>(hero, lv, star, 0, w));
        }
        auto rival = std::make_shared<ShowData>(id, rid, level, 0, std::move(name), 1, wake, nullptr);
        rival->allPower = power;
        rival->unit = std::move(unit);
        out.push_back(std::move(rival));
    }
    return out;
}

void FillHead(eng::GameObject* slot, const std::shared_ptr<HeroData>& hero) {
    if (!slot) return;
    // The slot may have been hidden by an earlier, shorter unit, so it is switched on again. The
    // hero must not be null, as its star is read below.
    slot->SetActive(true);
    if (auto* head = slot->GetComponent<One_Head>()) head->InitHeroData(hero);
    if (auto* star = arena_cells::Get<One_Star>(slot, "Star")) star->Init(hero->star);
}

void FillRival(eng::GameObject& row, const ShowData& rival) {
    // The row's name carries the rival's id to StartFight, which parses it back into targetID.
    row.SetName(std::to_string(rival.id));
    SetText(&row, "Lv", "Lv." + std::to_string(rival.level));
    SetText(&row, "Pow", std::to_string(rival.allPower));
    SetText(&row, "Name", rival.name);
    // The sign of the id picks the arrow: negative shows "Low", positive "High", zero neither.
    Show(&row, "Low", rival.id < 0);
    Show(&row, "High", rival.id > 0);
    int32_t next = 1;
    bool avatar = false;
    // The first hero matching the avatar goes to slot 0, the others to slots 1 to 5 in list order.
    // With avatar 7 and unit 3, 7, 9, hero 3 takes slot 1, 7 takes slot 0 and 9 takes slot 2;
    // slots 3 to 5 are then hidden. Other heroes beyond the fifth are not shown.
    for (const std::shared_ptr<HeroData>& hero : rival.unit.value_or(std::vector<std::shared_ptr<HeroData>>{})) {
        if (!avatar && hero->rid == rival.rid()) {
            avatar = true;
            FillHead(row.FindChild("0"), hero);
        } else if (next < HeadSlots) {
            FillHead(row.FindChild(std::to_string(next++)), hero);
        }
    }
    // Without a matching hero, slot 0 is hidden rather than given to another hero, since the row
    // may still show the avatar of an earlier rival.
    if (!avatar) Show(&row, "0", false);
    for (; next < HeadSlots; ++next) Show(&row, std::to_string(next), false);
}

} // namespace

// ---- the rivals

void HolyPanel::OpenFight() {
    // The request names the relic in focus, so without one nothing is sent. The view opens only in
    // RefreshFight, after the reply.
    if (!nowHoly) return;
    SaveManager::AnalyticsDayEvent("OpenHolyFight");
    SendPackage sp(CM_SACRED_SNATCH_PLAYER_LIST);
    sp.addInt(nowHoly->rid);
    sp.Send(SM_SACRED_PLAYER_LIST, eng::Handler(this, &HolyPanel::RefreshFight), true);
}

// Reads the reply completely before changing a row. An empty list still opens the view, with all
// rows hidden, unlike the records.
void HolyPanel::RefreshFight(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_SACRED_PLAYER_LIST, eng::Handler(this, &HolyPanel::RefreshFight));
    if (!rp) return;
    std::vector<std::shared_ptr<ShowData>> rivals;
    try {
        rivals = ReadRivals(*rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error("relic rivals do not read, the view is as it was: " + std::string(e.what()));
        return;
    }
    eng::GameObject* grid = fighterGrid.Get();
    Rows(grid, RivalRowTemplate, static_cast<int32_t>(rivals.size()));
    for (size_t i = 0; i < rivals.size() && grid && static_cast<int32_t>(i) < grid->ChildCount(); ++i)
        FillRival(*grid->GetChild(static_cast<int32_t>(i)), *rivals[i]);
    Show(gameObject(), "Fight", true);
    if (auto* layout = grid ? grid->GetComponent<eng::ui::Grid>() : nullptr) layout->Reposition();
}

// ---- a plunder

void HolyPanel::Fight() { StartFight(false); }

void HolyPanel::AutoFight() { StartFight(true); }

// Common path of both buttons: find the rival's row, check the energy, remember target and mode in
// the window, then let the player choose the team. The request is sent only from FightCallBack,
// which reads targetID and isAuto again.
void HolyPanel::StartFight(bool automatic) {
    PlayerData* p = NetData::playerData.get();
    eng::ui::Button* pressed = eng::ui::Button::current();
    eng::GameObject* row = pressed && pressed->gameObject() ? pressed->gameObject()->parent() : nullptr;
    if (!p || !row) return;
    // Exactly 2 energy is enough. A series has to meet the same minimum as a single battle, not
    // the price of all its battles.
    if (DevozazTools::GetRes(ResType::Energy) < PlunderEnergy) {
        DevozazTools::ShowHead(TextEnergy, false);
        GameUIPhysical::ButtonOpen(0);
        return;
    }
    targetID = TableRead::TryInt(row->name()).value_or(0);
    isAuto = automatic;
    // The team window calls back later; the reference is tested then, so a relic window that is
    // gone by that time is not called.
    eng::Ref<HolyPanel> self(this);
    GameUIFightChange::ButtonOpen(BattleType::Holy, p->unitNormal, [self](std::vector<int32_t>& list, const eng::Objs& objs) {
        if (self) self->FightCallBack(list, objs);
    }, {});
}

void HolyPanel::FightCallBack(std::vector<int32_t>& newList, const eng::Objs&) {
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    // Copies only as far as both lists reach, so unitNormal keeps its length: four new entries on
    // a team of six leave the last two as they were.
    for (size_t i = 0; i < newList.size() && i < p->unitNormal.size(); ++i) p->unitNormal[i] = newList[i];
    SendPackage sp(CM_FIGHT_SACRED);
    sp.addInt(targetID);
    sp.addByte(isAuto ? 1 : 0);
    // The heroes go out without a count in front, so the length of unitNormal is part of the
    // message layout. The pet follows them.
    for (int32_t hero : p->unitNormal) sp.addInt(hero);
    sp.addInt(p->unitPetNormal);
    sp.Send(SM_SACRED_REWARD, eng::Handler(this, &HolyPanel::FightBegin), true);
}

// Receives the battles of both modes. battles[i] and rewards[i] belong together, and both lists
// stay local until everything has been read, so a broken reply starts no battle and leaves the
// team window open.
void HolyPanel::FightBegin(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_SACRED_REWARD, eng::Handler(this, &HolyPanel::FightBegin));
    if (!rp) return;
    std::vector<int32_t> battles;
    std::vector<std::shared_ptr<RewardData>> rewards;
    try {
        const int32_t n = rp->CheckCount(rp->getByte(), BattleBytes);
        for (int32_t i = 0; i < n; ++i) {
            battles.push_back(rp->getInt());
            auto reward = std::make_shared<RewardData>();
            reward->AnalysisNewDrop(*rp);
            rewards.push_back(std::move(reward));
        }
        // Read last, after all drops. The value is kept in the window because FightEnd needs it
        // when the series is over.
        isFail = rp->getByte() == 1;
    } catch (const FrameReadError& e) {
        eng::Log::Error("relic battles do not read, none started: " + std::string(e.what()));
        return;
    }
    // Counted once per battle, so a series of three advances the quest three times.
    for (size_t i = 0; i < battles.size(); ++i) QuestControl::SetQuest(QuestionFinishType::FIGHT_SACRED);
    GameUIFightChange::ButtonClose();
    if (battles.empty()) {
        eng::Log::Warning("relic plunder: the reply holds no battle, none started");
        return;
    }
    // isAuto still holds the mode set by StartFight. A single battle pays its 2 energy here at
    // once; a series pays in FightStep, 2 for each call, so nothing is taken here for it.
    if (!isAuto) {
        DevozazTools::ChangeRes(ResType::Energy, -PlunderEnergy, false);
        // Index 0 exists in both lists, because an empty reply has already returned above.
        if (BattleManager* bm = BattleManager::instance()) bm->GoFight(battles[0], BattleType::Holy, rewards[0]);
        ButtonClose();
        return;
    }
    CloseFight();
    GameUIQuickFight::ButtonOpen(std::move(rewards), eng::Handler(this, &HolyPanel::FightStep), eng::Handler(this, &HolyPanel::FightEnd));
}

void HolyPanel::FightStep(const eng::Objs&) { DevozazTools::ChangeRes(ResType::Energy, -PlunderEnergy, false); }

// Runs as the end handler of the series. The relic information is asked for again because the
// battles may have changed the fragment counts.
void HolyPanel::FightEnd(const eng::Objs&) {
    if (isFail) DevozazTools::ShowHead(SeriesFailed, false);
    GetInfo();
}

// ---- the records

void HolyPanel::OpenRecord() {
    // The dots go out on the click itself, before the reply, and stay out even if the list turns
    // out empty or unreadable.
    SetRed(false);
    SendPackage(CM_SACRED_BATTLE_LIST).Send(SM_SACRED_BATTLE_LIST, eng::Handler(this, &HolyPanel::RefreshRecord), true);
}

void HolyPanel::RefreshRecord(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_SACRED_BATTLE_LIST, eng::Handler(this, &HolyPanel::RefreshRecord));
    if (!rp) return;
    std::vector<Record> records;
    try {
        // Each record takes at least 22 bytes, the figure the count is checked with. The reads
        // below have to follow the wire order exactly, as one skipped byte would shift all later
        // fields.
        const int32_t n = rp->CheckCount(rp->getByte(), RecordBytes);
        for (int32_t i = 0; i < n; ++i) {
            Record r;
            r.fragment = rp->getInt();
            r.won = rp->getByte() == 1;
            r.name = rp->getString();
            r.level = rp->getByte();
            r.star = rp->getByte();
            r.wake = rp->getByte();
            r.hero = rp->getInt();
            r.time = rp->getLong();
            records.push_back(std::move(r));
        }
    } catch (const FrameReadError& e) {
        eng::Log::Error("relic records do not read, the view is as it was: " + std::string(e.what()));
        return;
    }
    // With no records there is only a message; the view is not opened and the grid is not touched.
    if (records.empty()) {
        DevozazTools::ShowHead(TextNoRecords, false);
        return;
    }
    eng::GameObject* grid = recordGrid.Get();
    Rows(grid, RecordRowTemplate, static_cast<int32_t>(records.size()));
    if (auto* layout = grid ? grid->GetComponent<eng::ui::Grid>() : nullptr) layout->Reposition();
    for (size_t i = 0; i < records.size() && grid && static_cast<int32_t>(i) < grid->ChildCount(); ++i) {
        eng::GameObject* row = grid->GetChild(static_cast<int32_t>(i));
        const Record& r = records[i];
        // Without a clock the row keeps the time text it had; the other fields are filled
        // regardless.
        if (TimeManager* clock = TimeManager::instance()) SetText(row, "Time", clock->DateStringFromNow(r.time));
        auto hero = std::make_shared<HeroData>(r.hero, r.level, r.star, 0, r.wake);
        if (auto* head = arena_cells::Get<One_Head>(row, "Player")) head->InitHeroData(hero);
        if (auto* star = arena_cells::Get<One_Star>(row, "Player/Star")) star->Init(r.star);
        SetText(row, "Name", r.name);
        // Both marks are set each time, since a reused row may still show the result of an earlier
        // record.
        Show(row, "Win", r.won);
        Show(row, "Fail", !r.won);
        // The record carries only the fragment's id, so a temporary ItemData is made just to get
        // its name for the text.
        SetText(row, "About", DevozazTools::GetLanguage(r.won ? TextWon : TextLost, {ItemData(0, r.fragment, 1).name}));
    }
    Show(gameObject(), "FightRecord", true);
}

// Only hides the view; its rows stay in the grid and are refilled by the next reply. FightBegin
// also calls it before the sweep window opens.
void HolyPanel::CloseFight() { Show(gameObject(), "Fight", false); }

void HolyPanel::CloseRecord() { Show(gameObject(), "FightRecord", false); }

} // namespace Devozaz
