/*
 * Fills one bag slot around its item cell and decides on the red dot. Slots are refilled, so each
 * path through Init sets the focus frame, strength text and dot anew.
 */
#include "src/main/cells/One_Bag.h"

#include <string>

#include "engine/core/Log.h"
#include "src/data/ItemData.h"
#include "src/data/TableRead.h"
#include "src/items/GameUIBag.h"
#include "src/main/cells/CellParts.h"
#include "src/social/ChatManger.h"

namespace Devozaz {

bool One_Bag::CanCombine(const ItemData& item) {
    if (item.type != ItemType::Item || item.effectType != 6) return false;
    const std::string_view arg = item.effectArg;
    // Without a comma, find gives npos and substr keeps the whole text. With "50,1001" the need is
    // 50, so 60 held pieces qualify and 49 do not.
    const std::optional<int32_t> need = TableRead::TryInt(arg.substr(0, arg.find(',')));
    if (!need) {
        eng::Log::Warning("item " + std::to_string(item.rid) + ": effectArg \"" + item.effectArg + "\" names no count");
        return false;
    }
    return item.num >= *need;
}

void One_Bag::Init(std::shared_ptr<ItemData> data) {
    item = std::move(data);
    if (!item) {
        oneItem->Clear();
        cells::SetShown(focus, false);
        cells::SetText(strength, "");
        // An emptied slot shows no dot of the piece it held.
        cells::SetShown(red, false);
        return;
    }
    oneItem->InitFromItemData(item);
    // Compares pointers, not contents: an equal copy of the focused item gets no frame. Empty
    // slots returned earlier, so they can't match a null focus.
    cells::SetShown(focus, item == GameUIBag::focus);
    if (item->type == ItemType::Equip) {
        const int32_t lv = item->strengthLv();
        cells::SetText(strength, lv >= 1 ? std::string(ChatManger::color_strength) + "+" + std::to_string(lv) : "");
        cells::SetShown(red, false);
        return;
    }
    cells::SetText(strength, "");
    cells::SetShown(red, CanCombine(*item));
}

} // namespace Devozaz
