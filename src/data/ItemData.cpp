/*
 * Fills an item from the template table chosen by the first digit of its rid, and formats its
 * attributes for labels. Refresh runs from the constructor and sets the type and table fields; for
 * equipment it hands over to SetStrengthLv, which derives the base attributes and the prices that
 * depend on the level. The text methods build coloured lines from the stored lists or the tables,
 * and the label setters hide their root when the text is empty. IsCanStarUp combines the item's
 * state with constant rows and the player's stock.
 */
#include "src/data/ItemData.h"

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/DataTools.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

// A missing column and a cell that is not a number both give nullopt, so callers choose one
// fallback for the two cases.
std::optional<int32_t> IntCell(const Row& row, std::string_view column) {
    auto v = row.Get(column);
    return v ? TableRead::TryInt(*v) : std::nullopt;
}

// The type|value pairs of a template cell; a broken cell is logged and adds nothing more.
std::vector<std::pair<AttributeType, float>> TemplatePairs(const Row& row, XmlType type) {
    auto cell = row.Get("attribute");
    if (!cell || cell->empty())
        return {};
    try {
        return TableRead::Pairs(*cell, type, row.Id(), "attribute");
    } catch (const TableDataError& e) {
        eng::Log::Error(e.what());
        return {};
    }
}

// One line per pair, without a final newline. With skipZero, a list of zeros gives an empty text,
// which makes Show hide the block.
std::string Lines(const std::vector<std::pair<AttributeType, float>>& attrs, bool skipZero) {
    std::string text;
    for (const auto& [t, v] : attrs) {
        if (skipZero && v == 0)
            continue;
        text += "[FFFF00]" + DataTools::GetAttrName(t) + "[-] " + DataTools::GetAttrValue(t, v) + "\n";
    }
    // The check is needed because pop_back on an empty string is undefined.
    if (!text.empty())
        text.pop_back();
    return text;
}

// Stops at the shorter list, so three types with two values give two pairs.
std::vector<std::pair<AttributeType, float>> Zip(const std::vector<AttributeType>& types, const std::vector<float>& values) {
    std::vector<std::pair<AttributeType, float>> out;
    for (size_t i = 0; i < types.size() && i < values.size(); ++i)
        out.emplace_back(types[i], values[i]);
    return out;
}

void Show(const std::string& text, eng::Ref<eng::GameObject> root, eng::ui::Label* label) {
    if (label)
        label->SetText(text);
    if (eng::GameObject* r = root.Get())
        r->SetActive(!text.empty());
}

int32_t ElementInt(std::string_view list, size_t index) {
    return TableRead::TryInt(TableRead::ElementOrLast(list, '@', index)).value_or(0);
}

} // namespace

ItemData::ItemData(int32_t id, int32_t rid, int32_t num) : id(id), num(num), rid(rid) { Refresh(); }

