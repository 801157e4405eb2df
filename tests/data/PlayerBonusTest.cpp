// The player-wide bonuses: hero trials, fashion sets, the worn suit, the homeland, the
// assistant map and the suit swap of the role's own hero.
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "tests/data/DataFixture.h"

namespace Devozaz::test {
namespace {

using A = AttributeType;

// Each test loads just the table columns it needs, puts state on a fresh player by hand, calls a
// refresh or swap method and checks the result. Attribute dictionaries are mostly compared whole,
// so a stray extra key fails as surely as a wrong value.
class PlayerBonusTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        player = NewPlayer();
    }

    // The list and the caller share one object, so a field set through the returned pointer is
    // what the player's refresh methods see; nothing has to be stored back.
    std::shared_ptr<HeroData> Hero(int32_t id) {
        auto h = std::make_shared<HeroData>(id, 1, 1, 0, 0);
        player->heroList.Set(id, h);
        return h;
    }

    std::shared_ptr<PlayerData> player;
};

TEST_F(PlayerBonusTest, TrialLevelAddsThatManyEntries) {
    // Entries are separated by @ and each is type|value. Trial level 3 takes the first three: hp
    // 10 + 20 = 30 and attack 5, while the fourth, hp 1000, stays out. Hero 2 has a row but level
    // 0, so its 7 is not added.
    LoadTable(XmlType::heroTrialTemplate, {{1, {{"attribute", "1|10@1|20@3|5@1|1000"}}}, {2, {{"attribute", "1|7"}}}});
    Hero(1)->trailLevel = 3;
    Hero(2)->trailLevel = 0;
    player->RefreshTrialAttr();
    EXPECT_EQ(player->trialAttr, (AttrDic{{A::hp, 30}, {A::attack, 5}}));
    // Going back to level 0 must empty the result, which holds only if the refresh rebuilds the
    // dictionary instead of adding to what is there.
    player->GetHero(1)->trailLevel = 0;
    player->RefreshTrialAttr();
    EXPECT_TRUE(player->trialAttr.empty());
}

TEST_F(PlayerBonusTest, FashionPiecesAddAndACompleteSetAddsItsBonusOnce) {
    LoadTable(XmlType::equipmentBaseTemplate, {{1701, {{"equip_eType", "7"}, {"icon", "f"}}},
                                               {1702, {{"equip_eType", "8"}, {"icon", "f"}}},
                                               {1703, {{"equip_eType", "9"}, {"icon", "f"}}}});
    LoadTable(XmlType::equipmentStrengTemplate, {{1701, {{"level", "0"}, {"attribute", "1|100"}}},
                                                 {1702, {{"level", "0"}, {"attribute", "1|50|3|5"}}},
                                                 {1703, {{"level", "0"}, {"attribute", "3|7"}}}});
    // The set names all three pieces, so its 4|500 is due once the third one is owned. With two
    // pieces the sum is hp 100 + 50 and attack 5.
    LoadTable(XmlType::equipmentSetTemplate, {{1, {{"equipments", "1701,1702,1703"}, {"attribute", "4|500"}}}});
    // The pieces go into the bag and are not equipped on any hero; owning them is enough for the
    // bonus.
    auto add = [&](int32_t id, int32_t rid) {
        auto it = std::make_shared<ItemData>(id, rid, 1);
        player->AddBackItem(it);
    };
    add(1, 1701);
    add(2, 1702);
    player->RefreshFasion();
    EXPECT_EQ(player->fasionAttr, (AttrDic{{A::hp, 150}, {A::attack, 5}}));
    add(3, 1703);
    player->RefreshFasion();
    // Attack grows by the third piece, 5 + 7 = 12, and the set adds attackRadio 500. Hp stays 150
    // after the second refresh, so the earlier total was not counted twice.
    EXPECT_EQ(player->fasionAttr, (AttrDic{{A::hp, 150}, {A::attack, 12}, {A::attackRadio, 500}}));
}

