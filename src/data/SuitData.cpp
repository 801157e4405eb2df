// A suit's costs and readiness, read from its suitTemplate row and the player's bag.
#include "src/data/FeatureRecords.h"

#include <string>
#include <string_view>
#include <vector>

#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

// The "@" entries of the suit's "cost"; none without a row.
std::vector<std::string_view> CostEntries(int32_t id, std::string& cell) {
    std::optional<Row> row = XmlManager::GetRow(XmlType::suitTemplate, id, false);
    std::optional<std::string_view> cost = TableRead::Cell(row, "cost");
    if (!cost) return {};
    cell = std::string(*cost);
    return TableRead::Split(cell, '@');
}

// An entry "count,template" as a new item record of that template and count.
std::shared_ptr<ItemData> CostItem(std::string_view entry) {
    const int32_t count = TableRead::TryInt(TableRead::Element(entry, ',', 0).value_or("")).value_or(0);
    const int32_t rid = TableRead::TryInt(TableRead::Element(entry, ',', 1).value_or("")).value_or(0);
    return std::make_shared<ItemData>(0, rid, count);
}

bool BagHolds(const ItemData& cost) {
    const PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<ItemData> stock = player ? player->GetItemByRid(cost.rid) : nullptr;
    return stock && stock->num >= cost.num;
}

} // namespace

std::shared_ptr<ItemData> SuitData::GetCombineCost() const {
    std::string cell;
    const std::vector<std::string_view> entries = CostEntries(id, cell);
    return CostItem(entries.empty() ? std::string_view{} : entries[0]);
}

std::shared_ptr<ItemData> SuitData::GetStarUpCost(int32_t star) const {
    if (star == -1) star = starLv;
    std::string cell;
    const std::vector<std::string_view> entries = CostEntries(id, cell);
    // With E entries the highest star is E - 1.
    if (star < 0 || static_cast<size_t>(star) + 1 >= entries.size()) return nullptr;
    return CostItem(entries[static_cast<size_t>(star) + 1]);
}

bool SuitData::IsCanCombine() const {
    if (isCombine) return false;
    return BagHolds(*GetCombineCost());
}

bool SuitData::IsCanStarUp() const {
    if (!isCombine) return false;
    const std::shared_ptr<ItemData> cost = GetStarUpCost(-1);
    return cost && BagHolds(*cost);
}

} // namespace Devozaz
