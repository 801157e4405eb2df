/*
 * Runs the lottery window: it keeps the state of each draw kind, decides whether a draw can be
 * paid for, sends it and applies the result. A button sets nowUse, Check picks the means of
 * payment, BeginGet sends the request, and the answer stores the rewards, deducts the cost locally
 * and starts the reveal. nowUse and isFree carry the choice from the click to the answer, so both
 * must still hold when it arrives. The state answer, handled without a window, fills saveData,
 * which also drives the main screen's red mark.
 */
#include "src/items/GameUIStoneBox.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/UIManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/heroes/RecommendTeam.h"
#include "src/items/WindowParts.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/PayPanel.h"
#include "src/shop/VIPPanel.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// Bytes of one kind's entry of 24100.
constexpr int32_t EntryBytes = 10;
// The fewest bytes of a drop block: its three counts.
constexpr int32_t DropBytes = 3;

// Falls back to a default DateTime when there is no time manager, so callers need no test of their
// own.
DateTime ServerNow() {
    TimeManager* time = TimeManager::existing();
    return time ? time->serverTime() : DateTime{};
}

// The draw item of a kind's "consumeItem": template id and count per draw.
struct Consume {
    int32_t tid = 0, count = 0;
};

// "12,3" reads as template 12, three per draw. nullopt means that the kind has no draw item, which
// sends Check and Deduct on to the money price.
std::optional<Consume> ConsumeItem(StoneBoxType kind) {
    std::optional<std::string_view> v = XmlManager::GetValue(XmlType::lotteryTemplate, static_cast<int32_t>(kind), "consumeItem", false);
    if (!v || v->empty()) return std::nullopt;
    const std::vector<std::string_view> parts = TableRead::Split(*v, ',');
    Consume c;
    c.tid = TableRead::TryInt(parts[0]).value_or(0);
    c.count = parts.size() > 1 ? TableRead::TryInt(parts[1]).value_or(0) : 0;
    return c;
}

// May be null, so callers test the result before they use its count or name.
std::shared_ptr<ItemData> HeldStack(int32_t tid) {
    const PlayerData* p = NetData::playerData.get();
    return p ? p->GetItemByRid(tid) : nullptr;
}

} // namespace

void GameUIStoneBox::GetInfo() {
    // The handler is bound without an object, so the answer can be taken while no lottery window
    // exists.
    SendPackage(CM_LOTTERY_INFO).Send(SM_LOTTERY_INFO, eng::Handler(&GameUIStoneBox::Net24100_CallBack), true);
}

void GameUIStoneBox::Net24100_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_LOTTERY_INFO, eng::Handler(&GameUIStoneBox::Net24100_CallBack));
    PlayerData* p = NetData::playerData.get();
    if (!rp || !p) return;
    // Read whole before anything changes: a state that does not read leaves the last one.
    uint8_t luck = 0;
    std::vector<StoneBoxData> kinds;
    const DateTime now = ServerNow();
    try {
        luck = rp->getByte();
        // Each entry is 1 + 1 + 4 + 4 = 10 bytes, the figure the count is checked against before
        // the list is sized by it.
        kinds.resize(static_cast<size_t>(rp->CheckCount(rp->getByte(), EntryBytes)));
        for (StoneBoxData& d : kinds) {
            d.id = static_cast<StoneBoxType>(rp->getByte());
            d.freeNum = rp->getByte();
            // The server sends the time left in milliseconds; it is stored as a moment, so 90000
            // becomes 90 seconds from now and can later be compared directly with the clock.
            d.nextFreeTime = now + std::chrono::milliseconds(rp->getInt());
            d.buyNum = rp->getInt();
        }
        // Thrown here so that a short body takes the same way out as a bad count, before luck or
        // saveData is touched.
        if (rp->ReadPastBody()) throw FrameReadError("the state runs past the body");
    } catch (const FrameReadError& e) {
        eng::Log::Error("lottery state refused, nothing changed: " + std::string(e.what()));
        return;
    }
    p->luck = luck;
    // Cleared first, so kinds that the new state no longer lists do not linger.
    saveData.clear();
    for (const StoneBoxData& d : kinds) saveData[d.id] = d;
}

