#include "src/items/GameUIBag.h"

#include <string>

#include "engine/core/Log.h"
#include "src/app/Debuger.h"
#include "src/app/NotBuilt.h"
#include "src/app/SaveManager.h"
#include "src/app/UIManager.h"
#include "src/campaign/AutoFindBox.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/GameUIHero.h"
#include "src/items/ItemControl.h"
#include "src/main/city/InputControl.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

namespace {
// Bytes of one bag entry of 21000.
constexpr int32_t EntryBytes = 10;
} // namespace

void GameUIBag::GetBagInfo() {
    SendPackage(CM_ITEM_LIST).Send(SM_ITEM_LIST, eng::Handler(&GameUIBag::RefrehsBagInfo), true);
}

void GameUIBag::RefrehsBagInfo(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_ITEM_LIST, eng::Handler(&GameUIBag::RefrehsBagInfo));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    PlayerData* p = NetData::playerData.get();
    if (rp && p && rp->BodyRemaining() >= 2) {
        const int16_t declared = rp->getShort();
        int32_t n = 0;
        try {
            n = declared > 0 ? rp->CheckCount(declared, EntryBytes) : 0;
        } catch (const FrameReadError& e) {
            // Entries the body cannot hold: nothing of it is applied, and no hero list follows.
            eng::Log::Error(std::string("bag list refused: ") + e.what());
            return;
        }
        p->CleanBag();
        Debuger::LogError("背包总数！" + std::to_string(declared));
        for (int32_t i = 0; i < n; ++i) {
            const int32_t id = rp->getInt();
            const int32_t rid = rp->getInt();
            const int16_t count = rp->getShort();
            if (rid == 0) {
                Debuger::LogError("数据错误模板id为 0, ID " + std::to_string(id) + ",rid 0,count " + std::to_string(count) +
                                " ,total item index " + std::to_string(i));
                continue;
            }
            ItemControl::AddItem(id, rid, count, false);
        }
    }
    ItemControl::GetItemInfo();
    GameUIHero::GetInfo();
}

void GameUIBag::RefreshUI(const eng::Objs&) {
    // A hidden bag has nothing to redraw; it opens redrawn.
    if (!IsShow()) return;
    NotBuilt("GameUIBag.RefreshUI");
}

void GameUIBag::ButtonOpen() { NotBuilt("GameUIBag.ButtonOpen"); }

void GameUIBag::ButtonClose() {}

std::shared_ptr<ItemData> GameUIBag::NextMap() {
    PlayerData* p = NetData::playerData.get();
    if (!p) return nullptr;
    for (int32_t rid : MapTemplates)
        if (std::shared_ptr<ItemData> map = p->GetItemByRid(rid); map && map->num > 0) return map;
    return nullptr;
}

void GameUIBag::ButtonOpenFindBox() {
    std::shared_ptr<ItemData> map = NextMap();
    if (!map) return;
    NotBuilt("GameUIBag.ButtonOpenFindBox");
    focus = map;
}

void GameUIBag::ButtonGet(const std::shared_ptr<ItemData>& item) {
    if (!item || item->effectType != MapEffect) return;
    ButtonClose();
    SaveManager::AnalyticsDayEvent("useMap");
    panelItem = item;
    if (UIManager* ui = UIManager::instance()) {
        ui->RemoveEvent(UIManager::MessageInfo::FindWayOver, eng::Handler(&GameUIBag::CallBack_FindWayOver));
        ui->AddEvent(UIManager::MessageInfo::FindWayOver, eng::Handler(&GameUIBag::CallBack_FindWayOver));
    }
    if (InputControl* walker = InputControl::instance) walker->FindMapPoint(item->rid);
    else eng::Log::Warning("no avatar to walk to the dig point");
}

void GameUIBag::ButtonGuaji(const std::shared_ptr<ItemData>& item) {
    ButtonClose();
    if (AutoFindBox* hunt = AutoFindBox::instance()) hunt->ButtonOpen(item);
}

void GameUIBag::CallBack_FindWayOver(const eng::Objs& objs) {
    if (!objs.empty()) return;
    // The panel closes with the walk's end: a later arrival (the auto hunt's) is not the panel's.
    if (UIManager* ui = UIManager::existing())
        ui->RemoveEvent(UIManager::MessageInfo::FindWayOver, eng::Handler(&GameUIBag::CallBack_FindWayOver));
    GameUIFindBox::ButtonOpen(0, std::exchange(panelItem, nullptr), 0);
}

} // namespace Devozaz
