#include "src/config/ValueToolAttributes.h"

#include "engine/core/Log.h"
#include "src/app/Debuger.h"
#include "src/battle/FighterData.h"
#include "src/battle/PassiveSkillData.h"
#include "src/config/TableMemo.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/IntMath.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/net/EnumValue.h"
#include "src/net/NetData.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>

namespace Devozaz {
namespace {

using A = AttributeType;
using Column = ValueToolAttr::Column;

// Ten-thousandths are multiplied by this single-precision constant, never divided by 10000.
constexpr float kTenThousandth = 0.0001f;

// The fourteen columns that hero, equipment-star, homeland-building and monster rows share, in
// table order.
constexpr std::array<Column, 14> kBasicColumns = {{
    {"hp", A::hp},
    {"attack", A::attack},
    {"phyDefense", A::phyDefense},
    {"magicDefense", A::magicDefense},
    {"hit", A::hit},
    {"dodge", A::dodge},
    {"crit", A::crit},
    {"critHurt", A::critHurt},
    {"offsetCrit", A::offsetCrit},
    {"offsetCritHurt", A::offsetCritHurt},
    {"withstand", A::withstand},
    {"ignoreDefense", A::ignoreDefense},
    {"luck", A::luck},
    {"power", A::power},
}};

template <size_t N, size_t M>
constexpr std::array<Column, N + M> Concat(const std::array<Column, N>& a, const std::array<Column, M>& b) {
    std::array<Column, N + M> out{};
    for (size_t i = 0; i < N; ++i)
        out[i] = a[i];
    for (size_t i = 0; i < M; ++i)
        out[N + i] = b[i];
    return out;
}

constexpr std::array<Column, 23> kAttributeColumns = Concat(kBasicColumns, std::array<Column, 9>{{
                                                                               {"speed", A::speed},
                                                                               {"damageup", A::hurtAdd},
                                                                               {"damagedown", A::reduceHurt},
                                                                               {"phyresist", A::phyWithstand},
                                                                               {"magicresist", A::magicWithstand},
                                                                               {"hpPercent", A::hpRadio},
                                                                               {"attackPercent", A::attackRadio},
                                                                               {"phyDefensePercent", A::phyDefenseRadio},
                                                                               {"magicDefensePercent", A::magicDefenseRadio},
                                                                           }});

// Monster rows name the resistances "phyWithstand" and "magicWithstand" and carry no
// percentage or damage column.
constexpr std::array<Column, 17> kMonsterColumns = Concat(kBasicColumns, std::array<Column, 3>{{
                                                                             {"phyWithstand", A::phyWithstand},
                                                                             {"magicWithstand", A::magicWithstand},
                                                                             {"speed", A::speed},
                                                                         }});

// The growth tables name each basic column with "Grow" after it ("hpGrow", "attackGrow", ...).
const std::array<Column, 14>& GrowthColumns() {
    static const std::array<std::string, 14> names = [] {
        std::array<std::string, 14> n;
        for (size_t i = 0; i < n.size(); ++i)
            n[i] = std::string(kBasicColumns[i].name) + "Grow";
        return n;
    }();
    static const std::array<Column, 14> columns = [] {
        std::array<Column, 14> c{};
        for (size_t i = 0; i < c.size(); ++i)
            c[i] = {names[i], kBasicColumns[i].type};
        return c;
    }();
    return columns;
}

PlayerData* Player() { return NetData::playerData.get(); }

size_t Index(int32_t i, std::string_view what) {
    if (i < 0)
        throw TableDataError(std::string(what) + ": negative index " + std::to_string(i));
    return static_cast<size_t>(i);
}

[[noreturn, gnu::noinline]] void NoWeight(A k) {
    throw TableDataError("no fight-power weight for attribute " + std::to_string(EnumValue(k)));
}

// A hero's power reads twenty-four weights at every recomputation: the look-up is made in place,
// the missing weight's error out of the way.
inline float Weight(A k) {
    const float* w = ValueToolAttr::AttrCoefficient.Find(k);
    if (!w) [[unlikely]]
        NoWeight(k);
    return *w;
}

// The weighted terms of the four main attributes (with their additions and percentages), then
// those of the stored attributes first to last, summed left to right.
float WeightedSum(const AttrDic& attr, int32_t first, int32_t last, float p) {
    for (int32_t k = first; k <= last; ++k)
        p = p + attr.Get(static_cast<A>(k)) * Weight(static_cast<A>(k));
    return p;
}

float MainAttributesPart(const AttrDic& attr) {
    float p = ValueToolAttr::GetTrueAttrValue(A::hp, attr) * Weight(A::hp);
    p = p + ValueToolAttr::GetTrueAttrValue(A::attack, attr) * Weight(A::attack);
    p = p + ValueToolAttr::GetTrueAttrValue(A::phyDefense, attr) * Weight(A::phyDefense);
    return p + ValueToolAttr::GetTrueAttrValue(A::magicDefense, attr) * Weight(A::magicDefense);
}

// The twenty weighted attribute terms of a hero's power, summed left to right.
float AttributePart(const AttrDic& attr) {
    return WeightedSum(attr, 26, 28, WeightedSum(attr, 9, 21, MainAttributesPart(attr)));
}

float PowerInRow(XmlType type, int32_t skillId) {
    auto v = XmlManager::GetValue(type, skillId, "fightPower", true);
    if (!v)
        throw TableDataError(TableRead::ContextOf(type, skillId, "fightPower") + ": missing");
    if (auto f = TableRead::TryFloat(*v))
        return *f;
    throw TableDataError(TableRead::ContextOf(type, skillId, "fightPower") + ": not a number");
}

// A hero's power is worked out again with every recomputation of its attributes.
float PowerIn(XmlType type, int32_t skillId) {
    static TableMemo<std::pair<XmlType, int32_t>, float> read;
    return read.Get({type, skillId}, [&] { return PowerInRow(type, skillId); });
}

// A passive's halo on its own fighter, as the hero's attributes take it.
void AddSelfForever(AttrDic& attr, int32_t skillId, int32_t level) {
    // Every recomputation of a hero asks again for the same passives at the same levels.
    static TableMemo<std::pair<int32_t, int32_t>, std::optional<AttrDic>> read;
    const std::optional<AttrDic>& halo = read.Get({skillId, level}, [&]() -> std::optional<AttrDic> {
        PassiveSkillData passive(nullptr, skillId, level);
        if (!passive.IsSelfForever())
            return std::nullopt;
        return passive.triggerAttr;
    });
    if (halo)
        ValueToolAttr::AttrCombine(attr, *halo, false);
}

// What a gem record built from its template carries as its attributes.
AttrDic GemAttributes(int32_t templateId) {
    AttrDic d;
    if (templateId == 0 || ValueToolAttr::FirstDigit(templateId) != '3')
        return d;
    auto row = XmlManager::GetRow(XmlType::gemTemplate, templateId, true);
    if (!row)
        return d;
    if (auto cell = row->Get("attribute"))
        for (const auto& [t, v] : TableRead::Pairs(*cell, XmlType::gemTemplate, templateId, "attribute"))
            ValueToolAttr::AddAttr(&d, t, v);
    return d;
}

// Entry `index` of each column of row id of a table that must have them all, times `factor`
// when there is one, added under the column's attribute.
void AddColumnsAt(AttrDic& d, XmlType type, int32_t id, std::span<const Column> columns, size_t index,
                  std::optional<float> factor) {
    Row row = TableRead::NeedRow(type, id);
    for (const Column& c : columns) {
        const float v = TableRead::FloatAt(TableRead::NeedCell(row, c.name, type), index, type, id, c.name);
        ValueToolAttr::AddAttr(&d, c.type, factor ? *factor * v : v);
    }
}

// An item's own extra attributes, then those of the runes set in it that the player holds.
void AddItemExtras(const ItemData& item, AttrDic& sum) {
    for (size_t i = 0; i < item.attributeAddList.size() && i < item.attributeAddValueList.size(); ++i)
        ValueToolAttr::AddAttr(&sum, item.attributeAddList[i], item.attributeAddValueList[i]);
    PlayerData* p = Player();
    for (int32_t runeId : item.attributeRuneList)
        if (std::shared_ptr<ItemData> rune = p ? p->GetItemByFid(runeId) : nullptr)
            ValueToolAttr::AttrCombine(sum, rune->attributeRunesExList, false);
}

// The floats from x upward that are all multiples of one spacing: [x, top] holds exactly the
// multiples of `spacing` there, so a sum landing in it rounds to one of them.
struct EvenStretch {
    double spacing;
    double top;
};

EvenStretch StretchAbove(float x) {
    const double m = std::fabs(static_cast<double>(x));
    // Below 2^-125 every float, either side of zero, is a multiple of the smallest spacing.
    if (m < std::ldexp(1.0, -125))
        return {std::ldexp(1.0, -149), std::ldexp(1.0, -125)};
    const int e = std::ilogb(x); // 2^e <= m < 2^(e+1)
    if (x > 0)
        return {std::ldexp(1.0, e - 23), std::ldexp(1.0, e + 1)};
    // Negative: toward zero the spacing stays until -2^e, or halves at once from -2^e itself.
    if (m == std::ldexp(1.0, e))
        return {std::ldexp(1.0, e - 24), -std::ldexp(1.0, e - 1)};
    return {std::ldexp(1.0, e - 23), -std::ldexp(1.0, e)};
}

// r := r + v, k times, in single precision. Within a stretch of evenly spaced floats every
// step moves r by the same amount once two steps in a row have (ties to even depend only on
// the parity of r's last digit, which two steps cover), so such runs are taken in one jump;
// a sum that stops changing r, or leaves the finite range, ends the run.
float AddRepeated(float r, float v, int64_t k) {
    if (k <= 0)
        return r;
    if (v == 0)
        return r + v; // adding a zero again changes nothing
    if (std::signbit(v)) {
        // Rounding to nearest is symmetric, except that an exact cancellation gives +0 either way.
        const float m = -AddRepeated(-r, -v, k);
        return m == 0 ? 0.0f : m;
    }
    while (k > 0) {
        const float next = r + v;
        if (next == r || !std::isfinite(next))
            return next;
        const EvenStretch s = StretchAbove(r);
        const double limit = s.top - s.spacing; // sums up to here stay inside the stretch
        const double step = static_cast<double>(next) - r;
        if (static_cast<double>(r) + v <= limit && static_cast<double>(next) + v <= limit &&
            static_cast<double>(next + v) - next == step) {
            // Steps j = 0, 1, ... keep their sum inside while r + j * step + v <= limit; one
            // fewer is taken than the bound allows, against rounding in the bound itself.
            const double bound = std::floor((limit - v - r) / step);
            const int64_t jump = std::min<int64_t>(k, std::max<int64_t>(2, static_cast<int64_t>(bound)));
            r = static_cast<float>(static_cast<double>(r) + static_cast<double>(jump) * step);
            k -= jump;
            continue;
        }
        r = next;
        --k;
    }
    return r;
}

} // namespace

const std::array<Column, 23>& ValueToolAttr::AttributeColumns() { return kAttributeColumns; }

void ValueToolAttr::InitValue() {
    AttrCoefficient.clear();
    unlockStar.clear();
    try {
        if (auto w = XmlManager::GetValue(XmlType::constantTemplate, 49, "value", true)) {
            std::vector<std::string_view> parts = TableRead::Split(*w, ',');
            for (size_t i = 0; i < parts.size(); ++i) {
                float v = TableRead::Float(parts[i], "constantTemplate 49 \"value\"");
                AttrCoefficient.Set(static_cast<A>(i + 1), v * kTenThousandth);
            }
        }
        unlockStar.push_back(1);
        if (auto s = XmlManager::GetValue(XmlType::constantTemplate, 14, "value", true))
            for (std::string_view p : TableRead::Split(*s, ','))
                unlockStar.push_back(TableRead::Int(p, "constantTemplate 14 \"value\""));
        unlockStar.push_back(1);
        unlockStar.push_back(1);
    } catch (const TableDataError& e) {
        eng::Log::Error(std::string("attribute constants: ") + e.what());
    }
}

// ---- dictionaries

void ValueToolAttr::AddAttr(AttrDic* sum, AttributeType atype, float value) {
    if (!sum)
        return;
    if (float* v = sum->Find(atype))
        *v = *v + value;
    else
        sum->Set(atype, value);
}

void ValueToolAttr::AttrCombine(AttrDic& sum, const AttrDic& plus, bool turn) {
    if (&sum == &plus) {
        AttrDic copy = plus;
        AttrCombine(sum, copy, turn);
        return;
    }
    for (const auto& [key, value] : plus) {
        float signedValue = turn ? -value : value;
        if (float* v = sum.Find(key)) {
            float r = *v + signedValue;
            if (r == 0)
                sum.Erase(key);
            else
                *v = r;
        } else {
            sum.Set(key, signedValue);
        }
    }
}

float ValueToolAttr::GetAttrValue(const AttrDic* dic, AttributeType type) { return dic ? dic->Get(type) : 0.0f; }

float ValueToolAttr::GetTrueAttrValue(AttributeType attr, const AttrDic& all) {
    A radio, add;
    switch (attr) {
    case A::hp: radio = A::hpRadio; add = A::hpAdd; break;
    case A::attack: radio = A::attackRadio; add = A::attackAdd; break;
    case A::phyDefense: radio = A::phyDefenseRadio; add = A::phyDefenseAdd; break;
    case A::magicDefense: radio = A::magicDefenseRadio; add = A::magicDefenseAdd; break;
    default: return GetAttrValue(&all, attr);
    }
    const float x = GetAttrValue(&all, attr);
    const float r = GetAttrValue(&all, radio);
    const float a = GetAttrValue(&all, add);
    return a + x * (r * kTenThousandth + 1.0f);
}

AttrDic ValueToolAttr::GetAttributeFromDic(const Row& baseAttr, int32_t starIndex) {
    AttrDic d;
    size_t index = Index(starIndex, "attribute columns");
    for (const Column& c : kAttributeColumns) {
        auto cell = baseAttr.Get(c.name);
        if (!cell)
            throw TableDataError("row " + std::to_string(baseAttr.Id()) + " has no column \"" + std::string(c.name) + "\"");
        auto e = TableRead::Element(*cell, '@', index);
        auto v = e ? TableRead::TryFloat(*e) : std::nullopt;
        if (!v)
            throw TableDataError("row " + std::to_string(baseAttr.Id()) + " \"" + std::string(c.name) +
                                 "\": no number at entry " + std::to_string(index));
        AddAttr(&d, c.type, *v);
    }
    return d;
}

namespace {

AttrDic HeroAttributeBasic(int32_t id, int32_t lv, size_t star, int32_t wakeCount) {
    AttrDic d;
    AddColumnsAt(d, XmlType::heroAttributeTemplate, id, kAttributeColumns, star, std::nullopt);
    const float l = static_cast<float>(lv);
    AddColumnsAt(d, XmlType::heroAttributeGrowTemplate, id, GrowthColumns(), star, l);
    if (wakeCount == 0)
        return d;
    Debuger::LogError("id = " + std::to_string(id));
    Row wake = TableRead::NeedRow(XmlType::heroWakeGrowTemplate, id);
    // The same list once per awakening level, at most as many times as the row has columns.
    auto pairs = TableRead::Pairs(TableRead::NeedCell(wake, "attribute", XmlType::heroWakeGrowTemplate),
                                  XmlType::heroWakeGrowTemplate, id, "attribute");
    const int32_t passes = std::min<int32_t>(wakeCount, static_cast<int32_t>(wake.size()));
    for (int32_t i = 0; i < passes; ++i)
        for (const auto& [t, v] : pairs)
            ValueToolAttr::AddAttr(&d, t, v);
    size_t wakeIndex = Index(wakeCount - 1, "wake level");
    AddColumnsAt(d, XmlType::heroWakeGrowTemplate, id, std::span(GrowthColumns()).first(4), wakeIndex, l);
    return d;
}

// The kept dictionary of GetHeroAttributeBasic, good until the next call.
const AttrDic& KeptHeroAttributeBasic(int32_t id, int32_t lv, int32_t starIndex, int32_t wakeCount) {
    // Every recomputation of a hero (each battle's set-up among them) asks for the same few.
    static TableMemo<std::array<int32_t, 4>, AttrDic> read;
    const size_t star = Index(starIndex, "hero star");
    bool made = false;
    const AttrDic& d = read.Get({id, lv, starIndex, wakeCount}, [&] {
        made = true;
        return HeroAttributeBasic(id, lv, star, wakeCount);
    });
    if (!made && wakeCount != 0)
        Debuger::LogError("id = " + std::to_string(id));
    return d;
}

} // namespace

AttrDic ValueToolAttr::GetHeroAttributeBasic(int32_t id, int32_t lv, int32_t starIndex, int32_t wakeCount) {
    return KeptHeroAttributeBasic(id, lv, starIndex, wakeCount);
}

// ---- equipment, star stones, assistants, bonds, skills, suits

AttrDic ValueToolAttr::GetEquipAttr(const ItemData& item, int32_t strengthLv) {
    AttrDic d;
    if (item.type != ItemType::Equip)
        return d;
    Row row = TableRead::NeedRow(XmlType::equipmentStrengTemplate, item.rid);
    std::vector<std::string_view> levels =
        TableRead::Split(TableRead::NeedCell(row, "attribute", XmlType::equipmentStrengTemplate), '@');
    size_t k = Index(strengthLv == -1 ? item.strengthLv() : strengthLv, "strengthen level");
    if (k >= levels.size())
        k = levels.size() - 1;
    for (const auto& [t, v] : TableRead::Pairs(levels[k], XmlType::equipmentStrengTemplate, item.rid, "attribute")) {
        if (d.Contains(t))
            throw TableDataError(TableRead::ContextOf(XmlType::equipmentStrengTemplate, item.rid, "attribute") +
                                 ": attribute " + std::to_string(EnumValue(t)) + " twice in one level");
        d.Set(t, v);
    }
    return d;
}

void ValueToolAttr::GetAllEquipAttr(const HeroData& hd, AttrDic& sum) {
    for (const auto& [part, item] : hd.equipList) {
        if (!item)
            continue;
        AttrCombine(sum, GetEquipAttr(*item, -1), false);
        Row base = TableRead::NeedRow(XmlType::equipmentBaseTemplate, item->rid);
        int32_t starId = TableRead::IntCell(TableRead::NeedCell(base, "starId", XmlType::equipmentBaseTemplate),
                                            XmlType::equipmentBaseTemplate, item->rid, "starId");
        if (starId != 0)
            AttrCombine(sum, GetAttributeFromDic(TableRead::NeedRow(XmlType::equipstarBaseTemplate, starId), item->star),
                        false);
        AddItemExtras(*item, sum);
    }
}

void ValueToolAttr::GetStarStone(const HeroData& hd, AttrDic& sum) {
    for (const auto& [slot, gem] : hd.stoneList)
        AttrCombine(sum, GemAttributes(gem), false);
}

float ValueToolAttr::GetAssistantFactor(const HeroData& data1, const HeroData& data2) {
    auto cell = XmlManager::GetValue(XmlType::constantTemplate, 224, "value", true);
    if (!cell)
        throw TableDataError("constantTemplate 224 \"value\": missing");
    std::vector<std::string_view> parts = TableRead::Split(*cell, ',');
    if (parts.size() < 2)
        throw TableDataError("constantTemplate 224 \"value\": needs two entries");
    const int32_t a = TableRead::Int(parts[0], "constantTemplate 224 \"value\"");
    const int32_t b = TableRead::Int(parts[1], "constantTemplate 224 \"value\"");
    const int32_t m = std::min<int32_t>(data1.star, data2.star);
    return static_cast<float>(a) * kTenThousandth + static_cast<float>(WrapMul(m, b)) * kTenThousandth;
}

void ValueToolAttr::GetAssistantHeroAttr(const HeroData& hd, AttrDic& sum) {
    for (int32_t assistant : {hd.assistantHeroOne, hd.assistantHeroTwo}) {
        if (assistant == 0)
            continue;
        PlayerData* p = Player();
        std::shared_ptr<HeroData> a = p ? p->GetHero(assistant) : nullptr;
        if (!a)
            throw TableDataError("assistant hero " + std::to_string(assistant) + " is not in the hero list");
        const float f = GetAssistantFactor(hd, *a);
        AttrDic b = GetHeroAttributeBasic(a->rid, a->level, a->star - 1, a->wakeLv);
        AttrDic share;
        for (const auto& [k, v] : b) {
            if (k == A::speed)
                continue;
            // A template hit of 10000 is the base every hero has; only the rest is shared.
            share.Set(k, k == A::hit ? f * (v + -10000.0f) : f * v);
        }
        AttrCombine(sum, share, false);
    }
}

void ValueToolAttr::GetCombination(HeroData& hd, AttrDic&) {
    if (!hd.have)
        return;
    for (const auto& [bondId, level] : hd.combination) {
        if (level == -1)
            continue;
        Row row = TableRead::NeedRow(XmlType::heroBuildTemplate, bondId, false);
        auto starCell = row.Get("combinatStarId");
        if (!starCell)
            continue;
        int32_t s = TableRead::IntCell(*starCell, XmlType::heroBuildTemplate, bondId, "combinatStarId");
        Row stars = TableRead::NeedRow(XmlType::heroCombinatStar, s);
        std::string_view cell = TableRead::NeedCell(stars, "attribute", XmlType::heroCombinatStar);
        auto entry = TableRead::Element(cell, '@', Index(level, "bond level"));
        if (!entry)
            throw TableDataError(TableRead::ContextOf(XmlType::heroCombinatStar, s, "attribute") + ": no entry " +
                                 std::to_string(level));
        for (const auto& [t, v] : TableRead::Pairs(*entry, XmlType::heroCombinatStar, s, "attribute"))
            AddAttr(&hd.attrBase, t, v);
    }
}

void ValueToolAttr::SetSkillLock(HeroData& hd, AttrDic& attr) {
    std::vector<int32_t>& levels = *hd.skillLevel;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i + 1 >= unlockStar.size())
            throw TableDataError("no unlock star for skill position " + std::to_string(i));
        if (hd.star < unlockStar[i + 1]) {
            levels[i] = 0;
            continue;
        }
        if (levels[i] == 0)
            levels[i] = 1;
        if (i >= hd.skillID.size())
            throw TableDataError("hero " + std::to_string(hd.rid) + ": no skill at position " + std::to_string(i));
        if (ValueToolAttr::FirstDigit(hd.skillID[i]) == '3')
            AddSelfForever(attr, hd.skillID[i], levels[i]);
    }
    if (hd.wakeLv != 0 && ValueToolAttr::FirstDigit(hd.awakeSkillID) == '3')
        AddSelfForever(attr, hd.awakeSkillID, hd.awakeSkillLevel);
}