void GameUIStoneBox::RefreshMainRed() {
    GameUIMain* main = GameUIMain::instance();
    if (!main || !main->zhaoHuangRed) return;
    const DateTime now = ServerNow();
    bool due = false;
    // A kind is due when it has a free draw left and its waiting time is over; one such kind is
    // enough. With no state yet the mark is switched off.
    for (const auto& [kind, d] : saveData) due = due || (d.freeNum >= 1 && d.nextFreeTime <= now);
    main->zhaoHuangRed->SetActive(due);
}

void GameUIStoneBox::Start() {
    hasUIBlack(true);
    RootShow(false);
    // The prices are filled once the tables are in (they may be already, on a later scene).
    if (XmlManager::GetTable(XmlType::lotteryTemplate)) InitData();
    else if (XmlManager* tables = XmlManager::instance())
        tables->AddEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &GameUIStoneBox::InitData), false);
}

// Handlers are rebuilt from the same object and methods on each call, so the ones removed match
// the ones added. ButtonOpen and ButtonClose call this as a pair.
void GameUIStoneBox::Subscribe(bool on) {
    UIManager* ui = UIManager::existing();
    TimeManager* time = TimeManager::existing();
    const eng::Handler res(this, &GameUIStoneBox::RefreshRes), tick(this, &GameUIStoneBox::RefreshTime);
    if (on) {
        if (ui) ui->AddEvent(UIManager::MessageInfo::UpdateRes, res);
        if (time) time->AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, tick, false);
    } else {
        if (ui) ui->RemoveEvent(UIManager::MessageInfo::UpdateRes, res);
        if (time) time->RemoveEvent(TimeManager::EVENT_TIMEFLOW_SECOND, tick);
    }
}

// Works on the window instance that already exists and only shows it; without one it logs and
// leaves.
void GameUIStoneBox::ButtonOpen() {
    GameUIStoneBox* w = instance();
    if (!w) {
        eng::Log::Warning("no lottery window to open");
        return;
    }
    w->Subscribe(true);
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    // The same recharge mode that shows this mark also changes the ten-draw price in Price.
    if (w->zhe) w->zhe->SetActive(PayPanel::haveMode(RechargeMode));
    w->CameraToggle(false);
    w->RootShow(true);
    w->Init();
    w->OpenChoose();
    itemui::LoadBack({w->texture}, BACK);
    itemui::FadeIn(w->texture);
}

// The reveal runs on the window manager, so hiding this window would not end it; it is stopped
// first. The background loaded by ButtonOpen is released here as well.
void GameUIStoneBox::ButtonClose() {
    StopReveal();
    CameraToggle(true);
    RootShow(false);
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    RefreshMainRed();
    Subscribe(false);
}

// nowUse has to be set before Check, which reads the kind from it, as do the request, the answer
// and Deduct.
void GameUIStoneBox::Draw(StoneBoxType kind) {
    nowUse = kind;
    BeginGet(Check(true));
}

void GameUIStoneBox::ButtonOne() { Draw(StoneBoxType::StoneOne); }
void GameUIStoneBox::ButtonTen() { Draw(StoneBoxType::StoneTen); }
void GameUIStoneBox::ButtonMoneyOne() { Draw(StoneBoxType::MoneyOne); }
void GameUIStoneBox::ButtonMeneyTen() { Draw(StoneBoxType::MoneyTen); }
// Goes through the full check again, so a repeated draw may be paid for differently from the last
// one.
void GameUIStoneBox::ButtonAgain() { Draw(nowUse); }

