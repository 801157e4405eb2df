#include "src/shop/PayPanel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/app/NotBuilt.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

void PayPanel::GetVipInfo() {
    // The page itself (its tabs and the recharge events' progress) is not built yet.
    NotBuilt("PayPanel.GetVipInfo");
    SendPackage p(CM_VIP_INFO);
    p.Send(SM_VIP_INFO, eng::Handler(&PayPanel::RefreshVipData), true);
}

int32_t PayPanel::OneParse(int32_t mode, ReceiveParse& rp) {
    // The progress is shown only by the page's tabs, which are not built: the block is read past.
    auto flags = [&rp](int32_t width) {
        const int32_t n = rp.CheckCount(rp.getByte(), width);
        for (int32_t i = 0; i < n; ++i)
            for (int32_t w = 0; w < width; ++w) rp.getByte();
    };
    switch (mode) {
    case 1: rp.getInt(); rp.getShort(); rp.getLong(); break;
    case 2: flags(2); rp.getLong(); break;
    case 3:
    case 10: flags(1); rp.getLong(); rp.getInt(); break;
    case 4: flags(1); rp.getLong(); break;
    case 5: rp.getInt(); break;
    case 6:
    case 7:
    case 8: rp.getLong(); break;
    case 9:
    case 13: rp.getLong(); flags(1); break;
    case 14: {
        rp.getLong();
        rp.getByte();
        rp.getInt();
        const int32_t n = rp.CheckCount(rp.getByte(), 6);
        for (int32_t i = 0; i < n; ++i) {
            rp.getStringView();
            rp.getInt();
        }
        break;
    }
    default: break; // a mode without progress
    }
    return mode;
}

void PayPanel::RefreshVipData(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_VIP_INFO, eng::Handler(&PayPanel::RefreshVipData));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    PlayerData* player = NetData::playerData.get();
    if (!rp || !player) return;
    if (rp->BodyRemaining() == 0) {
        eng::Log::Warning("VIP data reply without a body: the player's VIP fields stay as they were");
        return;
    }
    // Everything is read before anything is kept: a cut reply changes nothing.
    const uint8_t vip = rp->getByte();
    const int32_t exp = rp->getInt();
    const int32_t events = rp->CheckCount(rp->getByte(), 4);
    std::map<int32_t, int32_t> modes;
    std::optional<int32_t> firstMode;
    for (int32_t i = 0; i < events; ++i) {
        const int32_t id = rp->getInt();
        const int32_t mode = OneParse(id / 1000, *rp);
        modes[mode] = id;
        if (!firstMode) firstMode = mode;
    }
    std::vector<int32_t> levelReward(static_cast<size_t>(rp->CheckCount(rp->getByte(), 1)));
    for (int32_t& l : levelReward) l = rp->getByte();
    const uint8_t firstPay = rp->getByte();
    std::vector<int32_t> bought(static_cast<size_t>(rp->CheckCount(rp->getByte(), 4)));
    for (int32_t& b : bought) b = rp->getInt();
    const uint8_t month = rp->getByte();
    const int16_t monthDays = rp->getShort();
    const uint8_t king = rp->getByte();
    const uint8_t good = rp->getByte();
    // The frame's storage runs on past its body (a zeroed tail), so a read there does not fail.
    if (rp->ReadPastBody()) {
        eng::Log::Error("VIP data reply cut short: the player's VIP fields stay as they were");
        return;
    }
    allMode = std::move(modes);
    if (firstMode) nowMode = *firstMode;
    player->vip = vip;
    DevozazTools::SetRes(ResType::VIPExp, exp < 0 ? 0 : exp, true);
    player->vipLevelReward = std::move(levelReward);
    player->firstPayState = firstPay;
    player->vipBuyList = std::move(bought);
    player->vipMonthStatus = month;
    player->vipMonthDay = monthDays;
    player->vipKingStatus = king;
    player->goodState = good;
}

} // namespace Devozaz
