// The star stones' rules: the bag's gems, the automatic pick, the synthesis chance and results.
// The constellation's slots (layout, openings, states, attributes) are in StarStoneSlots.cpp.
#include "src/items/StarStoneManager.h"

#include <algorithm>
#include <string>

#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/items/StarStone.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

// Entry at (from 1) of a constant row's "," list; none when the list is shorter.
std::optional<int32_t> LevelEntry(int32_t row, int32_t at) {
    // Positions count from 1, so level 3 reads v[2]. Testing for values below 1 first keeps 0 and
    // negatives from turning into huge indexes in the cast.
    const std::vector<int32_t> v = TableRead::ConstantList(row);
    if (at < 1 || static_cast<size_t>(at) > v.size()) return std::nullopt;
    return v[static_cast<size_t>(at) - 1];
}

} // namespace

StarStoneManager& StarStoneManager::instance() {
    if (!_instance) _instance = std::make_unique<StarStoneManager>();
    return *_instance;
}

// The tables must be loaded before this runs. Without gemTemplate the top level becomes 0, and
// GetThreeStone then has no level to search.
void StarStoneManager::Init() {
    StarStoneIni::MakeStoneCount = TableRead::ConstantInt(MakeCountRow, 0);
    StarStoneIni::MAX_STAR_LV = GetMaxLevel();
}

int32_t StarStoneManager::GetMaxLevel() {
    // 0 means not computed yet, so a missing table is tried again at the next call, while a level
    // once found is kept even if the table changes.
    if (_maxLevel != 0) return _maxLevel;
    int32_t top = 0;
    if (const Table* t = XmlManager::GetTable(XmlType::gemTemplate))
        for (const auto& [id, row] : *t) top = std::max(top, TableRead::IntOr(row, "level", 0));
    _maxLevel = top;
    return _maxLevel;
}

StarStoneManager::Gems StarStoneManager::GetItemAllList(int32_t type, int32_t level) {
    Gems out;
    const PlayerData* p = NetData::playerData.get();
    if (!p) return out;
    for (int32_t id : p->itemList) {
        std::shared_ptr<ItemData> item = p->GetItemByFid(id);
        if (!item || item->type != ItemType::Stone) continue;
        if ((type == 0 || item->stoneType == type) && (level == 0 || item->stoneLv == level)) out.push_back(item);
    }
    // Each field decides only when it differs, and full equality returns false. The sort needs
    // that strict order; a >= here would break it.
    std::stable_sort(out.begin(), out.end(), [](const std::shared_ptr<ItemData>& a, const std::shared_ptr<ItemData>& b) {
        if (a->stoneType != b->stoneType) return a->stoneType < b->stoneType;
        if (a->stoneLv != b->stoneLv) return a->stoneLv > b->stoneLv;
        if (a->var != b->var) return a->var > b->var;
        return a->gs > b->gs;
    });
    return out;
}

// With no window open there is no kind filter, so gems of every kind are considered.
StarStoneManager::Gems StarStoneManager::GetThreeStone() {
    const StarStone* w = StarStone::instance();
    return GetThreeStone(w ? static_cast<int32_t>(w->stoneType) : StarStoneIni::ALL);
}

// Levels are searched upwards and a level's partial pick is dropped. With two gems at level 1 and
// four at level 2, the result is three of level 2. The top level is left out because its gems are
// not fused.
StarStoneManager::Gems StarStoneManager::GetThreeStone(int32_t kind) {
    for (int32_t level = 1; level < StarStoneIni::MAX_STAR_LV; ++level) {
        Gems picked;
        // Each pick is a new record with a count of 1, so the bag's stacks stay unchanged. A stack
        // of five fills all three picks; stacks of two and two give two from the first and one
        // from the second.
        for (const std::shared_ptr<ItemData>& stack : GetItemAllList(kind, level))
            for (int32_t k = 0; k < stack->num && picked.size() < 3; ++k) picked.push_back(std::make_shared<ItemData>(stack->id, stack->rid, 1));
        if (picked.size() >= 3) return picked;
    }
    return {};
}

// The second decimal digit marks a variation: 11003 is one, 10003 is not. Ids of a single digit
// never are.
bool StarStoneManager::IsVariationStone(int32_t id) {
    const std::string digits = std::to_string(id);
    return digits.size() > 1 && digits[1] == '1';
}