AttrDic ValueToolAttr::GetSuitAttribute(int32_t id, int32_t starIndex) {
    return GetAttributeFromDic(TableRead::NeedRow(XmlType::suitTemplate, id), starIndex);
}

int32_t ValueToolAttr::GetSuitRid(int32_t suitId, int32_t suitStarLv) {
    auto heroId = XmlManager::GetValue(XmlType::suitTemplate, suitId, "heroId", false);
    if (!heroId || suitStarLv < 0)
        return 0;
    auto e = TableRead::Element(*heroId, '@', static_cast<size_t>(suitStarLv));
    return e ? TableRead::TryInt(*e).value_or(0) : 0;
}

// ---- pet and homeland

void ValueToolAttr::GetPetAttr2(const HeroData& hd, AttrDic& attr) {
    if (hd.bindPet)
        AttrCombine(attr, hd.bindPet->guardAttr, false);
}

void ValueToolAttr::GetPetAttr(const HeroData& hd, AttrDic& attr) {
    const PetData* pet = hd.bindPet.get();
    if (!pet)
        return;
    for (int32_t i = 0; i < pet->star(); ++i) {
        if (static_cast<size_t>(i) >= pet->skillPassive.size())
            throw TableDataError("pet " + std::to_string(pet->rid) + " has fewer passive skills than stars");
        AddSelfForever(attr, pet->skillPassive[static_cast<size_t>(i)], 1);
    }
}