// Can be run again on the same item. An unknown rid or missing row is logged and returns early,
// leaving the earlier field values in place. For equipment it also resets the strengthening level
// to 0, so a level has to be set after this call.
void ItemData::Refresh() {
    if (rid == 0) {
        eng::Log::Error("数据出错，rid = 0");
        return;
    }
    // The leading decimal digit picks the table; a negative rid starts with a minus sign and ends
    // in the default case.
    const std::string digits = std::to_string(rid);
    std::optional<Row> row;
    switch (digits[0]) {
    case '6': {
        row = XmlManager::GetRow(XmlType::runeTemplate, rid, true);
        if (!row) {
            eng::Log::Error("runeTemplate id not found! " + digits + " ");
            return;
        }
        type = ItemType::Runes;
        runeLv = IntCell(*row, "level").value_or(0);
        runeType = IntCell(*row, "type").value_or(0);
        price = 0;
        amount = 1;
        // Emptied before refilling, since the loop below appends and a second Refresh would
        // otherwise double the attributes.
        attributeRuneList.clear();
        attributeRunesExList.clear();
        runeAttr.clear();
        for (const auto& [t, v] : TemplatePairs(*row, XmlType::runeTemplate)) {
            runeAttr += DataTools::GetAttrName(t) + " [00ff00]" + DataTools::GetAttrValue(t, v) + "[-]";
            ValueToolAttr::AddAttr(&attributeRunesExList, t, v);
        }
        break;
    }
    case '3': {
        row = XmlManager::GetRow(XmlType::gemTemplate, rid, true);
        if (!row) {
            eng::Log::Error("gemTemplate id not found! " + digits + " ");
            return;
        }
        // The second digit decides: a rid starting with 31 gives 1, one starting with 32 gives 0.
        var = digits.size() > 1 && digits[1] == '1' ? 1 : 0;
        type = ItemType::Stone;
        stoneLv = IntCell(*row, "level").value_or(0);
        stoneType = IntCell(*row, "type").value_or(0);
        price = IntCell(*row, "saleGold").value_or(0);
        amount = 999;
        attributeStoneExList.clear();
        // Rebuilt, not appended to, so that loading a template again does not repeat the lines.
        stoneAttr.clear();
        for (const auto& [t, v] : TemplatePairs(*row, XmlType::gemTemplate)) {
            stoneAttr += DataTools::GetAttrName(t) + "  [00ff00]" + DataTools::GetAttrValue(t, v) + "[-]\n";
            ValueToolAttr::AddAttr(&attributeStoneExList, t, v);
        }
        break;
    }
    case '2': {
        row = XmlManager::GetRow(XmlType::itemTemplate, rid, true);
        if (!row) {
            eng::Log::Error("itemTemplate id not found! " + digits + " ");
            return;
        }
        type = ItemType::Item;
        useNum = IntCell(*row, "useLimt").value_or(0);
        smallType = IntCell(*row, "type").value_or(0);
        equipPart = EquipPart::None;
        price = IntCell(*row, "saleGold").value_or(0);
        // As with the other guarded cells, a missing column keeps the value the item already had.
        if (auto v = row->Get("output"))
            output = std::string(*v);
        isCheck = true;
        if (auto v = IntCell(*row, "item_iEffect"))
            effectType = *v;
        if (auto v = row->Get("effectArg"))
            effectArg = std::string(*v);
        amount = IntCell(*row, "amount").value_or(1);
        // Depends on amount from the line above; a missing amount counts as 1 and so still allows
        // compose.
        compose = amount == 1 && row->contains("smeltValue");
        break;
    }
    case '1':
    case '4':
    case '5': {
        row = XmlManager::GetRow(XmlType::equipmentBaseTemplate, rid, true);
        if (!row) {
            eng::Log::Error("equipmentBaseTemplate id not found! " + digits + " ");
            return;
        }
        type = ItemType::Equip;
        int32_t part = IntCell(*row, "equip_eType").value_or(0);
        smallType = part;
        equipPart = static_cast<EquipPart>(part);
        if (auto v = row->Get("output"))
            output = std::string(*v);
        // The list counts level 0 as an element, so 0@1@2@3 has four entries and a maximum of 3.
        if (auto levels = XmlManager::GetValue(XmlType::equipmentStrengTemplate, rid, "level", true))
            strengthMaxLv = static_cast<int32_t>(TableRead::Count(*levels, '@')) - 1;
        compose = true;
        // Must come after type is set: SetStrengthLv skips the price columns for an item that is
        // not yet Equip.
        SetStrengthLv(0);
        break;
    }
    default:
        eng::Log::Error("数据出错，未找到数据 ：" + digits);
        return;
    }
    // Read before the name, which is wrapped in the colour of this quality.
    if (auto q = IntCell(*row, "quality"))
        quality = static_cast<QualityType>(*q);
    if (auto n = IntCell(*row, "name_i18n"))
        name = DataTools::GetQualityColor(quality) + DataTools::GetLanguage(*n) + "[-]";
    if (auto v = row->Get("icon"))
        icon = std::string(*v);
    else
        eng::Log::Warning("no find Value: item " + digits + ",icon");
    if (auto d = IntCell(*row, "description_i18n"))
        about = DataTools::GetLanguage(*d);
}

// Stores the level as given, without clamping to strengthMaxLv, then rebuilds everything derived
// from it.
void ItemData::SetStrengthLv(int32_t value) {
    strengthLv_ = value;
    AttrDic attrs;
    try {
        // The item itself is passed, so strengthLv_ has to be stored first. If this throws, attrs
        // stays empty and the base lists end up empty, not stale.
        attrs = ValueToolAttr::GetEquipAttr(*this, -1);
    } catch (const TableDataError& e) {
        eng::Log::Error(e.what());
    }
    attributeBaseList.clear();
    attributeBaseValueList.clear();
    // The two lists are parallel: index i of one belongs to index i of the other.
    for (const auto& [t, v] : attrs) {
        attributeBaseList.push_back(t);
        attributeBaseValueList.push_back(v);
    }
    // Other item types keep the price Refresh took from their own template.
    if (type != ItemType::Equip)
        return;
    auto row = XmlManager::GetRow(XmlType::equipmentStrengTemplate, rid, true);
    if (!row)
        return;
    // A negative level reads the first element; a direct cast to size_t would give a huge index.
    size_t level = static_cast<size_t>(value < 0 ? 0 : value);
    if (auto v = row->Get("sellGold"))
        price = ElementInt(*v, level);
    if (auto v = row->Get("strengGold"))
        strengthPrice = ElementInt(*v, level);
    if (auto v = row->Get("strengStone"))
        strengthStone = ElementInt(*v, level);
}

