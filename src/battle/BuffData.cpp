#include "src/battle/BuffData.h"

#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/TableRead.h"

#include <string>
#include <vector>

namespace Devozaz {

BuffData::BuffData(std::string_view tempA1, std::string_view tempA2, int32_t l) {
    std::vector<std::string_view> f = TableRead::Split(tempA1, ',');
    if (f.size() < 4)
        throw TableDataError("buff text \"" + std::string(tempA1) + "\": four numbers expected");
    level = l;
    id = TableRead::Int(f[0], "buff id");
    cd = cdNow = TableRead::Int(f[1], "buff turns");
    hit = static_cast<float>(TableRead::Int(f[2], "buff chance")) * 0.0001f;
    isMe = TableRead::Int(f[3], "buff side") == 0;
    auto row = XmlManager::GetRow(XmlType::buffTemplate, id, true);
    target = TableRead::IntOr(row, "target", 0);
    value = ValueToolAttr::GetSplitSum(l, tempA2, 10);
    if (target == 0)
        value = -value;
    type = static_cast<BuffType>(TableRead::IntOr(row, "type_buff", 0));
    attr = static_cast<AttributeType>(TableRead::IntOr(row, "buff_attribute", 0));
    if (auto v = TableRead::Cell(row, "icon"))
        icon = std::string(*v);
}

} // namespace Devozaz
