// The player-wide attribute bonuses (hero trials, fashion, suit, homeland), the assistant map,
// the recomputation of every hero and the suit swap of the role's own hero.
#include "src/data/PlayerData.h"

#include "engine/core/Log.h"
#include "src/app/InstanceManager.h"
#include "src/app/UIManager.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/heroes/GameUIHero.h"
#include "src/main/city/InputControl.h"

namespace Devozaz {
namespace {

// A type|value list added into sum; a broken list is logged and adds what came before the break.
void AddPairs(AttrDic& sum, std::string_view text, const std::string& what) {
    // "3|10|5|2.5" adds 10 to attribute 3 and 2.5 to attribute 5. A last type without a value is
    // ignored, and the type must lie in 0 to 255 before it is cast.
    std::vector<std::string_view> parts = TableRead::Split(text, '|');
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        auto t = TableRead::TryInt(parts[i]);
        auto v = TableRead::TryFloat(parts[i + 1]);
        if (!t || !v || *t < 0 || *t > 255) {
            eng::Log::Error(what + ": bad entry in \"" + std::string(text) + "\"");
            return;
        }
        ValueToolAttr::AddAttr(&sum, static_cast<AttributeType>(*t), *v);
    }
}

} // namespace

// Computes no power itself; it only tells an already existing UI manager to update the number
// shown.
void PlayerData::RefreshPower() {
    if (UIManager* ui = UIManager::existing())
        ui->DoEvent(UIManager::MessageInfo::UpdateFightNum);
}

void PlayerData::RefreshHeroListAttr() {
    for (auto& [id, hero] : heroList)
        if (hero)
            hero->RefreshAttr();
}

void PlayerData::RefreshCombination() {
    for (auto& [id, hero] : heroList)
        if (hero)
            hero->RefreshCombination();
}

// Rebuilds the total from nothing, so repeated calls do not add up. It does not recompute any
// hero; that takes a separate RefreshHeroListAttr.
void PlayerData::RefreshTrialAttr() {
    trialAttr.clear();
    for (const auto& [heroId, hero] : heroList) {
        if (!hero || hero->trailLevel <= 0)
            continue;
        auto cell = XmlManager::GetValue(XmlType::heroTrialTemplate, hero->rid, "attribute", true);
        if (!cell)
            continue;
        std::vector<std::string_view> levels = TableRead::Split(*cell, '@');
        // Trial levels are cumulative: level 3 adds the first three entries. The minimum stops at
        // the end of the cell when the level exceeds the entries listed.
        size_t n = std::min(levels.size(), static_cast<size_t>(hero->trailLevel));
        for (size_t i = 0; i < n; ++i)
            AddPairs(trialAttr, levels[i], TableRead::ContextOf(XmlType::heroTrialTemplate, hero->rid, "attribute"));
    }
}

// Pieces count on their own and the set bonus comes on top: with 2 of 3 pieces in the bag, both
// add their base attributes but the bonus stays out. A piece listed in two sets is added once for
// each.
void PlayerData::RefreshFasion() {
    fasionAttr.clear();
    if (const Table* sets = XmlManager::GetTable(XmlType::equipmentSetTemplate)) {
        for (const auto& [setId, row] : *sets) {
            bool complete = true;
            auto pieces = row.Get("equipments");
            for (std::string_view text : TableRead::Split(pieces.value_or(""), ',')) {
                auto tempId = TableRead::TryInt(text);
                std::shared_ptr<ItemData> item = tempId ? GetItemByRid(*tempId) : nullptr;
                if (!item) {
                    // The loop goes on after a missing piece so that the later pieces still add
                    // their attributes.
                    complete = false;
                    continue;
                }
                for (size_t i = 0; i < item->attributeBaseList.size() && i < item->attributeBaseValueList.size(); ++i)
                    ValueToolAttr::AddAttr(&fasionAttr, item->attributeBaseList[i], item->attributeBaseValueList[i]);
            }
            if (complete)
                if (auto bonus = row.Get("attribute"))
                    AddPairs(fasionAttr, *bonus, TableRead::ContextOf(XmlType::equipmentSetTemplate, setId, "attribute"));
        }
    }
    if (heroData)
        heroData->RefreshAttr();
}