TEST_F(PlayerBonusTest, BuildingsFillTheirPoolAtTheirLevel) {
    // Values are lists with one entry per building level, separated by @: level 2 of "10@20@30" is
    // 20. The effectType picks the pool that the values go to, and "3@x" still counts as 3.
    LoadTable(XmlType::BuildingExpTemplate, {{1, {{"effectType", "3@x"}, {"hp", "10@20@30"}, {"damageup", "1@2@3"}}},
                                             {2, {{"effectType", "11"}, {"speed", "5@6"}}},
                                             {3, {{"effectType", "12"}, {"hp", "999"}}},
                                             {4, {{"hp", "999"}}},
                                             {5, {{"effectType", "6"}, {"attackPercent", "100@200"}}}});
    // Each point is its id, its building, the level and the status. Building 1 counts at level 2
    // (hp 20, damageup 2) and level 1 (hp 10, damageup 1), giving 30 and 3. Points whose building
    // has no effectType, or whose building is 0, must pass through without effect.
    auto& points = UserDataManager::Instance().mBuildDataManager->mBuildPointList;
    points = {{1, 1, 2, BuildPointEnum::statusFinish},  {2, 1, 1, BuildPointEnum::statusNone},
              {3, 1, 3, BuildPointEnum::statusBuildIng}, {4, 2, 2, BuildPointEnum::statusLvUp},
              {5, 3, 1, BuildPointEnum::statusFinish},  {6, 4, 1, BuildPointEnum::statusFinish},
              {7, 0, 1, BuildPointEnum::statusFinish},  {8, 5, 2, BuildPointEnum::statusFinish}};
    // A leftover value that no building gives. It has to be gone after the refresh, so the pool is
    // cleared before it is filled.
    player->homeAttr.Set(A::luck, 1);
    player->RefreshHomeAttr();
    // Two buildings of the Shu pool add up; the one under construction adds nothing.
    EXPECT_EQ(player->shuCountryAttr, (AttrDic{{A::hp, 30}, {A::hurtAdd, 3}}));
    // A building that is being upgraded (statusLvUp) still gives the value of its current level:
    // entry 2 of "5@6" is 6.
    EXPECT_EQ(player->homeAttr, (AttrDic{{A::speed, 6}}));
    EXPECT_EQ(player->zsAttr, (AttrDic{{A::attackRadio, 200}}));
    EXPECT_TRUE(player->weiCountryAttr.empty());
    EXPECT_TRUE(player->nmAttr.empty());
}

// Assistant 7 is claimed by both heroes, in different slots, and the map holds one owner per
// assistant, so hero 2 overwrites hero 1. Three filled slots therefore give two entries.
TEST_F(PlayerBonusTest, AssistantMapTakesTheLaterHero) {
    auto a = Hero(1);
    auto b = Hero(2);
    a->assistantHeroOne = 7;
    b->assistantHeroTwo = 7;
    a->assistantHeroTwo = 8;
    player->GetAllAssistHero();
    EXPECT_EQ(*player->allAssistHero.Find(7), b);
    EXPECT_EQ(*player->allAssistHero.Find(8), a);
    EXPECT_EQ(player->allAssistHero.size(), 2u);
}

TEST_F(PlayerBonusTest, RuneMarksAndPowerNotice) {
    LoadTable(XmlType::equipmentBaseTemplate, {{1101, {{"equip_eType", "1"}, {"icon", "e"}}}});
    LoadTable(XmlType::runeTemplate, {{6101, {{"icon", "r"}}}});
    auto e = std::make_shared<ItemData>(10, 1101, 1);
    auto r = std::make_shared<ItemData>(20, 6101, 1);
    // Of the three rune ids only 20 matches an item in the bag; 0 and 99 match none and must be
    // passed over. The rune is marked with the equipment's own id, 10, not its template 1101.
    e->attributeRuneList = {0, 20, 99};
    player->AddBackItem(e);
    player->AddBackItem(r);
    player->RefreshEquipment();
    EXPECT_EQ(r->ownerEquipmentId, 10);
    // Drops events raised by the earlier steps, so the list below holds just what RefreshPower
    // sends.
    uiEvents.clear();
    player->RefreshPower();
    EXPECT_EQ(EventIds(), std::vector<int32_t>{static_cast<int32_t>(UIManager::MessageInfo::UpdateFightNum)});
}

class SuitTest : public PlayerBonusTest {
protected:
    void SetUp() override {
        PlayerBonusTest::SetUp();
        // The heroId list is indexed by star from 0: star 0 is the base hero 1950 and star 2 is
        // 1952. The attribute columns are generated from ValueToolAttr, so the row stays complete
        // if a column is added there.
        Columns suit{{"heroId", "1950@1951@1952"}};
        for (const auto& c : ValueToolAttr::AttributeColumns())
            suit.emplace_back(std::string(c.name), c.type == A::hp ? "1@2@3" : "0@0@0");
        LoadTable(XmlType::suitTemplate, {{3, suit}});
        LoadTable(XmlType::heroBaseTemplate, {{1901, {{"country", "1"}, {"headImg", "own"}}},
                                              {1950, {{"country", "2"}, {"headImg", "s0"}}},
                                              {1952, {{"country", "2"}, {"headImg", "s2"}, {"quality", "6"}}}});
        LoadTable(XmlType::equipmentBaseTemplate, {{1101, {{"equip_eType", "1"}, {"icon", "e"}}}});
        player->name = "Me";
        player->initRid = 1901;
        player->country = CountryType::Wu;
        player->level = 9;
        old = Hero(1901);
        old->have = true;
        old->star = 4;
        old->exp = 33;
        old->wakeLv = 2;
        old->trailLevel = 5;
        old->assistantHeroOne = 77;
        *old->skillLevel = {3, 3};
        pet = std::make_shared<PetData>(501, 1, 1, QualityType::White);
        // Hero and pet refer to each other, and the pet's side is a weak pointer. A swap that
        // moved just the hero's side would leave the pet pointing at the old hero.
        old->bindPet = pet;
        pet->bindHero = old;
        worn = std::make_shared<ItemData>(40, 1101, 1);
        player->AddBackItem(worn);
        old->Equip(EquipPart::Weapon, 40);
        player->heroData = old;
    }
    std::shared_ptr<HeroData> old;
    std::shared_ptr<PetData> pet;
    std::shared_ptr<ItemData> worn;
};

