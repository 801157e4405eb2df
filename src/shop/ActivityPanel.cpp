#include "src/shop/ActivityPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/time/Time.h"
#include "src/app/DevozazTools.h"
#include "src/app/NotBuilt.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/config/ValueTool.h"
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

namespace Devozaz {
namespace {

// The reply of id at the head of the receive queue, its own registration dropped first.
std::shared_ptr<ReceiveParse> Reply(int16_t id, void (*handler)(const eng::Objs&)) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return nullptr;
    net->RemoveEvent(id, eng::Handler(handler));
    return net->GetReceive();
}

// The frame's storage runs on past its body (a zeroed tail), so a read there does not fail.
bool CutShort(const ReceiveParse& rp, const char* what) {
    if (!rp.ReadPastBody()) return false;
    eng::Log::Error(std::string(what) + " reply cut short: the welfare state stays as it was");
    return true;
}

// A reply that breaks its layout is logged and changes nothing.
template <class F>
void Guarded(int16_t id, F read) {
    try {
        read();
    } catch (const FrameReadError& e) {
        eng::Log::Error("message " + std::to_string(id) + ": " + e.what());
    }
}

double Now() { return eng::Time::realtimeSinceStartupAsDouble(); }
int32_t WholeNow() { return static_cast<int32_t>(std::floor(Now())); }

// The meal windows of the meal configuration: pairs of start and end behind its first three values.
void ReadEatTimes() {
    ActivityPanel::beginEatTime.clear();
    ActivityPanel::endEatTime.clear();
    const std::optional<std::string_view> value = XmlManager::GetValue(XmlType::constantTemplate, 86, "value", true);
    const std::vector<std::string_view> v = value ? TableRead::Split(*value, ',') : std::vector<std::string_view>{};
    for (size_t k = 0; k + 4 < v.size(); k += 2) {
        ActivityPanel::beginEatTime.push_back(TimeManager::ClockSeconds(v[k + 3]).value_or(0));
        ActivityPanel::endEatTime.push_back(TimeManager::ClockSeconds(v[k + 4]).value_or(0));
    }
}

// The index of the meal window the server's time of day lies in (-1: none) and the seconds left in it.
std::array<int32_t, 2> EatWindow() {
    const TimeManager* clock = TimeManager::instance();
    return clock ? clock->GetNearTime(ActivityPanel::beginEatTime, ActivityPanel::endEatTime) : std::array<int32_t, 2>{-1, 0};
}

// The meal page is not built: a change of the meal state shows on the main screen's dot only.
void RefreshEat() { ActivityPanel::RefreshRed(); }

// A fund row (keyed by the level that unlocks it) the player's level reaches and has not claimed.
bool FundClaimable(const std::vector<int32_t>& received) {
    const PlayerData* player = NetData::playerData.get();
    const Table* rows = XmlManager::GetTable(XmlType::fundTemplate);
    if (!player || !rows) return false;
    for (const auto& [level, row] : *rows)
        if (level <= player->level && std::find(received.begin(), received.end(), level) == received.end()) return true;
    return false;
}

} // namespace

void ActivityPanel::GetActivity() {
    SendPackage(CM_EVENT).Send(SM_EVENT_INFO, eng::Handler(&ActivityPanel::GetInfo), true);
    SendPackage(CM_FUND).Send(SM_FUND_INFO, eng::Handler(&ActivityPanel::GetFundCallBack), true);
    SendPackage(CM_WISH_SHOP).Send(SM_WISH_SHOP_INFO, eng::Handler(&ActivityPanel::GetWishInfo), true);
}

void ActivityPanel::GetInfo(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = Reply(SM_EVENT_INFO, &ActivityPanel::GetInfo);
    if (!rp) return;
    struct Entry {
        int32_t kind = 0;
        bool running = false;
        int32_t value = 0;   // day or step
        bool claimed = false;
        int32_t wait = 0;    // milliseconds to the online step
    };
    std::vector<Entry> entries;
    ReadEatTimes();
    Guarded(SM_EVENT_INFO, [&] {
        const int32_t n = rp->CheckCount(rp->getByte(), 2);
        for (int32_t i = 0; i < n; ++i) {
            Entry e;
            e.kind = rp->getByte();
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
        if (CutShort(*rp, "welfare state")) return;
        const int32_t now = static_cast<int32_t>(std::floor(eng::Time::realtimeSinceStartupAsDouble()));
        for (const Entry& e : entries) {
            switch (e.kind) {
            case 1:
            case 3: {
                bool& has = e.kind == 1 ? hasDay : hasLogin;
                bool& got = e.kind == 1 ? getDay : getLogin;
                int32_t& index = e.kind == 1 ? indexDay : indexLogin;
                has = e.running;
                // Over: every day is taken; the day shown is the window's last cell, not built yet.
                got = e.running ? e.claimed : true;
                if (e.running) index = e.value;
                break;
            }
            case 2:
                hasOnline = e.running;
                if (e.running) {
                    indexOnline = e.value;
                    timeOnline = now + e.wait / 1000;
                }
                break;
            case 4:
                hasEat = e.running;
                if (!e.running) {
                    // Taken: no meal again before the window it was taken in ends.
                    eatLast = Now();
                    if (const std::array<int32_t, 2> w = EatWindow(); w[0] != -1) eatLast += w[1];
                }
                break;
            default: break;
            }
        }
        RefreshRed();
    });
}

void ActivityPanel::GetFundCallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = Reply(SM_FUND_INFO, &ActivityPanel::GetFundCallBack);
    if (!rp) return;
    Guarded(SM_FUND_INFO, [&] {
        const bool bought = rp->getByte() == 1;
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
        // As the fund page's redraw decides it: a level to claim, or, not bought, the purchase
        // invite from VIP 3 on.
        const PlayerData* player = NetData::playerData.get();
        getMoney = (hasBuy && FundClaimable(fundReceiveLevelList)) || (!hasBuy && player && player->vip >= 3);
        RefreshRed();
    });
}

