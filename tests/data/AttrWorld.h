/*
 * Builds a fixed world for attribute calculations and compares the results bit by bit.
 * LoadReferenceTables turns the rows of attrref::kTables, plus a few written here, into loaded
 * tables and then runs ValueToolAttr::InitValue. BuildReferenceHero fills the player it is given
 * and hands back its parts, which are tied together by ids such as 1002 or 5001. It also writes to
 * the UserDataManager singleton, so part of the world outlives the returned struct. SameBits
 * checks a computed AttrDic against expected bit patterns.
 */
#pragma once
// The world of tests/data/attr_reference.py loaded into the table store, and the hero the script
// computes built in it: level 37, star 3, awakening 2, two pieces of equipment (one with wash
// attributes and a rune), two gems, an assistant, a bond, hero trials, fashion and suit (it is
// the player's own hero), a bound pet, homeland pools and a homeland building.
#include "tests/data/AttrReference.h"
#include "tests/data/DataFixture.h"

#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"

#include <bit>
#include <map>

namespace Devozaz::test {

inline void LoadReferenceTables() {
    std::map<std::string, std::vector<TableRow>> byTable;
    // Rows are grouped by table name first because LoadTable takes the rows of one table in a
    // single call.
    for (const auto& c : attrref::kTables)
        byTable[c.table].push_back({c.id, c.columns});
    // Rows the script does not need but the records do.
    byTable["heroBaseTemplate"] = {
        {1001, {{"quality", "4"}, {"job", "1"}, {"country", "1"}, {"build", "7001"}, {"generalSkill", "20011,30011,20012"},
                {"attackSkill", "20010"}, {"slaySkill", "20013"}, {"awakeSkill", "30012"}, {"name_i18n", "-1001"}}},
        {1002, {{"quality", "3"}, {"job", "2"}, {"country", "2"}, {"name_i18n", "-1002"}}},
        {1003, {{"quality", "3"}, {"job", "3"}, {"country", "3"}, {"name_i18n", "-1003"}}},
    };
    // Assignment replaces rows that kTables may have given under the same name; it does not add to
    // them.
    byTable["petBaseTemplate"] = {{501, {{"position", "1,2,3"}, {"name_i18n", "-501"}, {"item", "2501"}}}};
    byTable["petAttributeTemplate"] = {{501, {{"quality", "1"}, {"attribute", "1|400.5|2.5|3|50.1|0.25"}}}};
    byTable["petStarTemplate"] = {
        {501, {{"star", "1@2@3"}, {"skill", "30021@30022@30023"}, {"icon", "p1@p2@p3"}, {"prefab", "m1@m2@m3"}}}};
    byTable["petLevelTemplate"] = {{40, {{"levelupExp", "500"}}}};
    for (const auto& [name, rows] : byTable) {
        std::optional<XmlType> type = XmlTypeFromName(name);
        // ASSERT_TRUE returns from this function alone, so an unknown name skips the remaining
        // tables and InitValue while the caller runs on.
        ASSERT_TRUE(type) << name;
        LoadTable(*type, rows);
    }
    ValueToolAttr::InitValue();
}

// Reinterprets the bits without converting the number: Bits(0x3f800000) is 1.0f.
inline float Bits(uint32_t b) { return std::bit_cast<float>(b); }

// Every key of want with bit-equal values, and no other key.
inline ::testing::AssertionResult SameBits(const AttrDic& got,
                                           const std::vector<std::pair<int32_t, uint32_t>>& want) {
    // Equal sizes plus every wanted key found rule out extra keys, as long as want lists each key
    // once.
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << "size " << got.size() << " != " << want.size();
    for (const auto& [k, b] : want) {
        const float* v = got.Find(static_cast<AttributeType>(k));
        if (!v)
            return ::testing::AssertionFailure() << "attribute " << k << " missing";
        // Comparing as integers is stricter than comparing floats: 0.0f and -0.0f are equal as
        // floats but differ here as 0x00000000 and 0x80000000.
        if (std::bit_cast<uint32_t>(*v) != b)
            return ::testing::AssertionFailure() << "attribute " << k << ": " << *v << " (0x" << std::hex
                                                 << std::bit_cast<uint32_t>(*v) << ") != " << Bits(b) << " (0x" << b
                                                 << ")";
    }
    return ::testing::AssertionSuccess();
}

// The assistant and the bond member have no field here; they are reached through player->heroList
// under 1002 and 1003.
struct ReferenceHero {
    std::shared_ptr<PlayerData> player;
    std::shared_ptr<HeroData> hero;
    std::shared_ptr<ItemData> weapon, body, rune;
    std::shared_ptr<PetData> pet;
};

// Changes the passed player in place, and r.player is that same object.
inline ReferenceHero BuildReferenceHero(std::shared_ptr<PlayerData> player) {
    ReferenceHero r;
    r.player = player;
    player->name = "Hero";
    player->initRid = 1001;
    player->country = CountryType::Shu;
    player->oc = OCType::QiShi;
    player->level = 60;

    auto assist = std::make_shared<HeroData>(1002, 20, 2, 0, 0);
    assist->have = true;
    auto member = std::make_shared<HeroData>(1003, 1, 5, 0, 0);
    member->have = true;
    auto hero = std::make_shared<HeroData>(1001, 37, 3, 0, 2);
    hero->have = true;
    *hero->skillLevel = {3, 2, 0};
    hero->bigSkillLevel = 2;
    hero->awakeSkillLevel = 1;
    hero->assistantHeroOne = 1002;
    player->heroList.Set(1001, hero);
    player->heroList.Set(1002, assist);
    player->heroList.Set(1003, member);
    player->heroData = hero;

    // The first number is the id by which the other objects refer to an item: 5001 in the weapon's
    // rune list, 501 and 502 in the Equip calls.
    r.rune = std::make_shared<ItemData>(5001, 6101, 1);
    r.weapon = std::make_shared<ItemData>(501, 1101, 1);
    r.weapon->SetStrengthLv(2);
    r.weapon->star = 1;
    r.weapon->attributeAddList = {AttributeType::hit, AttributeType::attack};
    r.weapon->attributeAddValueList = {35.5f, 12.25f};
    r.weapon->attributeRuneList = {5001};
    r.body = std::make_shared<ItemData>(502, 1102, 1);
    r.body->SetStrengthLv(5);
    // The items must belong to the player before Equip, which is given only their ids.
    for (const auto& item : {r.rune, r.weapon, r.body}) {
        player->AddBackItem(item);
        player->AddBag(item->id);
    }
    hero->Equip(EquipPart::Weapon, 501);
    hero->Equip(EquipPart::Body, 502);
    hero->stoneList.Set(0, 3101);
    hero->stoneList.Set(1, 3201);
    hero->RefreshCombination();

    // Hp is spread over three pools, 300.5 + 150.5 + 40 = 491, so a pool left out shows in the
    // result.
    ValueToolAttr::AddAttr(&player->trialAttr, AttributeType::hp, 300.5f);
    ValueToolAttr::AddAttr(&player->trialAttr, AttributeType::attack, 20.25f);
    ValueToolAttr::AddAttr(&player->fasionAttr, AttributeType::hp, 150.5f);
    ValueToolAttr::AddAttr(&player->fasionAttr, AttributeType::attackRadio, 300.0f);
    ValueToolAttr::AddAttr(&player->suitAttr, AttributeType::phyDefense, 75.25f);
    ValueToolAttr::AddAttr(&player->shuCountryAttr, AttributeType::hp, 40.0f);
    ValueToolAttr::AddAttr(&player->qsAttr, AttributeType::crit, 25.0f);
    ValueToolAttr::AddAttr(&player->homeAttr, AttributeType::speed, 3.0f);
    ValueToolAttr::AddAttr(&player->homeAttr, AttributeType::skill, 1.7f);

    r.pet = std::make_shared<PetData>(501, 40, 2, QualityType::White);
    hero->bindPet = r.pet;
    r.pet->bindHero = hero;

    hero->build1 = 11;
    // Replaces the whole list in the shared manager; point 11 is the one that hero->build1 names.
    UserDataManager::Instance().mBuildDataManager->mBuildPointList = {
        BuildPoint{11, 801, 2, BuildPointEnum::statusFinish}};
    r.hero = hero;
    return r;
}

} // namespace Devozaz::test