TEST_F(SuitTest, WearingASuitTurnsTheOwnHeroIntoTheSuitsHero) {
    // Another owned hero marked ready from before, which nothing in the tables makes him.
    std::shared_ptr<HeroData> other = Hero(1003);
    other->have = true;
    other->UpRed = true;
    player->EquipSuit(3, 2);
    std::shared_ptr<HeroData> now = player->heroData;
    ASSERT_NE(now, old);
    // Stored under the suit's base template, looking like its star-2 hero.
    EXPECT_EQ(player->initRid, 1950);
    // The list key and the hero's rid differ after the swap: the hero is found under the base
    // template 1950 while its rid is the star look 1952. Code that looks up the own hero needs
    // initRid, not rid().
    EXPECT_EQ(player->GetHero(1950), now);
    EXPECT_EQ(player->GetHero(1901), nullptr);
    EXPECT_EQ(now->rid, 1952);
    EXPECT_EQ(player->rid(), 1952);
    EXPECT_EQ(player->icon, "s2");
    EXPECT_EQ(player->country, CountryType::Wu) << "the role keeps its country";
    EXPECT_EQ(now->country, CountryType::Wu);
    // The old hero's state carries over.
    EXPECT_TRUE(now->have);
    EXPECT_EQ(now->level, 9);
    EXPECT_EQ(now->star, 4);
    EXPECT_EQ(now->exp, 33);
    EXPECT_EQ(now->wakeLv, 2);
    EXPECT_EQ(now->trailLevel, 5);
    EXPECT_EQ(now->assistantHeroOne, 77);
    EXPECT_EQ(now->skillLevel, old->skillLevel) << "the same list";
    EXPECT_EQ(now->bindPet, pet);
    EXPECT_EQ(pet->bindHero.lock(), now);
    EXPECT_EQ(now->GetPartEquip(EquipPart::Weapon), worn);
    EXPECT_EQ(worn->heroTempID, 1952);
    EXPECT_FALSE(other->UpRed) << "the hero red dots follow";
}

TEST_F(SuitTest, StarLevelZeroKeepsTheBaseTemplate) {
    player->EquipSuit(3, 0);
    EXPECT_EQ(player->heroData->rid, 1950);
    EXPECT_EQ(player->initRid, 1950);
}

TEST_F(SuitTest, SuitAttributesFromTheWornSuit) {
    auto& suits = UserDataManager::Instance().mSuitDataManager->mSuitDataList;
    player->suitAttr.Set(A::luck, 1);
    // With no suit in the list the refresh returns without touching suitAttr, so the planted luck
    // survives here.
    player->RefreshSuit();
    EXPECT_EQ(player->suitAttr, (AttrDic{{A::luck, 1}})) << "no worn suit: unchanged";
    // The first suit is not marked as worn and is passed over; the second is suit 3 at star 1,
    // whose hp is entry 1 of "1@2@3", counted from 0, so 2.
    suits = {std::make_shared<SuitData>(SuitData{4, 0, false}), std::make_shared<SuitData>(SuitData{3, 1, true})};
    player->RefreshSuit();
    EXPECT_EQ(player->suitId, 3);
    EXPECT_EQ(player->suitStarLv, 1);
    EXPECT_EQ(player->suitAttr.Get(A::hp), 2.0f);
    EXPECT_EQ(player->suitAttr.Get(A::luck), 0.0f) << "replaced, not added to";
}

TEST_F(SuitTest, ASuitWithoutItsRowChangesNothing) {
    eng::LogCapture log;
    // Suit 99 has no row, so the call must stop before it replaces the hero or stores the suit id,
    // leaving the player as before.
    player->EquipSuit(99, 1);
    EXPECT_EQ(player->heroData, old);
    EXPECT_EQ(player->suitId, 0);
    EXPECT_TRUE(log.Contains("EquipSuit"));
}

} // namespace
} // namespace Devozaz::test