std::string ItemData::BaseAttrText() const { return Lines(Zip(attributeBaseList, attributeBaseValueList), true); }

std::string ItemData::WashText() const { return Lines(Zip(attributeAddList, attributeAddValueList), true); }

// The list holds ids of the player's rune items, 0 for none; an id the player no longer holds adds
// nothing. Two runes with the same attribute give two lines, and zero values are shown, unlike in
// the other texts.
std::string ItemData::RuneText() const {
    PlayerData* p = NetData::playerData.get();
    std::vector<std::pair<AttributeType, float>> attrs;
    for (int32_t runeId : attributeRuneList) {
        if (runeId == 0 || !p)
            continue;
        if (std::shared_ptr<ItemData> rune = p->GetItemByFid(runeId))
            for (const auto& e : rune->attributeRunesExList)
                attrs.push_back(e);
    }
    return Lines(attrs, false);
}

// Empty when the equipment row has no starId; otherwise the attributes at the current star, with
// table errors logged.
std::string ItemData::StarUpText() const {
    auto starId = XmlManager::GetValue(XmlType::equipmentBaseTemplate, rid, "starId", true);
    int32_t sid = starId ? TableRead::TryInt(*starId).value_or(0) : 0;
    if (sid == 0)
        return {};
    try {
        AttrDic d = ValueToolAttr::GetAttributeFromDic(TableRead::NeedRow(XmlType::equipstarBaseTemplate, sid), star);
        return Lines(std::vector<std::pair<AttributeType, float>>(d.begin(), d.end()), true);
    } catch (const TableDataError& e) {
        eng::Log::Error(e.what());
        return {};
    }
}

void ItemData::SetBaseAttrString(eng::Ref<eng::GameObject> root, eng::ui::Label* label) const {
    Show(BaseAttrText(), root, label);
}
void ItemData::SetWashString(eng::Ref<eng::GameObject> root, eng::ui::Label* label) const {
    Show(WashText(), root, label);
}
void ItemData::SetRuneString(eng::Ref<eng::GameObject> root, eng::ui::Label* label) const {
    Show(RuneText(), root, label);
}
void ItemData::SetStarUpString(eng::Ref<eng::GameObject> root, eng::ui::Label* label) const {
    Show(StarUpText(), root, label);
}

// True when the system is open, a further star exists, and the strengthening level, the cost item
// and the stones all suffice for the current star.
bool ItemData::IsCanStarUp() const {
    if (!DevozazTools::isSystemOpen(36))
        return false;
    auto row = XmlManager::GetRow(XmlType::equipmentBaseTemplate, rid, true);
    int32_t starId = TableRead::IntOr(row, "starId", 0);
    int32_t costId = TableRead::IntOr(row, "starCostId", 0);
    if (starId == 0)
        return false;
    auto levels = XmlManager::GetValue(XmlType::equipstarBaseTemplate, starId, "starLv", true);
    // The last star has no successor: with levels 0@1@2, stars 0 and 1 pass and 2 fails. The
    // negative test comes before the cast to size_t.
    if (!levels || star < 0 || static_cast<size_t>(star) >= TableRead::Count(*levels, '@') - 1)
        return false;
    std::vector<int32_t> needLv = TableRead::ConstantList(200);
    std::vector<int32_t> needCost = TableRead::ConstantList(198);
    std::vector<int32_t> stones = TableRead::ConstantList(199);
    size_t s = static_cast<size_t>(star);
    // stones needs one element more than the others because its first is the stone's template id;
    // passing here also makes stones[0] below valid.
    if (s >= needLv.size() || s >= needCost.size() || s + 1 >= stones.size())
        return false;
    if (strengthLv_ < needLv[s])
        return false;
    PlayerData* p = NetData::playerData.get();
    // An item the player does not hold, or no player at all, counts as 0.
    auto countOf = [p](int32_t tempId) {
        std::shared_ptr<ItemData> it = p ? p->GetItemByRid(tempId) : nullptr;
        return it ? it->num : 0;
    };
    if (countOf(costId) < needCost[s])
        return false;
    // Amounts are shifted by one behind the id: star 0 needs stones[1], star 1 needs stones[2].
    return countOf(stones[0]) >= stones[s + 1];
}

} // namespace Devozaz