// nullopt means that the kind has no money price, while a price that does not parse counts as 0.
// The kind's own consumeMoney must be filled in even when the recharge price replaces it for the
// ten-draw.
std::optional<int32_t> GameUIStoneBox::Price(StoneBoxType kind) {
    std::optional<std::string_view> v = XmlManager::GetValue(XmlType::lotteryTemplate, static_cast<int32_t>(kind), "consumeMoney", false);
    if (!v || v->empty()) return std::nullopt;
    if (kind == StoneBoxType::MoneyTen && PayPanel::haveMode(RechargeMode))
        if (auto gold = XmlManager::GetValue(XmlType::rechargeTemplate, 12000, "moneyGold"))
            return TableRead::TryInt(*gold).value_or(0);
    return TableRead::TryInt(*v).value_or(0);
}

// Tries a due free draw, then the draw item, then money, and lets a kind with no cost at all
// through. Deduct follows the same order, so the two must be changed together. With show false a
// refusal is silent.
bool GameUIStoneBox::Check(bool show) {
    // Reset on every check; otherwise an earlier free draw would mark a paid one as free.
    isFree = false;
    auto it = saveData.find(nowUse);
    if (it != saveData.end() && it->second.freeNum >= 1 && it->second.nextFreeTime <= ServerNow()) {
        isFree = true;
        return true;
    }
    // A kind with a draw item never falls back to money: too few items means no draw.
    if (std::optional<Consume> c = ConsumeItem(nowUse)) {
        std::shared_ptr<ItemData> held = HeldStack(c->tid);
        if (held && held->num >= c->count) return true;
        if (show) {
            // With no stack held there is no name to show, so a temporary item is built from the
            // template just for that.
            const std::string name = held ? held->name : std::make_shared<ItemData>(0, c->tid, 0)->name;
            DevozazTools::ShowHead(-20123, true, {name});
        }
        return false;
    }
    // The box names the shortfall: a price of 300 with 120 held asks for 180 more.
    if (std::optional<int32_t> price = Price(nowUse)) {
        const int32_t held = DevozazTools::GetRes(ResType::Money);
        if (held >= *price) return true;
        if (show) {
            // The box may be answered after this window is gone, so the callback tests its
            // reference first.
            eng::Ref<GameUIStoneBox> self(this);
            GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40884, {*price - held}),
                                           [self](bool yes) {
                                               if (self) self->BuyOpen(yes);
                                           });
        }
        return false;
    }
    return true;
}

void GameUIStoneBox::BuyOpen(bool yes) {
    if (yes) VIPPanel::ButtonOpen(false);
}

void GameUIStoneBox::RecommendTeamBtn() { RecommendTeam::ButtonOpen(); }

// Sends the kind and whether the draw is free. Nothing is taken from the player yet; that waits
// for the answer.
void GameUIStoneBox::BeginGet(bool b) {
    if (!b) return;
    if (AudioManager* audio = AudioManager::existing())
        audio->PlayAudio(nowUse == StoneBoxType::MoneyTen ? UIAudioType::StoneBoxTen : UIAudioType::StoneBoxOne);
    SendPackage p(CM_LOTTERY_DRAW);
    p.addByte(static_cast<uint8_t>(nowUse));
    p.addByte(isFree ? 1 : 0);
    p.Send(SM_LOTTERY_DRAW, eng::Handler(this, &GameUIStoneBox::Net24101_CallBack), true);
}

