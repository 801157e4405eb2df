// Fight power and the full recomputation of a hero, bit for bit against the independent
// single-precision reference of tests/data/attr_reference.py (its output: AttrReference.h).
#include "tests/data/AttrWorld.h"

#include "src/config/ValueToolAttributes.h"

namespace Devozaz::test {
namespace {

class PowerTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        LoadReferenceTables();
        world = BuildReferenceHero(NewPlayer());
    }
    ReferenceHero world;
};

TEST_F(PowerTest, HeroRecomputationMatchesTheReferenceBitForBit) {
    ValueToolAttr::GetHeroAttribute(*world.hero);
    EXPECT_TRUE(SameBits(world.hero->attrBase, attrref::kAttrBase));
    EXPECT_TRUE(SameBits(world.hero->attrAdd, attrref::kAttrAdd));
    EXPECT_TRUE(SameBits(world.hero->attrPet, attrref::kAttrPet));
    EXPECT_TRUE(SameBits(world.hero->attr, attrref::kAttr));
    EXPECT_EQ(world.hero->fightNum, attrref::kFightNum);
    // The third skill needs star 4: locked to level 0 by the recomputation.
    EXPECT_EQ(*world.hero->skillLevel, attrref::kSkillLevels);
}

TEST_F(PowerTest, RecomputingTwiceGivesTheSameNumbers) {
    ValueToolAttr::GetHeroAttribute(*world.hero);
    ValueToolAttr::GetHeroAttribute(*world.hero);
    EXPECT_TRUE(SameBits(world.hero->attr, attrref::kAttr));
    EXPECT_EQ(world.hero->fightNum, attrref::kFightNum);
}

TEST_F(PowerTest, FashionAndSuitReachOnlyTheMainHero) {
    // Kinds that no other source of this world brings.
    world.player->fasionAttr.Set(AttributeType::blood, 5.0f);
    world.player->suitAttr.Set(AttributeType::shield, 7.0f);
    ValueToolAttr::GetHeroAttribute(*world.hero);
    EXPECT_EQ(world.hero->attrBase.Get(AttributeType::blood), 5.0f);
    EXPECT_EQ(world.hero->attrBase.Get(AttributeType::shield), 7.0f);

    world.player->heroData.reset();
    ValueToolAttr::GetHeroAttribute(*world.hero);
    EXPECT_FALSE(world.hero->attrBase.Contains(AttributeType::blood));
    EXPECT_FALSE(world.hero->attrBase.Contains(AttributeType::shield));
}

TEST_F(PowerTest, EquipmentPowerIgnoresTheEquipmentStarAndStoresGs) {
    EXPECT_EQ(ValueToolAttr::GetEquipPower(*world.weapon), attrref::kWeaponPower);
    EXPECT_EQ(world.weapon->gs, attrref::kWeaponPower);
    // Strengthen level 5 of a two-level row takes the last level.
    EXPECT_EQ(ValueToolAttr::GetEquipPower(*world.body), attrref::kBodyPower);
}

TEST_F(PowerTest, DictionaryPowerCountsTheTwelveTerms) {
    AttrDic basic = ValueToolAttr::GetHeroAttributeBasic(1001, 37, 2, 2);
    EXPECT_EQ(ValueToolAttr::GetPower(basic), attrref::kBasicDicPower);
}

TEST_F(PowerTest, LineUpAddsThePetGuardOncePerGuardedOccupiedPosition) {
    ValueToolAttr::GetHeroAttribute(*world.hero);
    std::shared_ptr<HeroData> assist = world.player->GetHero(1002);
    assist->fightNum = 1000;
    EXPECT_TRUE(SameBits(world.pet->guardAttr, attrref::kGuard));

    // The pet guards positions 1, 2 and 3: [hero, 0, assist, 0, 0, 0] counts it twice.
    world.player->unitNormal = {1001, 0, 1002, 0, 0, 0};
    const int32_t heroes = world.hero->fightNum + assist->fightNum;
    EXPECT_EQ(ValueToolAttr::GetAllPower(world.player->unitNormal, world.pet.get()), heroes + 2 * attrref::kGuardPower);
    EXPECT_EQ(world.player->allPower, heroes + 2 * attrref::kGuardPower);

    // A copy of the normal line-up gives the same sum but is not stored.
    std::vector<int32_t> copy = world.player->unitNormal;
    world.player->allPower = 7;
    EXPECT_EQ(ValueToolAttr::GetAllPower(copy, nullptr), heroes);
    EXPECT_EQ(world.player->allPower, 7);
}

TEST_F(PowerTest, LineUpWithAHeroThatIsNotThereIsAnError) {
    EXPECT_THROW(ValueToolAttr::GetAllPower({4242, 0, 0, 0, 0, 0}, nullptr), TableDataError);
}

// Weights of 1 on hp only: the power of {hp: v} is v truncated toward zero.
class TruncationTest : public DataTest {};

TEST_F(TruncationTest, PowerTruncatesTowardZero) {
    LoadTable(XmlType::constantTemplate, {{49, {{"value", "10000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}}}});
    ValueToolAttr::InitValue();
    ASSERT_EQ(ValueToolAttr::AttrCoefficient.Get(AttributeType::hp), 10000.0f * 0.0001f);
    struct Case {
        float hp;
        int32_t power;
    };
    // 10000 * 0.0001f is 1.0000000475 in single precision: the products are not exact either.
    for (const Case& c : {Case{1234.99f, 1234}, Case{-5.5f, -5}, Case{0.99f, 0}, Case{-0.99f, 0}}) {
        AttrDic d{{AttributeType::hp, c.hp}};
        EXPECT_EQ(ValueToolAttr::GetPower(d), c.power) << c.hp;
    }
}

TEST_F(TruncationTest, SkillLevelBonusTruncatesTowardZero) {
    // One skill of power 10 at level 1, big skill of power 100 at level 1, attack of power 1.
    LoadTable(XmlType::constantTemplate, {{49, {{"value", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}}},
                                          {14, {{"value", "1"}}}});
    LoadTable(XmlType::skillTemplate, {{20001, {{"fightPower", "1"}}},
                                       {20002, {{"fightPower", "10"}}},
                                       {20003, {{"fightPower", "100"}}}});
    ValueToolAttr::InitValue();
    HeroData hd(9999, 1, 1, 0, 0);
    hd.attackID = 20001;
    hd.skillID = {20002};
    *hd.skillLevel = {1};
    hd.bigSkillID = 20003;
    hd.bigSkillLevel = 1;
    struct Case {
        float skill;
        int32_t power; // 1 + 10 * (Z + 1) + 100 * (Z + 1)
    };
    for (const Case& c : {Case{1.7f, 221}, Case{-0.5f, 111}, Case{2.0f, 331}}) {
        hd.attrBase = AttrDic{{AttributeType::skill, c.skill}};
        hd.attrAdd.clear();
        hd.attrPet.clear();
        hd.attr.clear();
        ValueToolAttr::GetPower(hd);
        EXPECT_EQ(hd.fightNum, c.power) << c.skill;
    }
    // A locked skill (level 0) adds nothing; at level 0 and Z 0 the big skill adds 0.
    hd.attrBase.clear();
    hd.attr.clear();
    *hd.skillLevel = {0};
    hd.bigSkillLevel = 0;
    ValueToolAttr::GetPower(hd);
    EXPECT_EQ(hd.fightNum, 1);
}

} // namespace
} // namespace Devozaz::test
