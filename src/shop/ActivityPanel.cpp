#include "src/shop/ActivityPanel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "src/app/NotBuilt.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/main/hud/GameUIMain.h"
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
    if (rp.point <= rp.length) return false;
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
            case 4: hasEat = e.running; break;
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

void ActivityPanel::AddTimeEvent() { NotBuilt("ActivityPanel.AddTimeEvent"); }

void ActivityPanel::RemoveTimeEvent() { NotBuilt("ActivityPanel.RemoveTimeEvent"); }

void ActivityPanel::ButtonOpen(int index) {
    lastIndex = index;
    NotBuilt("ActivityPanel.ButtonOpen");
}

void ActivityPanel::GetOnline() { NotBuilt("ActivityPanel.GetOnline"); }

} // namespace Devozaz