// The suit data manager decides here: its current suit overwrites suitId and suitStarLv, including
// values EquipSuit has just set. It must therefore already hold the new suit when EquipSuit runs.
void PlayerData::RefreshSuit() {
    std::shared_ptr<SuitData> suit = UserDataManager::Instance().mSuitDataManager->GetCurrentSuit();
    if (!suit)
        return;
    suitId = suit->id;
    suitStarLv = suit->starLv;
    if (suitId == 0)
        return;
    // Bad table data costs only the suit bonus: suitAttr is emptied, and the hero is still
    // recomputed below.
    try {
        suitAttr = ValueToolAttr::GetSuitAttribute(suitId, suitStarLv);
    } catch (const TableDataError& e) {
        eng::Log::Error(std::string("suit attributes: ") + e.what());
        suitAttr.clear();
    }
    if (heroData)
        heroData->RefreshAttr();
}

// Writes the link from a rune back to its piece, which getRuneList relies on. The runes are bag
// items themselves and are looked up by instance id; ids not in the bag are passed over. Links are
// only set here, not cleared.
void PlayerData::RefreshEquipment() {
    for (const auto& [id, item] : backItemList) {
        if (!item || item->type != ItemType::Equip)
            continue;
        for (int32_t runeId : item->attributeRuneList)
            if (runeId != 0)
                if (std::shared_ptr<ItemData> rune = GetItemByFid(runeId))
                    rune->ownerEquipmentId = item->id;
    }
}

void PlayerData::RefreshHomeAttr() {
    // The order is fixed by the effect types: the pool is picked with type minus 2, so type 6
    // takes index 4, zsAttr, and type 11 takes index 9, homeAttr. Moving an entry would credit
    // buildings to the wrong heroes.
    AttrDic* pools[] = {&weiCountryAttr, &shuCountryAttr, &wuCountryAttr, &qunCountryAttr, &zsAttr,
                        &qsAttr,         &fsAttr,         &ssAttr,        &nmAttr,         &homeAttr};
    for (AttrDic* d : pools)
        d->clear();
    for (const BuildPoint& point : UserDataManager::Instance().mBuildDataManager->mBuildPointList) {
        // Empty points and buildings still under construction give nothing, so the totals need
        // another refresh once a building is finished.
        if (point.buildId == 0 || point.status == BuildPointEnum::statusBuildIng)
            continue;
        auto row = XmlManager::GetRow(XmlType::BuildingExpTemplate, point.buildId, true);
        auto effect = TableRead::Cell(row, "effectType");
        if (!effect)
            continue;
        // "2" Wei ... "5" Qun, "6" ZhanShi ... "10" MuShi, "11" every hero.
        auto which = TableRead::TryInt(*TableRead::Element(*effect, '@', 0));
        // This range check is what keeps the index into pools between 0 and 9.
        if (!which || *which < 2 || *which > 11)
            continue;
        AttrDic& pool = *pools[*which - 2];
        for (const ValueToolAttr::Column& c : ValueToolAttr::AttributeColumns()) {
            auto cell = row->Get(c.name);
            if (!cell)
                continue;
            // Levels count from 1, so level 3 reads entry 2. Testing lv first keeps lv - 1 from
            // turning into a huge index at level 0. A missing value skips this column only.
            auto entry = point.lv >= 1 ? TableRead::Element(*cell, '@', static_cast<size_t>(point.lv - 1)) : std::nullopt;
            auto v = entry ? TableRead::TryFloat(*entry) : std::nullopt;
            if (!v) {
                eng::Log::Error(TableRead::ContextOf(XmlType::BuildingExpTemplate, point.buildId, c.name) +
                                ": no value for level " + std::to_string(point.lv));
                continue;
            }
            ValueToolAttr::AddAttr(&pool, c.type, *v);
        }
    }
}

