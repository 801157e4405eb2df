/*
 * Runs the exchange with the server behind the welfare state and keeps that state current between
 * replies. Each request is sent with a static handler; the handler takes its frame from the
 * receive queue, reads it into locals before touching the static state, then redraws. A claim
 * needs awardIndex set before GetAward, because both the request and GetAwardCallBack go by it.
 * The clock's second and minute events drive the online countdown and the opening of meals.
 */
#include "src/shop/ActivityPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/ActivityPanelParts.h"

namespace Devozaz {

using namespace welfare;

namespace {

// The reply of id at the head of the receive queue, its own registration dropped first.
std::shared_ptr<ReceiveParse> Reply(int16_t id, void (*handler)(const eng::Objs&)) {
    // Without a network manager there is no queue to read; the handlers return on the null result
    // and leave the state alone.
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return nullptr;
    net->RemoveEvent(id, eng::Handler(handler));
    return net->GetReceive();
}

// The frame's storage runs on past its body (a zeroed tail), so a read there does not fail.
bool CutShort(const ReceiveParse& rp, const char* what) {
    // Must be asked after the last read of a reply and before its values are stored, since it
    // reports only on reads already made.
    if (!rp.ReadPastBody()) return false;
    eng::Log::Error(std::string(what) + " reply cut short: the welfare state stays as it was");
    return true;
}

// A reply that breaks its layout is logged and changes nothing.
template <class F>
void Guarded(int16_t id, F read) {
    // Stops FrameReadError only; other exceptions pass through. Code after the call still runs, so
    // a caller that must know whether reading finished keeps its own flag, as GetAwardCallBack
    // does.
    try {
        read();
    } catch (const FrameReadError& e) {
        eng::Log::Error("message " + std::to_string(id) + ": " + e.what());
    }
}

// One entry of the welfare state as the reply gives it.
struct Entry {
    // 1 daily sign-in, 2 online gift, 3 login days, 4 meal, numbered as in awardIndex; Apply
    // ignores other kinds.
    int32_t kind = 0;
    bool running = false;
    int32_t value = 0; // day or step
    bool claimed = false;
    int32_t wait = 0; // milliseconds to the online step
};

// The references select the daily or the login fields, so that both kinds follow the same rules.
void ApplyDays(const Entry& e) {
    const bool day = e.kind == 1;
    bool& has = day ? ActivityPanel::hasDay : ActivityPanel::hasLogin;
    bool& got = day ? ActivityPanel::getDay : ActivityPanel::getLogin;
    int32_t& index = day ? ActivityPanel::indexDay : ActivityPanel::indexLogin;
    has = e.running;
    if (e.running) {
        index = e.value;
        got = e.claimed;
        return;
    }
    // Over: every day is taken, the last cell of the page is the day shown.
    index = DayCells(day ? 0 : 1);
    // RefreshRed lights the dot for an unclaimed day, so an event that is over has to count as
    // claimed.
    got = true;
}

void Apply(const Entry& e) {
    switch (e.kind) {
    case 1:
    case 3: ApplyDays(e); break;
    case 2:
        ActivityPanel::hasOnline = e.running;
        if (e.running) {
            ActivityPanel::indexOnline = e.value;
            // The reply counts in milliseconds, timeOnline in whole seconds: a wait of 90500 adds
            // 90.
            ActivityPanel::timeOnline = WholeNow() + e.wait / 1000;
        }
        break;
    case 4:
        ActivityPanel::hasEat = e.running;
        if (!e.running) {
            // Taken: no meal again before the window it was taken in ends.
            ActivityPanel::eatLast = Now();
            // A first element of -1 means no meal window is open; eatLast then stays at the
            // present moment and does not hold back the next window.
            if (const std::array<int32_t, 2> w = EatWindow(); w[0] != -1) ActivityPanel::eatLast += w[1];
        }
        break;
    default: break;
    }
}

} // namespace

void ActivityPanel::GetActivity() {
    SendPackage(CM_EVENT).Send(SM_EVENT_INFO, eng::Handler(&ActivityPanel::GetInfo), true);
    SendPackage(CM_FUND).Send(SM_FUND_INFO, eng::Handler(&ActivityPanel::GetFundCallBack), true);
    SendPackage(CM_WISH_SHOP).Send(SM_WISH_SHOP_INFO, eng::Handler(&ActivityPanel::GetWishInfo), true);
}

void ActivityPanel::RefreshJudge(const eng::Objs&) {
    if (NetData::playerData) GetActivity();
}

void ActivityPanel::GetInfo(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = Reply(SM_EVENT_INFO, &ActivityPanel::GetInfo);
    if (!rp) return;
    InitUI();
    std::vector<Entry> entries;
    Guarded(SM_EVENT_INFO, [&] {
        // The 2 matches the shortest entry, a kind byte and a state byte.
        const int32_t n = rp->CheckCount(rp->getByte(), 2);
        for (int32_t i = 0; i < n; ++i) {
            Entry e;
            e.kind = rp->getByte();
            // Here 1 means over and anything else running, the reverse of the claimed flag. The
            // bytes 1, 0, 3, 1 read as daily sign-in, running, day 3, claimed; an event that is
            // over ends after its second byte.
            e.running = rp->getByte() != 1;
            if (e.running && (e.kind == 1 || e.kind == 3)) {
                e.value = rp->getByte();
                e.claimed = rp->getByte() == 1;
            } else if (e.running && e.kind == 2) {
                e.value = rp->getByte();
                e.wait = rp->getInt();
            }
            entries.push_back(e);
        }
        // With the list emptied the loop below applies nothing, and Refresh redraws the state as
        // it was.
        if (CutShort(*rp, "welfare state")) entries.clear();
    });
    for (const Entry& e : entries) Apply(e);
    Refresh();
}

void ActivityPanel::GetFundCallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = Reply(SM_FUND_INFO, &ActivityPanel::GetFundCallBack);
    if (!rp) return;
    Guarded(SM_FUND_INFO, [&] {
        const bool bought = rp->getByte() == 1;
        // Keeps a fund not bought (no list) apart from one bought with no level claimed yet (an
        // empty list).
        std::optional<std::vector<int32_t>> levels;
        if (bought) {
            levels.emplace(static_cast<size_t>(rp->CheckCount(rp->getByte(), 2)));
            for (int32_t& l : *levels) l = rp->getShort();
        }
        if (CutShort(*rp, "growth fund")) return;
        hasBuy = bought;
        // Not bought: the claimed levels stay, nothing reads them then.
        if (levels) {
            fundReceiveLevelList = std::move(*levels);
            FundLevelUP();
        }
        RefreshFund();
    });
}

