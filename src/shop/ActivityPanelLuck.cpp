// The welfare window's own lucky wheel (page 6) and slot machine (page 7): the recharge-events
// window's machinery on this window's pages and this window's copy of their progress, whose
// tabs show exactly while their events run.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/ActivityPanel.h"
#include "src/shop/LuckMachine.h"
#include "src/shop/PayPanelDraw.h"

namespace Devozaz {

using namespace paydraw;

LuckMachine* ActivityPanel::luck() const { return luckMachine.Get(); }

void ActivityPanel::GetOneInfo(int32_t aid) {
    SendPackage p(CM_ONE_INFO);
    p.addInt(aid);
    p.Send(SM_ONE_INFO, eng::Handler(this, &ActivityPanel::RefreshOneData), true);
}

int32_t ActivityPanel::OneParse(int32_t mode, ReceiveParse& rp, PayProgress& into) {
    // Only the wheel's and the slot's blocks are this window's; any other mode reads nothing more.
    if (mode == 5 || mode == 14) PayPanel::OneParse(mode, rp, into);
    return mode;
}

void ActivityPanel::RefreshOneData(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_ONE_INFO, eng::Handler(this, &ActivityPanel::RefreshOneData));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    const int32_t id = rp->getInt();
    PayProgress next = luckState;
    const int32_t mode = OneParse(id / 1000, *rp, next);
    if (rp->ReadPastBody()) {
        eng::Log::Error("welfare event progress reply of " + std::to_string(id) + " cut short: nothing changes");
        return;
    }
    luckState = std::move(next);
    Refresh(mode);
}

void ActivityPanel::Refresh(int32_t mode) {
    LuckMachine* m = luck();
    if (!m || (mode != 5 && mode != 14)) return;
    nowMode = mode;
    auto event = PayPanel::allMode.find(mode);
    const int32_t id = event == PayPanel::allMode.end() ? 0 : event->second;
    m->wheelEvent = mode == 5 ? id : m->wheelEvent;
    m->slotEvent = mode == 14 ? id : m->slotEvent;
    const std::optional<Row> row = XmlManager::GetRow(XmlType::rechargeTemplate, id, false);
    const std::optional<Row> header = XmlManager::GetRow(XmlType::rechargeTemplate, mode * 1000, false);
    if (mode == 5) {
        m->DrawWheel(row);
        return;
    }
    const int32_t about = header ? Number(header->Get("info_i18n").value_or("")) : 0;
    m->DrawSlot(row, DevozazTools::GetLanguage(about, {luckState.LB_time}));
}

void ActivityPanel::GetVipInfo() { PayPanel::GetVipInfo(eng::Handler(this, &ActivityPanel::RefreshVipData)); }

void ActivityPanel::RefreshVipData(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(SM_VIP_INFO, eng::Handler(this, &ActivityPanel::RefreshVipData));
    // The player's fields and the active events as the recharge-events window keeps them; the
    // wheel's and the slot's blocks are then this window's too.
    if (!PayPanel::ApplyVipData()) return;
    const PayProgress& read = PayPanel::progress;
    luckState.XYZP_pool = read.XYZP_pool;
    luckState.LB_time = read.LB_time;
    luckState.LB_play = read.LB_play;
    luckState.LB_pay = read.LB_pay;
    luckState.LB_name = read.LB_name;
    luckState.LB_get = read.LB_get;
    nowMode = PayPanel::nowMode;
    ShowLabaBtn();
}

void ActivityPanel::ShowLabaBtn() {
    ActivityPanel* w = instance();
    eng::GameObject* grid = w ? w->tableGrid.Get() : nullptr;
    if (!grid) return;
    Show(grid, "6", PayPanel::haveMode(5));
    Show(grid, "7", PayPanel::haveMode(14));
    Lay(grid);
}

void ActivityPanel::SpinOver(const eng::Objs&) { Refresh(14); }

} // namespace Devozaz
