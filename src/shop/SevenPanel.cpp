#include "src/shop/SevenPanel.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/app/NotBuilt.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

void SevenPanel::GetSevenInfo() {
    SendPackage p(CM_SEVEN_INFO);
    p.Send(SM_SEVEN_INFO, eng::Handler(&SevenPanel::InfoRefresh), true);
}

void SevenPanel::InfoRefresh(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_SEVEN_INFO, eng::Handler(&SevenPanel::InfoRefresh));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    // Everything is read before anything is kept: a cut reply changes nothing.
    const int32_t day = rp->getByte();
    std::vector<int32_t> buy, receive;
    for (int32_t d = 0; d < Days; ++d) {
        buy.push_back(rp->getByte());
        receive.push_back(rp->getByte());
    }
    const int64_t end = rp->getLong();
    // The frame's storage runs on past its body (a zeroed tail), so a read there does not fail.
    if (rp->point > rp->length) {
        eng::Log::Error("seven-day state reply cut short: the event's state stays as it was");
        return;
    }
    nowDay = day;
    focusDay = day >= 1 && day <= Days ? day : Days;
    canBuyNum = std::move(buy);
    canReceiveNum = std::move(receive);
    saveTime = end;
    if (GameUIMain* m = GameUIMain::instance())
        if (m->kaiFuHuoDong) m->kaiFuHuoDong->SetActive(nowDay != 0);
    if (nowDay != 0) Refresh();
}

void SevenPanel::ButtonOpen() {
    NotBuilt("SevenPanel.ButtonOpen");
    shown = true;
}

bool SevenPanel::IsShow() { return shown; }

void SevenPanel::Refresh() {
    NotBuilt("SevenPanel.Refresh");
    ++refreshCalls;
}

void SevenPanel::RefreshRed() {
    NotBuilt("SevenPanel.RefreshRed");
    ++refreshRedCalls;
}

} // namespace Devozaz