void ActivityPanel::GetWishInfo(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = Reply(SM_WISH_SHOP_INFO, &ActivityPanel::GetWishInfo);
    if (!rp) return;
    Guarded(SM_WISH_SHOP_INFO, [&] {
        // A slot takes 5 bytes, a four-byte item id and a one-byte stack size; the two lists grow
        // together, so one index serves both.
        const int32_t n = rp->CheckCount(rp->getByte(), 5);
        std::vector<int32_t> items, nums;
        for (int32_t i = 0; i < n; ++i) {
            items.push_back(rp->getInt());
            nums.push_back(rp->getByte());
        }
        const bool collectable = rp->getByte() == 1;
        auto winnings = std::make_shared<RewardData>();
        winnings->AnalysisAddDrop(*rp);
        if (CutShort(*rp, "wish pool")) return;
        wishPoolItem = std::move(items);
        wishPoolNum = std::move(nums);
        canGetWish = collectable;
        // The winnings are replaced as a whole by a fresh object, never added to the earlier ones.
        wishGet = std::move(winnings);
        RefreshWish();
    });
}

void ActivityPanel::RefreshRed() {
    GameUIMain* m = GameUIMain::instance();
    eng::GameObject* red = m ? m->gameObject()->FindChild("RootTopLeft/Grid2/fuli/Red") : nullptr;
    if (!red) return;
    const PlayerData* player = NetData::playerData.get();
    const bool card = player && (player->vipKingStatus == 1 || player->vipMonthStatus == 1);
    // One reason is enough to light the dot. The online gift is not among them, as it has its own
    // icon on the main screen.
    red->SetActive(hasEat || !getLogin || !getDay || getMoney || card || canGetWish);
}

void ActivityPanel::AddTimeEvent() {
    TimeManager* clock = TimeManager::instance();
    if (!clock) return;
    // The event and handler pairs here must match those in RemoveTimeEvent, or a tick would stay
    // registered.
    clock->AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(&ActivityPanel::OnlineJudge));
    clock->AddEvent(TimeManager::EVENT_TIMEFLOW_MINUTE, eng::Handler(&ActivityPanel::EatJudge));
}

