/*
 * Builds and updates hero records from the configuration tables and the player's data.
 * ReadStaticData has to run first, because GetHeroData and the constructor use its lists. The
 * constructor copies the row's look and skills, then derives name, experience need and wake limit;
 * later calls change one aspect each, such as experience, equipment or bonds. NetData::playerData
 * is the shared state behind the player's own hero, the level cap, the item lookup and the hero
 * bonds, and most methods allow for it being null.
 */
#include "src/data/HeroData.h"

#include "engine/core/Log.h"
#include "src/app/InstanceManager.h"
#include "src/config/TableMemo.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/DataTools.h"
#include "src/data/IntMath.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/net/EnumValue.h"
#include "src/net/NetData.h"

#include <algorithm>
#include <limits>

namespace Devozaz {
namespace {

// Pieces that are not numbers are left out, so later values move up: "4,x,6" gives {4, 6}. Do not
// rely on a value's position matching its position in the cell.
std::vector<int32_t> IntList(std::string_view text, char sep) {
    std::vector<int32_t> out;
    for (std::string_view p : TableRead::Split(text, sep))
        if (auto v = TableRead::TryInt(p))
            out.push_back(*v);
    return out;
}

// The cell holds the number of a language entry, not the text itself. A missing cell gives empty
// text, while a cell that is not a number asks for entry 0.
std::string LanguageOf(const std::optional<Row>& row, std::string_view column) {
    auto v = TableRead::Cell(row, column);
    return v ? DataTools::GetLanguage(TableRead::TryInt(*v).value_or(0)) : std::string();
}

} // namespace

// ---- HeroBase

void HeroBase::ReadStaticData() {
    mainHero = TableRead::ConstantList(1);
    needPart = TableRead::ConstantList(141);
    // The ids are appended below, so without this a second call would list each suit hero twice.
    suitHeroId.clear();
    if (const Table* suits = XmlManager::GetTable(XmlType::suitTemplate))
        for (const auto& [rowId, row] : *suits)
            if (auto heroId = row.Get("heroId"))
                suitHeroId.push_back(TableRead::TryInt(*TableRead::Element(*heroId, '@', 0)).value_or(0));
}

bool HeroBase::IsMainHero(int32_t id) { return std::find(mainHero.begin(), mainHero.end(), id) != mainHero.end(); }

bool HeroBase::IsMainHeroSuit(int32_t id) {
    return std::find(suitHeroId.begin(), suitHeroId.end(), id) != suitHeroId.end();
}

// Copies the look of the rid's hero row into this record and returns the row, so the constructor
// can read further cells without a second lookup. Without a row the record stays unchanged.
std::optional<Row> HeroBase::GetHeroData() {
    auto row = XmlManager::GetRow(XmlType::heroBaseTemplate, rid, true);
    if (!row)
        return row;
    // The cells read here, parsed once per row and table version: a battle's set-up asks for
    // every fighter's hero row.
    struct Cells {
        std::string icon, prefab, half;
        OCType oc;
        CountryType country;
        float radius, volume;
        QualityType quality;
        bool chained;
        std::vector<int32_t> mainLowHeroList;
        int32_t chainSkillId;
    };
    // One memo serves all heroes, so what it keeps must depend on the row alone. Anything that
    // differs per record, such as main, is set after the lookup.
    static TableMemo<int32_t, Cells> read;
    const Cells& c = read.Get(rid, [&row] {
        Cells out{TableRead::TextOr(row, "headImg"),
                  TableRead::TextOr(row, "prefab"),
                  TableRead::TextOr(row, "bodyImg"),
                  static_cast<OCType>(TableRead::IntOr(row, "job", 0)),
                  static_cast<CountryType>(TableRead::IntOr(row, "country", 0)),
                  TableRead::FloatOr(row, "radius", 0),
                  TableRead::FloatOr(row, "radiusValue", 1),
                  static_cast<QualityType>(TableRead::IntOr(row, "quality", 0)),
                  false,
                  {},
                  0};
        // The part before '|' lists heroes and the part after it is the skill: "5,6|70" gives {5,
        // 6} and 70. Without a bar the whole cell is the list and the skill is 0.
        if (auto chain = row->Get("chainSkill")) {
            size_t bar = chain->find('|');
            out.chained = true;
            out.mainLowHeroList = IntList(chain->substr(0, bar), ',');
            out.chainSkillId =
                bar == std::string_view::npos ? 0 : TableRead::TryInt(chain->substr(bar + 1)).value_or(0);
        }
        return out;
    });
    icon = c.icon;
    prefab = c.prefab;
    oc = c.oc;
    country = c.country;
    radius = c.radius;
    volume = c.volume;
    half = c.half;
    type = FighterType::Hero;
    quality = c.quality;
    main = IsMainHero(rid) || IsMainHeroSuit(rid);
    // A row without chainSkill leaves both fields as they were; it does not clear them.
    if (c.chained) {
        mainLowHeroList = c.mainLowHeroList;
        chainSkillId = c.chainSkillId;
    }
    return row;
}

// The monster counterpart of GetHeroData. It sets only the prefab and the two sizes, and leaves
// type, quality and country alone.
std::optional<Row> HeroBase::GetMonsterData() {
    auto row = XmlManager::GetRow(XmlType::monsterTemplate, rid, true);
    if (!row)
        return row;
    // Parsed once per row and table version: every wave of a battle asks for its monsters' rows.
    struct Cells {
        std::string prefab;
        std::optional<float> radius, volume; // none: missing or not a number
    };
    static TableMemo<int32_t, Cells> read;
    const Cells& c = read.Get(rid, [&row] {
        auto number = [&row](std::string_view column) -> std::optional<float> {
            auto v = TableRead::Cell(row, column);
            return v ? TableRead::TryFloat(*v) : std::nullopt;
        };
        return Cells{TableRead::TextOr(row, "prefab"), number("radius"), number("radiusValue")};
    });
    prefab = c.prefab;
    // A missing or unreadable size keeps the record's present value, which is why the memo stores
    // "none" instead of a default.
    radius = c.radius.value_or(radius);
    volume = c.volume.value_or(volume);
    return row;
}

void HeroBase::Avatar() {
    if (mod && main)
        if (InstanceManager* pool = InstanceManager::instance()) pool->Avatar(mod, weaponID, bodyID, wingID);
}

// ---- HeroData

HeroData::HeroData(int32_t rid, int32_t level, uint8_t star, int32_t exp, uint8_t wake) {
    // The id comes first because GetHeroData looks up its row by it, and the name, skills and
    // country below build on what that call filled in.
    this->rid = rid;
    std::optional<Row> row = GetHeroData();
    wakeLv = wake;
    if (auto skills = TableRead::Cell(row, "generalSkill")) {
        skillID = IntList(*skills, ',');
        skillLevel->assign(skillID.size(), 1);
    }
    RefreshHeroName();
    // Replaces the country that GetHeroData took from the table, so it has to come after that
    // call.
    if (IsPlayerHero())
        country = NetData::playerData->country;
    if (auto a = TableRead::Cell(row, "ability"))
        for (std::string_view p : TableRead::Split(*a, ','))
            ability.emplace_back(p);
    abilityAbout = LanguageOf(row, "abilityAbout_i18n");
    attackID = TableRead::IntOr(row, "attackSkill", 0);
    partID = TableRead::IntOr(row, "itemId", 0);
    int32_t q = EnumValue(quality);
    partNeed = q >= 1 && static_cast<size_t>(q) < needPart.size() ? needPart[static_cast<size_t>(q - 1)] : 0;
    bigSkillID = TableRead::IntOr(row, "slaySkill", 0);
    awakeSkillID = TableRead::IntOr(row, "awakeSkill", 0);
    assistSkill = TableRead::IntOr(row, "triggerSkill", 0);
    about = LanguageOf(row, "description_i18n");
    site = TableRead::IntOr(row, "site", 0);
    hpPercent = 1;
    power = 0;
    this->star = star;
    this->level = level;
    this->exp = exp;
    // Needs the id and the level already set: the id picks the table and the level picks the row.
    RefreshExp();
    constellation = TableRead::IntOr(row, "constellation", 0);
    if (row && row->contains("constellation")) {
        auto c = XmlManager::GetRow(XmlType::heroConstellationTemplate, constellation, true);
        constellation_name = LanguageOf(c, "name_i18n");
        constellation_icon = TableRead::TextOr(c, "icon");
    }
    GetHeroWakeLevel();
}

// Wraps the name in the quality's colour text and "[-]", so quality must be current. The player's
// own hero shows the player's name instead of the table's.
void HeroData::RefreshHeroName() {
    const std::string color = DataTools::GetQualityColor(quality);
    if (IsPlayerHero()) {
        name = color + NetData::playerData->name + "[-]";
        return;
    }
    // Quietly: a missing row was logged when the look was read.
    auto text = XmlManager::GetValue(XmlType::heroBaseTemplate, rid, "name_i18n", false);
    name = color + (text ? DataTools::GetLanguage(TableRead::TryInt(*text).value_or(0)) : std::string()) + "[-]";
}

bool HeroData::IsPlayerHero() const {
    const PlayerData* p = NetData::playerData.get();
    return p && rid == p->rid();
}

std::shared_ptr<HeroData> HeroData::CloneHeroData() const {
    // The constructor reads all table data again, and only the skill levels are carried over by
    // hand. Experience starts at 0, and worn equipment, fashion ids and bonds are not copied.
    auto copy = std::make_shared<HeroData>(rid, level, star, 0, wakeLv);
    copy->bigSkillLevel = bigSkillLevel;
    copy->awakeSkillLevel = awakeSkillLevel;
    copy->skillLevel = skillLevel;
    return copy;
}

void HeroData::RefreshAttr() {
    // A table the formulas cannot read leaves the dictionaries as far as they were filled; the
    // hero stays usable.
    try {
        ValueToolAttr::GetHeroAttribute(*this);
    } catch (const std::exception& e) {
        eng::Log::Error("hero " + std::to_string(rid) + " attributes: " + e.what());
    }
    PlayerData* p = NetData::playerData.get();
    if (!p)
        return;
    // When this hero assists another one, the owner's attributes are computed again as well. This
    // calls the formula directly and not RefreshAttr, so two heroes assisting each other cannot
    // recurse.
    if (const std::shared_ptr<HeroData>* owner = p->allAssistHero.Find(rid); owner && *owner && owner->get() != this) {
        try {
            ValueToolAttr::GetHeroAttribute(**owner);
        } catch (const std::exception& e) {
            eng::Log::Error("hero " + std::to_string((*owner)->rid) + " attributes: " + e.what());
        }
    }
}

// Without a readable need for this level, expMax keeps the value of the level before.
void HeroData::RefreshExp() {
    XmlType table = IsPlayerHero() ? XmlType::playerExpTemplate : XmlType::heroExpTemplate;
    auto need = XmlManager::GetValue(table, level, "needExp", false);
    if (!need)
        return;
    if (auto v = TableRead::TryInt(*need))
        expMax = *v;
}

// Adds experience and raises as many levels as it pays for, up to the player's level. At level 5
// with 90 of 100, adding 150 makes 240; level 6 takes 100 and leaves 140, and if level 6 needs
// 120, level 7 starts with 20.
void HeroData::AddExp(int32_t value) {
    PlayerData* p = NetData::playerData.get();
    const int32_t cap = p ? p->level : std::numeric_limits<int32_t>::max();
    exp = WrapAdd(exp, value);
    const int32_t startLevel = level;
    // At the cap the experience stops one short of the need. The level has not changed, so no
    // attributes have to be refreshed.
    if (level >= cap && exp >= expMax) {
        exp = expMax - 1;
        return;
    }
    // A cap of 0 or less (a level without its row) would never be left: no level then.
    while (expMax > 0 && exp >= expMax && level < cap) {
        // Pays the need of the level being left, so it must run before RefreshExp replaces expMax
        // with the next level's need.
        exp -= expMax;
        ++level;
        RefreshExp();
        // Reaching the cap ends the loop even when much experience is left, so the rest is cut
        // here too.
        if (level >= cap && exp >= expMax) {
            exp = expMax - 1;
            break;
        }
    }
    // Attributes are computed once after the last level gained, and before the player's power is
    // refreshed.
    if (level != startLevel) {
        RefreshAttr();
        if (p)
            p->RefreshPower();
    }
}

void HeroData::GetHeroWakeLevel() {
    // Limited to 255 because the field is one byte: a count of 256 would wrap to 0. Without a row
    // the limit keeps its value.
    if (auto v = XmlManager::GetValue(XmlType::heroWakeGrowTemplate, rid, "starLV", false))
        wakeLvMax = static_cast<uint8_t>(std::min<size_t>(TableRead::Count(*v, '@'), 255));
}

// Puts the item with instance id fid on a part, or clears the part when fid is 0. Fashion parts
// keep only the id; other parts link both ways, with the item in equipList and this hero's rid in
// the item's heroTempID.
void HeroData::Equip(EquipPart part, int32_t fid) {
    switch (part) {
    case EquipPart::FasionWeapon: weaponID = fid; return;
    case EquipPart::FasionBody: bodyID = fid; return;
    case EquipPart::FasionWing: wingID = fid; return;
    default: break;
    }
    // The old item is released before the new one is set. In the other order, putting on the item
    // already worn would end with its heroTempID at 0. It also means an unknown fid leaves the
    // part empty.
    if (std::shared_ptr<ItemData>* old = equipList.Find(part)) {
        if (*old)
            (*old)->heroTempID = 0;
        equipList.Erase(part);
    }
    if (fid == 0)
        return;
    PlayerData* p = NetData::playerData.get();
    std::shared_ptr<ItemData> item = p ? p->GetItemByFid(fid) : nullptr;
    if (!item) {
        eng::Log::Warning("error fId:" + std::to_string(fid));
        return;
    }
    item->heroTempID = rid;
    equipList.Set(part, item);
}

std::shared_ptr<ItemData> HeroData::GetPartEquip(EquipPart part) const {
    const std::shared_ptr<ItemData>* item = equipList.Find(part);
    return item ? *item : nullptr;
}

// Finds for each bond of the hero's "build" cell which star step it has reached. The weakest
// member decides: with members at stars 3 and 5 and steps "1@3@5", m is 3 and the stored index is
// 1.
void HeroData::RefreshCombination() {
    combination.clear();
    auto build = XmlManager::GetValue(XmlType::heroBaseTemplate, rid, "build", false);
    if (!build)
        return;
    const PlayerData* p = NetData::playerData.get();
    std::vector<int32_t> seen;
    for (int32_t bondId : IntList(*build, ',')) {
        // A bond listed twice in the cell is worked out once.
        if (std::find(seen.begin(), seen.end(), bondId) != seen.end())
            continue;
        seen.push_back(bondId);
        auto row = XmlManager::GetRow(XmlType::heroBuildTemplate, bondId, false);
        if (!row)
            continue;
        std::vector<int32_t> members = IntList(TableRead::TextOr(row, "arg"), '|');
        std::string kind = TableRead::TextOr(row, "type");
        // Starts high so that the first member lowers it. A bond with no members or of another
        // type keeps 100 and so reaches every step up to 100.
        int32_t m = 100;
        if (kind == "1") {
            for (int32_t heroId : members) {
                std::shared_ptr<HeroData> h = p ? p->GetHero(heroId) : nullptr;
                // A hero the player lacks counts as star 0.
                m = std::min(m, h && h->have ? static_cast<int32_t>(h->star) : 0);
            }
        } else if (kind == "2") {
            for (int32_t itemId : members) {
                // An item that is not worn counts as -1, which keeps it apart from a worn item at
                // star 0.
                int32_t v = -1;
                for (const auto& [part, item] : equipList) {
                    if (item && item->rid == itemId) {
                        v = item->star;
                        break;
                    }
                }
                m = std::min(m, v);
            }
        }
        auto starId = TableRead::Cell(row, "combinatStarId");
        if (!starId)
            continue;
        auto stars = XmlManager::GetValue(XmlType::heroCombinatStar, TableRead::TryInt(*starId).value_or(0), "star", true);
        if (!stars)
            continue;
        std::vector<int32_t> thresholds = IntList(*stars, '@');
        int32_t best = -1;
        // Picks the largest step within m, so the steps need not be sorted, and the first of two
        // equal steps wins.
        for (size_t i = 0; i < thresholds.size(); ++i)
            if (thresholds[i] <= m && (best < 0 || thresholds[i] > thresholds[static_cast<size_t>(best)]))
                best = static_cast<int32_t>(i);
        // A bond that reaches no step is stored as -1, while one whose rows or star cell are
        // missing gets no entry at all.
        combination.Set(bondId, best);
    }
}

} // namespace Devozaz