// Maps an assistant's id to the hero it assists. When two heroes name the same assistant, the
// later one in heroList order wins.
void PlayerData::GetAllAssistHero() {
    allAssistHero.clear();
    for (const auto& [id, hero] : heroList) {
        if (!hero)
            continue;
        if (hero->assistantHeroOne != 0)
            allAssistHero.Set(hero->assistantHeroOne, hero);
        if (hero->assistantHeroTwo != 0)
            allAssistHero.Set(hero->assistantHeroTwo, hero);
    }
}

// Replaces the role's hero record with a new one for the suit's look and carries the old progress
// over. Two ids are in play: worn, the template the new record is built from, and baseId, the
// suit's first hero, which becomes initRid and the key in heroList.
void PlayerData::EquipSuit(int32_t newSuitId, int32_t lv) {
    auto heroIds = XmlManager::GetValue(XmlType::suitTemplate, newSuitId, "heroId", true);
    auto baseId = heroIds ? TableRead::TryInt(*TableRead::Element(*heroIds, '@', 0)) : std::nullopt;
    if (!baseId) {
        // Without its row the suit names no hero: the role keeps its hero.
        eng::Log::Error("EquipSuit: suit " + std::to_string(newSuitId) + " has no hero");
        return;
    }
    // The old record and its template are taken before suitId changes, because rid() depends on
    // the worn suit and would already give the new look.
    std::shared_ptr<HeroData> old = heroData;
    const int32_t oldRid = old ? old->rid : rid();
    suitId = newSuitId;
    suitStarLv = lv;
    const int32_t worn = rid();

    // Without an old hero the new one starts at star 1 with no experience and wake level 0.
    auto hero = std::make_shared<HeroData>(worn, level, old ? old->star : uint8_t{1}, old ? old->exp : 0,
                                           old ? old->wakeLv : uint8_t{0});
    hero->have = true;
    if (old) {
        hero->stoneList = old->stoneList;
        hero->trailLevel = old->trailLevel;
        hero->trailBag = old->trailBag;
        hero->name = old->name;
        hero->bigSkillLevel = old->bigSkillLevel;
        hero->skillLevel = old->skillLevel;
        hero->awakeSkillLevel = old->awakeSkillLevel;
        hero->equipList = old->equipList;
        hero->bindPet = old->bindPet;
        hero->assistantHeroOne = old->assistantHeroOne;
        hero->assistantHeroTwo = old->assistantHeroTwo;
        hero->build1 = old->build1;
        hero->build2 = old->build2;
    }
    // The pet holds only a weak pointer to its hero, so it must be pointed at the new record or it
    // would lose its hero once the old one is released.
    if (hero->bindPet)
        hero->bindPet->bindHero = hero;

    // The old entry is erased while initRid still holds its key. Erasing before setting also means
    // the hero goes to the end of the list order even when the key stays the same.
    heroList.Erase(initRid);
    heroList.Set(*baseId, hero);
    initRid = *baseId;
    heroData = hero;

    // GetHeroData loads the country of the new look's template; the role keeps its own country, so
    // it is saved and put back on both records.
    const CountryType own = country;
    GetHeroData();
    country = own;
    hero->country = own;

    // These run after heroData and initRid point to the new hero. Recomputing the whole list comes
    // after the fashion and suit totals have been rebuilt.
    RefreshCombination();
    RefreshFasion();
    RefreshEquipment();
    RefreshSuit();
    RefreshHeroListAttr();
    GameUIHero::CheckUpHero();
    if (mod)
        if (InstanceManager* pool = InstanceManager::instance()) pool->DeCreate(mod, 0);
    if (InputControl::instance)
        InputControl::instance->CreatePlayer();
    // Worn pieces name their wearer by template, so those of the old look are moved to the new
    // one: with oldRid 10 and a new rid of 20, pieces marked 10 become 20 and those of other
    // heroes stay as they are.
    for (const auto& [id, item] : backItemList)
        if (item && item->type == ItemType::Equip && item->heroTempID == oldRid)
            item->heroTempID = hero->rid;
}

} // namespace Devozaz