int32_t StarStoneManager::variatStoneCount(const std::vector<int32_t>& ids) {
    return static_cast<int32_t>(std::count_if(ids.begin(), ids.end(), &IsVariationStone));
}

// Entries count from 0, and the index is the number of variation gems used, so the first entry is
// the chance with none. A missing or unreadable entry gives 0.
float StarStoneManager::parseChangle(int32_t index) {
    std::optional<std::string_view> v = XmlManager::GetValue(XmlType::constantTemplate, VariationRow, "value");
    if (!v || index < 0) return 0.0f;
    std::optional<std::string_view> entry = TableRead::Element(*v, ',', static_cast<size_t>(index));
    return entry ? TableRead::TryFloat(*entry).value_or(0.0f) : 0.0f;
}

int32_t StarStoneManager::LuckStoneId() { return TableRead::ConstantInt(LuckStoneRow, 0); }

// Example: base 8000, most 3000, step 700. The sum would pass 10000, so maxAdd drops to 2000,
// which takes three stones (2000 / 700 rounded up). With three in the bag the 2100 they give is
// cut to 2000, for a total of 10000; with two they add 1400, for 9400.
float StarStoneManager::GetPercent(int32_t varStoneCount, int32_t stoneLV, int32_t& stoneCount, float& addPercent) {
    const int32_t base = static_cast<int32_t>(parseChangle(varStoneCount));
    // Both outputs are set before the early return, so the caller never reads old values.
    stoneCount = 0;
    addPercent = 0.0f;
    const std::optional<int32_t> most = LevelEntry(LuckMaxRow, stoneLV);
    const std::optional<int32_t> step = LevelEntry(LuckStepRow, stoneLV);
    // No step, or none above 0, for the level: the luck stones add nothing (no division by 0).
    if (!most || !step || *step <= 0) return static_cast<float>(base);
    int32_t maxAdd = *most;
    if (base + maxAdd >= 10001) maxAdd = 10000 - base;
    const int32_t per = *step;
    int32_t count = maxAdd / per + (maxAdd % per != 0 ? 1 : 0);
    const PlayerData* p = NetData::playerData.get();
    std::shared_ptr<ItemData> luck = p ? p->GetItemByRid(LuckStoneId()) : nullptr;
    // No player or no luck stone in the bag means none are used.
    count = luck ? std::min(count, luck->num) : 0;
    stoneCount = std::max(count, 0);
    addPercent = static_cast<float>(std::min(per * stoneCount, maxAdd));
    return static_cast<float>(base) + addPercent;
}

// An empty list counts as full, so a caller that needs gems must check the size itself, as
// IsAllSameStone does.
bool StarStoneManager::isFullIcon(const Gems& slots) {
    return std::all_of(slots.begin(), slots.end(), [](const std::shared_ptr<ItemData>& g) { return g != nullptr; });
}

bool StarStoneManager::IsAnyStoneLevelMax(const Gems& slots) {
    return std::any_of(slots.begin(), slots.end(),
                       [](const std::shared_ptr<ItemData>& g) { return g && g->stoneLv >= StarStoneIni::MAX_STAR_LV; });
}

bool StarStoneManager::IsAllSameStone(const Gems& slots, bool isCheckIsVar) {
    // MakeStoneCount is 0 until Init has run, so the separate test for 3 keeps the indexes 0 to 2
    // in range. isFullIcon rules out the null gems that would otherwise be dereferenced below.
    if (static_cast<int32_t>(slots.size()) < StarStoneIni::MakeStoneCount || slots.size() < 3 || !isFullIcon(slots)) return false;
    const ItemData& first = *slots[0];
    for (size_t i = 1; i < 3; ++i) {
        const ItemData& g = *slots[i];
        if (g.stoneType != first.stoneType || g.stoneLv != first.stoneLv) return false;
        if (isCheckIsVar && g.var != first.var) return false;
    }
    return true;
}

// Both kinds of gem lead to the same pair: 10003 and 11003 each give 10004 and 11004. This relies
// on a variation's id being its normal gem's id plus 1000.
std::vector<int32_t> StarStoneManager::CreareTemplateList(int32_t _templateId) {
    const int32_t normal = IsVariationStone(_templateId) ? _templateId - 1000 : _templateId;
    return {normal + 1, normal + 1001};
}

} // namespace Devozaz
