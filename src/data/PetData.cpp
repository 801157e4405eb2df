/*
 * Derives a pet's names, limits, costs and guard attributes from the template tables and keeps
 * them in step with its star, quality, level and experience. List cells are read by position, and
 * a position past the end falls back to the last entry. The guard attributes depend on quality and
 * level together, so a change to either one rebuilds them. Setting experience can raise the level,
 * so level, expMax and levelMax must be up to date before experience is set.
 */
#include "src/data/PetData.h"

#include "engine/core/Log.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/DataTools.h"
#include "src/data/TableRead.h"
#include "src/net/EnumValue.h"

#include <algorithm>

namespace Devozaz {
namespace {

// Quality values count from 1 and list entries from 0, so value 3 reads entry 2. The clamp sends
// values below 1 to the first entry and values above 10 to the tenth.
size_t QualityIndex(QualityType q) { return static_cast<size_t>(std::clamp(EnumValue(q) - 1, 0, 9)); }

template <class T>
T ElementOrLast(const std::vector<T>& list, size_t index, T fallback) {
    if (list.empty())
        return fallback;
    return list[std::min(index, list.size() - 1)];
}

} // namespace

// have is still false while this runs, so SetStar takes needPartNum from the first list entry.
// After have changes, SetStar must run again for needPartNum to follow.
PetData::PetData(int32_t rid, int32_t l, int32_t s, QualityType q) : rid(rid) {
    auto row = XmlManager::GetRow(XmlType::petBaseTemplate, rid, true);
    SetStar(s);
    SetQuality(q);
    // SetQuality above computed guardAttr with the default level 1; the refreshes below redo it
    // with l.
    level_ = l;
    Refreshlevel();
    RefreshGuardAttr();
    if (auto pos = TableRead::Cell(row, "position"))
        for (std::string_view p : TableRead::Split(*pos, ','))
            if (auto v = TableRead::TryInt(p))
                guardRange.push_back(*v);
    if (auto n = TableRead::Cell(row, "position_i18n"))
        guardName = DataTools::GetLanguage(TableRead::TryInt(*n).value_or(0));
    partID = TableRead::IntOr(row, "item", 0);
    soul.clear();
    if (auto skills = XmlManager::GetValue(XmlType::petStarTemplate, rid, "skill", true))
        for (std::string_view p : TableRead::Split(*skills, '@'))
            if (auto v = TableRead::TryInt(p))
                skillPassive.push_back(*v);
}

void PetData::SetStar(int32_t value) {
    star_ = value;
    auto row = XmlManager::GetRow(XmlType::petStarTemplate, rid, true);
    if (row) {
        if (auto v = row->Get("star"))
            starMax = static_cast<int32_t>(TableRead::Count(*v, '@'));
        size_t index = static_cast<size_t>(std::max(star_ - 1, 0));
        if (auto v = row->Get("icon"))
            icon = std::string(TableRead::ElementOrLast(*v, '@', index));
        if (auto v = row->Get("prefab"))
            prefab = std::string(TableRead::ElementOrLast(*v, '@', index));
    }
    // With have set, the star itself is the index: star 2 reads entry 2, and a pet at starMax
    // needs no parts. Entry 0 is the count used while have is false.
    std::vector<int32_t> parts = TableRead::ConstantList(44);
    if (have)
        needPartNum = star_ == starMax ? 0 : ElementOrLast(parts, static_cast<size_t>(std::max(star_, 0)), 0);
    else
        needPartNum = ElementOrLast(parts, 0, 0);
}

void PetData::SetQuality(QualityType value) {
    quality_ = value;
    auto nameId = XmlManager::GetValue(XmlType::petBaseTemplate, rid, "name_i18n", true);
    name = DataTools::GetQualityColor(value) +
           (nameId ? DataTools::GetLanguage(TableRead::TryInt(*nameId).value_or(0)) : std::string()) + "[-]";
    RefreshGuardAttr();
    levelMax = ElementOrLast(TableRead::ConstantList(46), QualityIndex(value), 0);
    if (auto q = XmlManager::GetValue(XmlType::petAttributeTemplate, rid, "quality", true))
        qualityMax = static_cast<QualityType>(TableRead::Count(*q, '@'));
}

void PetData::SetLevel(int32_t value) {
    level_ = value;
    Refreshlevel();
    RefreshGuardAttr();
}

// A level without a readable row gets expMax 0, which SetExp takes as the end of progress.
void PetData::Refreshlevel() {
    auto v = XmlManager::GetValue(XmlType::petLevelTemplate, level_, "levelupExp", false);
    expMax = v ? TableRead::TryInt(*v).value_or(0) : 0;
    RefreshGuardAttr();
}

void PetData::RefreshGuardAttr() {
    guardAttr.clear();
    auto cell = XmlManager::GetValue(XmlType::petAttributeTemplate, rid, "attribute", true);
    if (!cell)
        return;
    std::string_view entry = TableRead::ElementOrLast(*cell, '@', QualityIndex(quality_));
    if (entry.empty())
        return;
    std::vector<std::string_view> parts = TableRead::Split(entry, '|');
    // Entries are type, base and growth triples: "3|10|2" at level 5 gives attribute 3 the value
    // 10 + 2 * 5 = 20. A bad triple is logged and skipped; the ones after it still count.
    for (size_t i = 0; i + 2 < parts.size(); i += 3) {
        auto t = TableRead::TryInt(parts[i]);
        auto base = TableRead::TryFloat(parts[i + 1]);
        auto grow = TableRead::TryFloat(parts[i + 2]);
        if (!t || !base || !grow) {
            eng::Log::Error("petAttributeTemplate " + std::to_string(rid) + ": bad entry \"" + std::string(entry) + "\"");
            continue;
        }
        guardAttr.Set(static_cast<AttributeType>(*t), *base + *grow * static_cast<float>(level_));
    }
}

// With expMax 100 now and 150 at the next level, a value of 260 gains a level and leaves 160, then
// gains another and leaves 10. A value equal to expMax levels up with 0 left.
void PetData::SetExp(int32_t value) {
    while (true) {
        exp_ = value;
        if (expMax == 0 || value < 0 || level_ == levelMax) {
            exp_ = 0;
            return;
        }
        if (value < expMax)
            return;
        // The cost of the level just filled is saved first, because Refreshlevel replaces expMax
        // with that of the new level.
        int32_t left = expMax;
        ++level_;
        Refreshlevel();
        RefreshGuardAttr();
        value -= left;
    }
}

} // namespace Devozaz