void ActivityPanel::GetWishInfo(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = Reply(SM_WISH_SHOP_INFO, &ActivityPanel::GetWishInfo);
    if (!rp) return;
    Guarded(SM_WISH_SHOP_INFO, [&] {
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
        wishGet = std::move(winnings);
        RefreshRed();
    });
}

void ActivityPanel::RefreshRed() {
    GameUIMain* m = GameUIMain::instance();
    eng::GameObject* red = m ? m->gameObject()->FindChild("RootTopLeft/Grid2/fuli/Red") : nullptr;
    if (!red) return;
    const PlayerData* player = NetData::playerData.get();
    const bool card = player && (player->vipKingStatus == 1 || player->vipMonthStatus == 1);
    red->SetActive(hasEat || !getLogin || !getDay || getMoney || card || canGetWish);
}

void ActivityPanel::FundLevelUP() {
    getMoney = hasBuy && FundClaimable(fundReceiveLevelList);
    RefreshRed();
}

void ActivityPanel::AddTimeEvent() {
    TimeManager* clock = TimeManager::instance();
    if (!clock) return;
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
    hasEat = eatLast < Now() && EatWindow()[0] != -1;
    if (hasEat != was) RefreshEat();
}

void ActivityPanel::RefreshOnline() {
    GameUIMain* m = GameUIMain::instance();
    if (!m || !m->zaixianlibao) return;
    eng::GameObject& icon = *m->zaixianlibao;
    icon.SetActive(hasOnline);
    if (!hasOnline) {
        GameUIMain::RefreshMenu();
        return;
    }
    // The icon's item cell, which would show the step's reward, is not built.
    nowIndexOnline = indexOnline;
    const int32_t left = timeOnline - WholeNow();
    if (eng::GameObject* red = icon.FindChild("Red")) red->SetActive(left < 1);
    eng::GameObject* time = icon.FindChild("Back/Time");
    if (auto* label = time ? time->GetComponent<eng::ui::Label>() : nullptr)
        label->SetText(left < 1 ? DevozazTools::GetLanguage(-40173) : ValueTool::GetFormatTimeBig(left));
}

void ActivityPanel::ButtonOpen(int index) {
    lastIndex = index;
    NotBuilt("ActivityPanel.ButtonOpen");
}

void ActivityPanel::GetOnline() {
    awardIndex = 2;
    GetAward();
}

void ActivityPanel::GetAward() {
    SendPackage p(CM_EVENT_GET);
    p.addByte(awardIndex);
    p.Send(SM_EVENT_REWARD, eng::Handler(&ActivityPanel::GetAwardCallBack), true);
}

void ActivityPanel::GetAwardCallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = Reply(SM_EVENT_REWARD, &ActivityPanel::GetAwardCallBack);
    if (!rp) return;
    // Every reward is read before any is shown: a reply cut short shows none and moves nothing on.
    std::vector<std::shared_ptr<RewardData>> rewards;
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
    switch (awardIndex) {
    case 2: {
        ++indexOnline;
        const Table* rows = XmlManager::GetTable(XmlType::onlineRewardTemplate);
        if (!rows || static_cast<size_t>(indexOnline) > rows->size()) {
            hasOnline = false;
        } else {
            std::optional<std::string_view> wait = XmlManager::GetValue(XmlType::onlineRewardTemplate, indexOnline, "onlineTime", true);
            timeOnline = WholeNow() + TableRead::TryInt(wait.value_or("")).value_or(0);
        }
        RefreshOnline();
        break;
    }
    default: break; // the other kinds are claimed from the window's tabs, which are not built
    }
}

} // namespace Devozaz