void ValueToolAttr::GetHomeAttr(const HeroData& hd, AttrDic& sum) {
    PlayerData* p = Player();
    if (!p)
        return;
    const bool own = hd.rid == p->initRid;
    const CountryType country = own ? p->country : hd.country;
    const OCType oc = own ? p->oc : hd.oc;
    switch (country) {
    case CountryType::Wei: AttrCombine(sum, p->weiCountryAttr, false); break;
    case CountryType::Shu: AttrCombine(sum, p->shuCountryAttr, false); break;
    case CountryType::Wu: AttrCombine(sum, p->wuCountryAttr, false); break;
    case CountryType::Qun: AttrCombine(sum, p->qunCountryAttr, false); break;
    default: break;
    }
    switch (oc) {
    case OCType::ZhanShi: AttrCombine(sum, p->zsAttr, false); break;
    case OCType::QiShi: AttrCombine(sum, p->qsAttr, false); break;
    case OCType::FaShi: AttrCombine(sum, p->fsAttr, false); break;
    case OCType::SheShou: AttrCombine(sum, p->ssAttr, false); break;
    case OCType::MuShi: AttrCombine(sum, p->nmAttr, false); break;
    default: break;
    }
    AttrCombine(sum, p->homeAttr, false);
}

void ValueToolAttr::GetHomeEquipAttr(const HeroData& hd, AttrDic& sum) {
    AttrDic q;
    const std::vector<BuildPoint>& points = UserDataManager::Instance().mBuildDataManager->mBuildPointList;
    for (int32_t pointId : {hd.build1, hd.build2}) {
        if (pointId == 0)
            continue;
        auto point = std::find_if(points.begin(), points.end(), [&](const BuildPoint& b) { return b.pointId == pointId; });
        if (point == points.end())
            throw TableDataError("hero " + std::to_string(hd.rid) + ": no building point " + std::to_string(pointId));
        Row row = TableRead::NeedRow(XmlType::BuildingExpTemplate, point->buildId);
        size_t lv = Index(point->lv - 1, "building level");
        for (const Column& c : kAttributeColumns)
            if (auto cell = row.Get(c.name))
                AddAttr(&q, c.type, TableRead::FloatAt(*cell, lv, XmlType::BuildingExpTemplate, point->buildId, c.name));
    }
    AttrCombine(sum, q, false);
}