// Applies a draw in a fixed order: read all, report, store the rewards, deduct, refresh, reveal.
void GameUIStoneBox::Net24101_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_LOTTERY_DRAW, eng::Handler(this, &GameUIStoneBox::Net24101_CallBack));
    if (!rp) return;
    // Every block is read before any of it is applied: a result that does not read is skipped.
    std::vector<std::shared_ptr<RewardData>> drawn;
    try {
        drawn.resize(static_cast<size_t>(rp->CheckCount(rp->getByte(), DropBytes)));
        for (auto& r : drawn) {
            r = std::make_shared<RewardData>();
            r->AnalysisNewDrop(*rp);
        }
    } catch (const FrameReadError& e) {
        eng::Log::Error("lottery draw result skipped: " + std::string(e.what()));
        return;
    }
    auto kind = saveData.find(nowUse);
    if (kind != saveData.end()) ++kind->second.buyNum;
    // Read before Deduct runs, so the analytics calls get the balance from before the payment.
    const int32_t diamonds = DevozazTools::GetRes(ResType::Money);
    switch (nowUse) {
    case StoneBoxType::StoneOne: eng::Analytics::CustomEvent("itemLackDraw"); break;
    case StoneBoxType::StoneTen: eng::Analytics::CustomEvent("itemTenDraw"); break;
    case StoneBoxType::MoneyOne: eng::Analytics::CoinSpent("oneLackDraw", "2", 300, diamonds); break;
    case StoneBoxType::MoneyTen: eng::Analytics::CoinSpent("moneyLackDraw", "2", 2500, diamonds); break;
    default: break;
    }
    QuestControl::SetQuest(QuestionFinishType::Box, {static_cast<int32_t>(nowUse)});
    getReward = std::move(drawn);
    PlayerData* p = NetData::playerData.get();
    const bool diamondKind = nowUse == StoneBoxType::MoneyOne || nowUse == StoneBoxType::MoneyTen;
    for (const auto& r : getReward) {
        r->SaveBag(false);
        // Luck rises by one for each drawn block, so a diamond draw that returns ten blocks adds
        // 10; item draws leave it alone.
        if (diamondKind && p) ++p->luck;
    }
    // Comes before the refreshes, so they run on the reduced balance and the updated free draws.
    Deduct();
    Init();
    RefreshResult();
    OpenResult();
    // playing holds a single routine, so an earlier reveal is ended before its handle is
    // overwritten.
    StopReveal();
    // The full-size display hides the other windows while it shows: the reveal runs on the window
    // manager, so that it goes on when the display closes.
    if (UIManager* ui = UIManager::existing()) playing = ui->StartRoutine(Play(eng::Ref<GameUIStoneBox>(this)));
}

// The handle is emptied afterwards, which makes a second call do nothing.
void GameUIStoneBox::StopReveal() {
    if (UIManager* ui = UIManager::existing(); ui && playing) ui->StopRoutine(playing);
    playing = {};
}

// Books the cost on the client's own data without sending anything. isFree is still the value
// Check set before the request.
void GameUIStoneBox::Deduct() {
    auto kind = saveData.find(nowUse);
    if (isFree && kind != saveData.end()) {
        StoneBoxData& d = kind->second;
        --d.freeNum;
        // A new wait starts only while free draws remain: a freeTime of 30 sets the next one 30
        // minutes from now. At 0 the count alone already blocks a free draw.
        if (d.freeNum > 0) {
            const int32_t minutes = TableRead::IntOr(XmlManager::GetRow(XmlType::lotteryTemplate, static_cast<int32_t>(nowUse)), "freeTime", 0);
            d.nextFreeTime = ServerNow() + std::chrono::minutes(minutes);
        }
        return;
    }
    if (std::optional<Consume> c = ConsumeItem(nowUse)) {
        std::shared_ptr<ItemData> held = HeldStack(c->tid);
        if (held && held->num >= c->count) {
            DevozazTools::DeleteItemNumByItemBase(held, c->count);
            // Tells listeners that holdings changed; this window hears it too, through RefreshRes,
            // while it is subscribed.
            if (UIManager* ui = UIManager::existing()) ui->DoEvent(static_cast<int32_t>(UIManager::MessageInfo::UpdateRes), {});
        }
        return;
    }
    // Reached only by kinds without a draw item; one with no price either costs nothing.
    if (std::optional<int32_t> price = Price(nowUse)) DevozazTools::ChangeRes(ResType::Money, -*price, true);
}

} // namespace Devozaz
