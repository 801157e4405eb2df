#include "src/arena/DailyPanel.h"

#include "src/app/NotBuilt.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

constexpr int16_t CountersRequest = 12010, CountersReply = 22010;
// Bytes of one challenge's counters: id, entries used, purchases made.
constexpr int32_t CounterBytes = 3;

} // namespace

void DailyPanel::GetInfo() {
    SendPackage p(CountersRequest);
    p.Send(CountersReply, eng::Handler(&DailyPanel::Net22010_CallBack), true);
}

// The day's counters replace what the player held: both maps are emptied and one entry per
// challenge is added to each (an id given twice keeps its last counters).
void DailyPanel::Net22010_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(CountersReply, eng::Handler(&DailyPanel::Net22010_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    PlayerData* player = NetData::playerData.get();
    if (!rp || !player) return;
    const int32_t n = rp->CheckCount(rp->getByte(), CounterBytes);
    player->dailyCount.clear();
    player->dailyResetCount.clear();
    for (int32_t k = 0; k < n; ++k) {
        const int32_t id = rp->getByte();
        const uint8_t used = rp->getByte();
        const uint8_t bought = rp->getByte();
        player->dailyCount[id] = used;
        player->dailyResetCount[id] = bought;
    }
}

void DailyPanel::ButtonOpen() { NotBuilt("DailyPanel.ButtonOpen"); }

// The hub is never shown while a stand-in, so there is nothing to redraw; it draws the counters
// afresh whenever it opens.
void DailyPanel::Refresh() {}

void DailyPanel::RefreshDaily() {}

// Never open while the window is a stand-in.
void DailyPanel::ButtonClose() {}

} // namespace Devozaz
