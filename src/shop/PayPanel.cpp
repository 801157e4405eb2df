#include "src/shop/PayPanel.h"

#include <cstdint>
#include <memory>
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
    if (events > 0) {
        // Each event's progress block has a layout of its own, read by the recharge page.
        NotBuilt("PayPanel.OneParse");
        eng::Log::Warning("VIP data with " + std::to_string(events) + " recharge events: the player's VIP fields stay as they were");
        return;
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
