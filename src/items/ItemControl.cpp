#include "src/items/ItemControl.h"

#include <memory>

#include "src/app/NotBuilt.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

void ItemControl::AddItem(int32_t itemId, int32_t templateId, int32_t count, bool) {
    NotBuilt("ItemControl.AddItem");
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    if (std::shared_ptr<ItemData> same = p->GetItemByRid(templateId); same && same->amount != 1) {
        same->num += count;
        return;
    }
    auto item = std::make_shared<ItemData>(itemId, templateId, count);
    p->AddBackItem(item);
    p->AddBag(item->id);
}

void ItemControl::GetItemInfo() { NotBuilt("ItemControl.GetItemInfo"); }

void ItemControl::UseItem(int32_t id, int32_t hid, int16_t num, eng::Handler callBack) {
    NotBuilt("ItemControl.UseItem");
    useCallBack = std::move(callBack);
    SendPackage p(CM_ITEM_USE);
    p.addInt(id);
    p.addInt(hid);
    p.addShort(num);
    p.Send(SM_ITEM_RESULT, eng::Handler(&ItemControl::Net21003_CallBack), true);
}

void ItemControl::Net21003_CallBack(const eng::Objs& objs) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(SM_ITEM_RESULT, eng::Handler(&ItemControl::Net21003_CallBack));
    // Taken first: a callback that uses again stores its own.
    eng::Handler run = std::move(useCallBack);
    useCallBack = {};
    run(objs);
}

} // namespace Devozaz
