#include "src/items/ItemControl.h"

#include <memory>

#include "src/app/NotBuilt.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"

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

} // namespace Devozaz