// ---- recomputation and power

void ValueToolAttr::GetHeroAttribute(HeroData& hd) {
    hd.attr.clear();
    hd.attrBase.clear();
    hd.attrAdd.clear();
    hd.attrPet.clear();
    // Copied into the storage the hero already has.
    hd.attrBase = KeptHeroAttributeBasic(hd.rid, hd.level, hd.star - 1, hd.wakeLv);
    GetAllEquipAttr(hd, hd.attrBase);
    GetStarStone(hd, hd.attrBase);
    GetAssistantHeroAttr(hd, hd.attrBase);
    PlayerData* p = Player();
    if (p)
        AttrCombine(hd.attrBase, p->trialAttr, false);
    GetCombination(hd, hd.attrBase);
    if (p && p->heroData.get() == &hd) {
        AttrCombine(hd.attrBase, p->fasionAttr, false);
        AttrCombine(hd.attrBase, p->suitAttr, false);
    }
    GetPetAttr2(hd, hd.attrBase);
    GetPetAttr(hd, hd.attrPet);
    SetSkillLock(hd, hd.attrAdd);
    GetHomeAttr(hd, hd.attrBase);
    GetHomeEquipAttr(hd, hd.attrBase);
    GetPower(hd);
}

void ValueToolAttr::GetPower(HeroData& hd) {
    // Summing into an empty dictionary copies it.
    if (hd.attr.empty())
        hd.attr = hd.attrBase;
    else
        AttrCombine(hd.attr, hd.attrBase, false);
    AttrCombine(hd.attr, hd.attrAdd, false);
    AttrCombine(hd.attr, hd.attrPet, false);
    float p = AttributePart(hd.attr);
    p = p + PowerIn(XmlType::skillTemplate, hd.attackID);
    const float* skill = hd.attr.Find(A::skill);
    const int32_t z = skill ? TruncToInt(*skill) : 0;
    const std::vector<int32_t>& levels = *hd.skillLevel;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] == 0)
            continue;
        if (i >= hd.skillID.size())
            throw TableDataError("hero " + std::to_string(hd.rid) + ": no skill at position " + std::to_string(i));
        const char d = ValueToolAttr::FirstDigit(hd.skillID[i]);
        if (d == '3' || d == '2')
            p = p + GetSkillPower(hd.skillID[i]) * static_cast<float>(WrapAdd(z, levels[i]));
    }
    p = p + PowerIn(XmlType::skillTemplate, hd.bigSkillID) * static_cast<float>(WrapAdd(z, hd.bigSkillLevel));
    if (hd.awakeSkillID != 0) {
        const char d = ValueToolAttr::FirstDigit(hd.awakeSkillID);
        if (d == '3' || d == '2')
            p = p + GetSkillPower(hd.awakeSkillID) * static_cast<float>(WrapAdd(z, hd.awakeSkillLevel));
    }
    hd.fightNum = TruncToInt(p);
}

