#include "src/items/GameUIStoneBox.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "src/app/NotBuilt.h"
#include "src/data/PlayerData.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Bytes of one kind's entry of 24100.
constexpr int32_t EntryBytes = 10;

DateTime ServerNow() {
    TimeManager* time = TimeManager::existing();
    return time ? time->serverTime() : DateTime{};
}

} // namespace

void GameUIStoneBox::GetInfo() {
    SendPackage(CM_LOTTERY_INFO).Send(SM_LOTTERY_INFO, eng::Handler(&GameUIStoneBox::Net24100_CallBack), true);
}

void GameUIStoneBox::Net24100_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_LOTTERY_INFO, eng::Handler(&GameUIStoneBox::Net24100_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    PlayerData* p = NetData::playerData.get();
    if (!rp || !p) return;
    // Read whole before anything changes: a state that does not read leaves the last one.
    uint8_t luck = 0;
    std::vector<StoneBoxData> kinds;
    const DateTime now = ServerNow();
    try {
        luck = rp->getByte();
        kinds.resize(static_cast<size_t>(rp->CheckCount(rp->getByte(), EntryBytes)));
        for (StoneBoxData& d : kinds) {
            d.id = static_cast<StoneBoxType>(rp->getByte());
            d.freeNum = rp->getByte();
            d.nextFreeTime = now + std::chrono::milliseconds(rp->getInt());
            d.buyNum = rp->getInt();
        }
        if (rp->ReadPastBody()) throw FrameReadError("the state runs past the body");
    } catch (const FrameReadError& e) {
        eng::Log::Error("lottery state refused, nothing changed: " + std::string(e.what()));
        return;
    }
    p->luck = luck;
    saveData.clear();
    for (const StoneBoxData& d : kinds) saveData[d.id] = d;
}

void GameUIStoneBox::RefreshMainRed() {
    GameUIMain* main = GameUIMain::instance();
    if (!main || !main->zhaoHuangRed) return;
    const DateTime now = ServerNow();
    bool due = false;
    for (const auto& [kind, d] : saveData) due = due || (d.freeNum >= 1 && d.nextFreeTime <= now);
    main->zhaoHuangRed->SetActive(due);
}

void GameUIStoneBox::ButtonOpen() { NotBuilt("GameUIStoneBox.ButtonOpen"); }

} // namespace Devozaz