void ActivityPanel::RemoveTimeEvent() {
    TimeManager* clock = TimeManager::instance();
    if (!clock) return;
    clock->RemoveEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(&ActivityPanel::OnlineJudge));
    clock->RemoveEvent(TimeManager::EVENT_TIMEFLOW_MINUTE, eng::Handler(&ActivityPanel::EatJudge));
}

void ActivityPanel::OnlineJudge(const eng::Objs&) {
    SaveManager::AnalyticsDayEvent("receiveOnline");
    if (hasOnline) {
        RefreshOnline();
    } else if (TimeManager* clock = TimeManager::instance()) {
        clock->RemoveEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(&ActivityPanel::OnlineJudge));
    }
}

void ActivityPanel::EatJudge(const eng::Objs&) {
    const bool was = hasEat;
    // A claim pushes eatLast forward, which keeps the meal shut although its window is still open:
    // claimed at 500 with a w[1] of 1200, it stays shut through 1700.
    hasEat = eatLast < Now() && EatWindow()[0] != -1;
    // The tick comes every minute, but the page needs drawing only when the meal opens or closes.
    if (hasEat != was) RefreshEat();
}

void ActivityPanel::GetOnline() {
    awardIndex = 2;
    GetAward();
}

void ActivityPanel::GetAward() {
    SendPackage p(CM_EVENT_GET);
    // The reply does not name its kind, so awardIndex must keep this value until GetAwardCallBack
    // has run.
    p.addByte(awardIndex);
    p.Send(SM_EVENT_REWARD, eng::Handler(&ActivityPanel::GetAwardCallBack), true);
}

namespace {

void OnlineClaimed() {
    ++ActivityPanel::indexOnline;
    const Table* rows = XmlManager::GetTable(XmlType::onlineRewardTemplate);
    // Steps count from 1, so with 5 rows step 5 is the last and step 6 ends the online gifts.
    if (!rows || static_cast<size_t>(ActivityPanel::indexOnline) > rows->size()) {
        ActivityPanel::hasOnline = false;
    } else {
        std::optional<std::string_view> wait = XmlManager::GetValue(XmlType::onlineRewardTemplate, ActivityPanel::indexOnline, "onlineTime", true);
        // onlineTime is added as seconds, unlike the milliseconds of the server's reply. A missing
        // or unreadable value counts as 0, which makes the step claimable at once.
        ActivityPanel::timeOnline = WholeNow() + TableRead::TryInt(wait.value_or("")).value_or(0);
    }
    ActivityPanel::RefreshOnline();
}

} // namespace

void ActivityPanel::GetAwardCallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = Reply(SM_EVENT_REWARD, &ActivityPanel::GetAwardCallBack);
    if (!rp) return;
    // Every reward is read before any is shown: a reply cut short shows none and moves nothing on.
    std::vector<std::shared_ptr<RewardData>> rewards;
    // Stays false both when Guarded catches a layout error and when the reply runs short, so one
    // test below covers both.
    bool read = false;
    Guarded(SM_EVENT_REWARD, [&] {
        const int32_t n = rp->CheckCount(rp->getByte(), 1);
        for (int32_t i = 0; i < n; ++i) {
            auto reward = std::make_shared<RewardData>();
            reward->AnalysisNewDrop(*rp);
            rewards.push_back(std::move(reward));
        }
        read = !rp->ReadPastBody();
        if (!read) eng::Log::Error("welfare reward reply cut short: nothing is shown or moved on");
    });
    if (!read) return;
    for (const std::shared_ptr<RewardData>& reward : rewards) MessageJumpPanel::ShowAward(reward, true);
    // The state moves on locally, without asking the server for it again. This happens for a reply
    // with no rewards too, as long as it was read in full.
    switch (awardIndex) {
    case 1:
        getDay = true;
        RefreshDay();
        break;
    case 2: OnlineClaimed(); break;
    case 3:
        getLogin = true;
        RefreshLogin();
        break;
    case 4:
        hasEat = false;
        if (const std::array<int32_t, 2> w = EatWindow(); w[0] != -1) eatLast = Now() + w[1];
        RefreshEat();
        break;
    case 5:
        // Recording the level before the redraw lets RefreshFund work from the updated list;
        // fundClickLevel must still hold the level that was claimed.
        fundReceiveLevelList.push_back(fundClickLevel);
        RefreshFund();
        break;
    default: break;
    }
}

} // namespace Devozaz
