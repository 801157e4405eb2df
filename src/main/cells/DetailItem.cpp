/*
 * Fills a reward cell from a drop entry, which is either an amount of a resource or an item
 * record; entries it can't use are logged and change nothing.
 */
#include "src/main/cells/DetailItem.h"

#include <string>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/config/ValueTool.h"
#include "src/data/ItemData.h"
#include "src/data/RewardData.h"
#include "src/main/cells/CellParts.h"

namespace Devozaz {

void DetailItem::Fill(const std::any& obj) {
    // The pointer form of any_cast gives null on a wrong type instead of throwing.
    const auto* vo = std::any_cast<DropFixedVO>(&obj);
    if (!vo) {
        eng::Log::Error("DetailItem: not an entry of a fixed drop");
        return;
    }
    if (vo->itemType == RewardItemType::Res) {
        const auto type = static_cast<ResType>(vo->resoureType);
        cells::SetSprite(quitly, "ikuang");
        cells::SetSprite(icon, DevozazTools::GetResString(type));
        // A resource shows its amount even at 1, with an "x"; an item shows a bare number, and
        // only from 2 up.
        cells::SetText(count, "x" + ValueTool::CutNum(vo->resoureValue));
        return;
    }
    if (!vo->itemData) {
        eng::Log::Error("DetailItem: a drop entry of kind " + std::to_string(static_cast<int32_t>(vo->itemType)) +
                        " without its item");
        return;
    }
    const ItemData& d = *vo->itemData;
    cells::SetSprite(quitly, DevozazTools::GetQualitySpriteName(d.quality, 0));
    cells::SetSprite(icon, d.icon);
    cells::SetText(count, d.num >= 2 ? std::to_string(d.num) : "");
}

} // namespace Devozaz