int32_t ValueToolAttr::GetPower(const AttrDic& attr) { return TruncToInt(WeightedSum(attr, 9, 16, MainAttributesPart(attr))); }

int32_t ValueToolAttr::GetEquipPower(ItemData& item) {
    AttrDic d = GetEquipAttr(item, -1);
    AddItemExtras(item, d);
    const int32_t power = GetPower(d);
    item.gs = power;
    return power;
}

int32_t ValueToolAttr::GetAllPower(const std::vector<int32_t>& unit, const PetData* petData) {
    PlayerData* p = Player();
    int32_t s = 0;
    for (int32_t id : unit) {
        if (id == 0)
            continue;
        std::shared_ptr<HeroData> h = p ? p->GetHero(id) : nullptr;
        if (!h)
            throw TableDataError("line-up hero " + std::to_string(id) + " is not in the hero list");
        s = WrapAdd(s, h->fightNum);
    }
    if (petData) {
        const int32_t guard = TruncToInt(AttributePart(petData->guardAttr));
        for (int32_t g : petData->guardRange)
            if (g >= 1 && static_cast<size_t>(g) <= unit.size() && unit[static_cast<size_t>(g - 1)] != 0)
                s = WrapAdd(s, guard);
    }
    if (p && &unit == &p->unitNormal)
        p->allPower = s;
    return s;
}

float ValueToolAttr::GetSkillPower(int32_t skillId) {
    return PowerIn(FirstDigit(skillId) == '3' ? XmlType::skillTriggerTemplate : XmlType::skillTemplate, skillId);
}

// ---- monsters and growth lists

void ValueToolAttr::GetMonsterAttribute(FighterData& fd) {
    // Each wave of each battle builds its monsters from the same few rows.
    static TableMemo<int32_t, AttrDic> read;
    fd.attrBase = read.Get(fd.rid, [&] {
        Row row = TableRead::NeedRow(XmlType::monsterTemplate, fd.rid);
        AttrDic d;
        for (const Column& c : kMonsterColumns)
            if (auto cell = row.Get(c.name))
                AddAttr(&d, c.type, TableRead::FloatCell(*cell, XmlType::monsterTemplate, fd.rid, c.name));
        return d;
    });
}

float ValueToolAttr::GetSplitSum(int32_t lv, std::string_view sv, int32_t cut) {
    std::vector<std::string_view> parts = TableRead::Split(sv, ',');
    std::vector<float> values;
    values.reserve(parts.size());
    for (std::string_view part : parts)
        values.push_back(TableRead::Float(part, "growth list"));
    float r = values[0];
    const size_t n = values.size();
    if (n < 2 || lv < 1)
        return r;
    if (cut < 1)
        throw TableDataError("growth list \"" + std::string(sv) + "\": step " + std::to_string(cut));
    // Levels 1 to cut add entry 1, the next cut levels entry 2, and so on; the last entry takes
    // every level after that. A level comes from the server, so each run of equal increments is
    // added in steps that do not grow with the level (AddRepeated), with the same result as
    // adding one level at a time.
    int64_t left = lv;
    for (size_t e = 1; e + 1 < n && left > 0; ++e) {
        const int64_t run = std::min<int64_t>(cut, left);
        r = AddRepeated(r, values[e], run);
        left -= run;
    }
    return AddRepeated(r, values[n - 1], left);
}

} // namespace Devozaz
