// Attribute dictionaries and the attribute sources of a hero: the rules worked by hand, and the
// base attributes bit for bit against tests/data/attr_reference.py.
#include "tests/data/AttrWorld.h"

#include "src/battle/FighterData.h"
#include "src/config/ValueToolAttributes.h"

#include "engine/util/Text.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#ifdef __FAST_MATH__
#error "the attribute formulas must not be built with fast-math"
#endif

namespace Devozaz::test {
namespace {

using A = AttributeType;

// The build must neither contract a * b + c into one fused multiply-add nor use fast-math: the
// server rounds the product before the addition.
TEST(FloatingPointBuild, ProductIsRoundedBeforeTheAddition) {
    // a * b = 1 + 2^-11 + 2^-24 rounds to 1 + 2^-11; a fused step would keep the 2^-24.
    volatile float a = 1.0f + 0x1p-12f;
    volatile float b = 1.0f + 0x1p-12f;
    volatile float c = -(1.0f + 0x1p-11f);
    const float unfused = a * b + c;
    EXPECT_EQ(unfused, 0.0f);
    EXPECT_EQ(std::fmaf(a, b, c), 0x1p-24f);
    static_assert(FLT_EVAL_METHOD == 0, "float expressions must be evaluated in float");
}

TEST(FloatingPointBuild, TenThousandthsAreMultipliedNotDivided) {
    // The rule's constant: the float nearest 0.0001, multiplied.
    volatile float x = 1500.0f;
    EXPECT_NE(x * 0.0001f, x / 10000.0f);
}

class AttrDicTest : public DataTest {};

TEST_F(AttrDicTest, AddAttrAndAttrCombineFollowTheirZeroRules) {
    struct Case {
        const char* name;
        AttrDic sum;
        AttrDic plus;
        bool turn;
        AttrDic want;
    };
    const std::vector<Case> cases = {
        {"opposite amounts remove the key", {{A::hp, -100}}, {{A::hp, 100}}, false, {}},
        {"a new key is added even at 0", {}, {{A::crit, 0}}, false, {{A::crit, 0}}},
        {"turn subtracts", {{A::hp, 300}}, {{A::hp, 100}, {A::attack, 5}}, true, {{A::hp, 200}, {A::attack, -5}}},
        {"a set taken out again leaves nothing", {{A::hp, 100}}, {{A::hp, 100}}, true, {}},
    };
    for (const Case& c : cases) {
        AttrDic sum = c.sum;
        ValueToolAttr::AttrCombine(sum, c.plus, c.turn);
        EXPECT_EQ(sum, c.want) << c.name;
    }
    AttrDic d{{A::hp, 100}};
    ValueToolAttr::AddAttr(&d, A::hp, -100);
    ASSERT_TRUE(d.Contains(A::hp)) << "AddAttr keeps a key that reaches 0";
    EXPECT_EQ(d.Get(A::hp), 0.0f);
    ValueToolAttr::AddAttr(nullptr, A::hp, 1); // no dictionary: nothing
    EXPECT_EQ(ValueToolAttr::GetAttrValue(nullptr, A::hp), 0.0f);
    EXPECT_EQ(ValueToolAttr::GetAttrValue(&d, A::luck), 0.0f);
}

TEST_F(AttrDicTest, TrueValueOfTheMainAttributes) {
    AttrDic all{{A::hp, 1000}, {A::hpRadio, 2500}, {A::hpAdd, 50}, {A::crit, 1234.5f}};
    EXPECT_EQ(ValueToolAttr::GetTrueAttrValue(A::hp, all), 1300.0f);
    EXPECT_EQ(ValueToolAttr::GetTrueAttrValue(A::crit, all), 1234.5f);
    EXPECT_EQ(ValueToolAttr::GetTrueAttrValue(A::attack, all), 0.0f);
    // 1000 x (715 x 0.0001f + 1) is 1071.5 exactly; with 715 / 10000 it would be 1071.5001.
    AttrDic radio{{A::attack, 1000}, {A::attackRadio, 715}};
    EXPECT_EQ(std::bit_cast<uint32_t>(ValueToolAttr::GetTrueAttrValue(A::attack, radio)), 0x4485f000u);
}

TEST_F(AttrDicTest, DerivedConstantsFromTheTables) {
    LoadTable(XmlType::constantTemplate, {{49, {{"value", "100,0,500"}}}, {14, {{"value", "2,3,4"}}}});
    ValueToolAttr::InitValue();
    EXPECT_EQ(ValueToolAttr::unlockStar, (std::vector<int32_t>{1, 2, 3, 4, 1, 1}));
    EXPECT_EQ(ValueToolAttr::AttrCoefficient.size(), 3u);
    EXPECT_EQ(ValueToolAttr::AttrCoefficient.Get(A::hp), 100.0f * 0.0001f);
    EXPECT_EQ(ValueToolAttr::AttrCoefficient.Get(A::hpRadio), 0.0f);
    EXPECT_EQ(ValueToolAttr::AttrCoefficient.Get(A::attack), 500.0f * 0.0001f);
}

class ReferenceTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        LoadReferenceTables();
    }
};

TEST_F(ReferenceTest, HeroBaseAttributesMatchTheReference) {
    eng::LogCapture log;
    Debuger::EnableLog = true;
    EXPECT_TRUE(SameBits(ValueToolAttr::GetHeroAttributeBasic(1001, 37, 2, 2), attrref::kHeroBasic));
    EXPECT_TRUE(log.Contains("id = 1001"));
    log.Clear();
    EXPECT_TRUE(SameBits(ValueToolAttr::GetHeroAttributeBasic(1002, 20, 1, 0), attrref::kAssistBasic));
    EXPECT_FALSE(log.Contains("id = ")) << "no awakening, no log line";
}

TEST_F(ReferenceTest, AssistantFactorIsTwoRoundedProducts) {
    auto player = NewPlayer();
    HeroData owner(1001, 1, 3, 0, 0), assistant(1002, 1, 2, 0, 0);
    EXPECT_EQ(std::bit_cast<uint32_t>(ValueToolAttr::GetAssistantFactor(owner, assistant)), attrref::kAssistFactor);
}

TEST_F(ReferenceTest, AMissingTableEntryIsAnError) {
    EXPECT_THROW(ValueToolAttr::GetHeroAttributeBasic(1001, 1, 7, 0), TableDataError); // star 8
    EXPECT_THROW(ValueToolAttr::GetHeroAttributeBasic(4242, 1, 0, 0), TableDataError); // no row
}

class WakeTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        std::vector<TableRow> base, grow;
        Columns b, g;
        for (const auto& c : ValueToolAttr::AttributeColumns())
            b.emplace_back(std::string(c.name), "0");
        for (const char* c : {"hpGrow", "attackGrow", "phyDefenseGrow", "magicDefenseGrow", "hitGrow", "dodgeGrow",
                              "critGrow", "critHurtGrow", "offsetCritGrow", "offsetCritHurtGrow", "withstandGrow",
                              "ignoreDefenseGrow", "luckGrow", "powerGrow"})
            g.emplace_back(c, "0");
        LoadTable(XmlType::heroAttributeTemplate, {{1, b}});
        LoadTable(XmlType::heroAttributeGrowTemplate, {{1, g}});
        // Six columns; the growth lists have eight entries.
        LoadTable(XmlType::heroWakeGrowTemplate, {{1, {{"attribute", "17|1"},
                                                       {"hpGrow", "1@2@3@4@5@6@7@8"},
                                                       {"attackGrow", "0@0@0@0@0@0@0@0"},
                                                       {"phyDefenseGrow", "0@0@0@0@0@0@0@0"},
                                                       {"magicDefenseGrow", "0@0@0@0@0@0@0@0"},
                                                       {"starLV", "1@2"}}}});
    }
};

TEST_F(WakeTest, AwakeningListIsAddedOncePerLevelUpToTheColumnCount) {
    struct Case {
        int32_t wake;
        float luck; // passes of the "attribute" list
        float hp;   // level 10 x growth entry wake - 1
    };
    for (const Case& c : {Case{0, 0, 0}, Case{3, 3, 30}, Case{8, 6, 80}}) {
        AttrDic d = ValueToolAttr::GetHeroAttributeBasic(1, 10, 0, c.wake);
        EXPECT_EQ(d.Get(A::luck), c.luck) << c.wake;
        EXPECT_EQ(d.Get(A::hp), c.hp) << c.wake;
    }
    // Level 1 takes one growth step.
    LoadTable(XmlType::heroAttributeGrowTemplate,
              {{1, {{"hpGrow", "7"}, {"attackGrow", "0"}, {"phyDefenseGrow", "0"}, {"magicDefenseGrow", "0"},
                    {"hitGrow", "0"}, {"dodgeGrow", "0"}, {"critGrow", "0"}, {"critHurtGrow", "0"},
                    {"offsetCritGrow", "0"}, {"offsetCritHurtGrow", "0"}, {"withstandGrow", "0"},
                    {"ignoreDefenseGrow", "0"}, {"luckGrow", "0"}, {"powerGrow", "0"}}}});
    EXPECT_EQ(ValueToolAttr::GetHeroAttributeBasic(1, 1, 0, 0).Get(A::hp), 7.0f);
}

class EquipmentTest : public DataTest {};

TEST_F(EquipmentTest, StrengthLevelPastTheEndTakesTheLastLevel) {
    std::string levels, attrs;
    for (int i = 0; i <= 10; ++i) {
        levels += (i ? "@" : "") + std::to_string(i);
        attrs += (i ? "@" : "") + std::string("3|") + std::to_string(100 + i);
    }
    LoadTable(XmlType::equipmentBaseTemplate, {{1500, {{"equip_eType", "1"}, {"starId", "0"}, {"icon", "x"}}}});
    LoadTable(XmlType::gemTemplate, {{3100, {{"attribute", "3|5"}}}});
    LoadTable(XmlType::equipmentStrengTemplate,
              {{1500, {{"level", levels}, {"attribute", attrs}}}, {3100, {{"level", "0"}, {"attribute", "3|999"}}}});
    ItemData item(1, 1500, 1);
    EXPECT_EQ(item.strengthMaxLv, 10);
    EXPECT_EQ(ValueToolAttr::GetEquipAttr(item, 15).Get(A::attack), 110.0f);
    EXPECT_EQ(ValueToolAttr::GetEquipAttr(item, 3).Get(A::attack), 103.0f);
    item.SetStrengthLv(4);
    EXPECT_EQ(ValueToolAttr::GetEquipAttr(item, -1).Get(A::attack), 104.0f);
    // A gem is no equipment: nothing, even with a row.
    ItemData gem(2, 3100, 1);
    EXPECT_TRUE(ValueToolAttr::GetEquipAttr(gem, 0).empty());
}

TEST_F(EquipmentTest, AssistantShareLeavesOutSpeedAndTheBaseHit) {
    Columns b, g;
    for (const auto& c : ValueToolAttr::AttributeColumns()) {
        std::string v = c.name == "hit" ? "10000" : c.name == "attack" ? "2000" : c.name == "speed" ? "300" : "0";
        v = v + "@" + v + "@" + v;
        b.emplace_back(std::string(c.name), v);
    }
    for (const char* c : {"hpGrow", "attackGrow", "phyDefenseGrow", "magicDefenseGrow", "hitGrow", "dodgeGrow",
                          "critGrow", "critHurtGrow", "offsetCritGrow", "offsetCritHurtGrow", "withstandGrow",
                          "ignoreDefenseGrow", "luckGrow", "powerGrow"})
        g.emplace_back(c, "0@0@0");
    LoadTable(XmlType::heroAttributeTemplate, {{2, b}});
    LoadTable(XmlType::heroAttributeGrowTemplate, {{2, g}});
    LoadTable(XmlType::constantTemplate, {{224, {{"value", "1000,500"}}}});
    auto player = NewPlayer();
    auto assistant = std::make_shared<HeroData>(2, 1, 3, 0, 0);
    player->heroList.Set(2, assistant);
    HeroData owner(1, 1, 5, 0, 0);
    owner.assistantHeroOne = 2;
    // 1000 x 0.0001f + 1500 x 0.0001f: 0.2499999851, where a division would give 0.25.
    const float f = ValueToolAttr::GetAssistantFactor(owner, *assistant);
    EXPECT_EQ(std::bit_cast<uint32_t>(f), 0x3e7fffffu);
    AttrDic sum;
    ValueToolAttr::GetAssistantHeroAttr(owner, sum);
    EXPECT_EQ(sum.Get(A::hit), 0.0f);
    EXPECT_EQ(std::bit_cast<uint32_t>(sum.Get(A::attack)), std::bit_cast<uint32_t>(499.99997f));
    EXPECT_FALSE(sum.Contains(A::speed));
    owner.assistantHeroTwo = 77; // not in the hero list
    EXPECT_THROW(ValueToolAttr::GetAssistantHeroAttr(owner, sum), TableDataError);
}

class SkillLockTest : public DataTest {};

TEST_F(SkillLockTest, StarUnlocksSkillsAndOnlySelfForeverPassivesAdd) {
    LoadTable(XmlType::constantTemplate, {{14, {{"value", "2,3,4"}}}});
    LoadTable(XmlType::skillTriggerTemplate,
              {{30001, {{"trigger_condition", "1"}, {"skill_target", "1"}, {"attribute", "3|10,1"}}},
               {30002, {{"trigger_condition", "1"}, {"skill_target", "3"}, {"attribute", "3|500"}}},
               {30003, {{"trigger_condition", "6"}, {"skill_target", "1"}, {"attribute", "3|500"}}}});
    ValueToolAttr::InitValue();
    HeroData hd(1, 1, 2, 0, 0);
    hd.skillID = {30001, 30002, 30003, 20001, 30001};
    *hd.skillLevel = {0, 4, 4, 1, 3};
    AttrDic add;
    ValueToolAttr::SetSkillLock(hd, add);
    // Star 2: position 0 (needs 2) unlocked at level 1, positions 1 and 2 locked, 3 and 4 need 1.
    EXPECT_EQ(*hd.skillLevel, (std::vector<int32_t>{1, 0, 0, 1, 3}));
    // Passive 30001 at level 1 (10 + 1) and at level 3 (10 + 3); the team and the triggered
    // passives add nothing.
    EXPECT_EQ(add.Get(A::attack), 11.0f + 13.0f);
}

TEST_F(SkillLockTest, AwakeningPassiveAddsOnlyForAnAwakenedHero) {
    LoadTable(XmlType::skillTriggerTemplate,
              {{30009, {{"trigger_condition", "1"}, {"skill_target", "1"}, {"attribute", "5|40"}}}});
    ValueToolAttr::unlockStar = {1, 1, 1};
    HeroData hd(1, 1, 1, 0, 0);
    hd.awakeSkillID = 30009;
    hd.awakeSkillLevel = 2;
    AttrDic add;
    ValueToolAttr::SetSkillLock(hd, add);
    EXPECT_TRUE(add.empty());
    hd.wakeLv = 1;
    ValueToolAttr::SetSkillLock(hd, add);
    EXPECT_EQ(add.Get(A::phyDefense), 40.0f);
    EXPECT_EQ(hd.awakeSkillLevel, 2);
}

class SuitAndMonsterTest : public DataTest {};

TEST_F(SuitAndMonsterTest, SuitHeroAndAttributesByStar) {
    Columns cols{{"heroId", "1900@1901@1902"}};
    for (const auto& c : ValueToolAttr::AttributeColumns())
        cols.emplace_back(std::string(c.name), c.type == A::hp ? "10@20@30" : "0@0@0");
    LoadTable(XmlType::suitTemplate, {{5, cols}});
    EXPECT_EQ(ValueToolAttr::GetSuitRid(5, 0), 1900);
    EXPECT_EQ(ValueToolAttr::GetSuitRid(5, 2), 1902);
    EXPECT_EQ(ValueToolAttr::GetSuitRid(6, 0), 0);
    EXPECT_EQ(ValueToolAttr::GetSuitAttribute(5, 1).Get(A::hp), 20.0f);
    EXPECT_EQ(ValueToolAttr::GetSuitAttribute(5, 1).size(), 23u);
}

TEST_F(SuitAndMonsterTest, MonsterAttributesFromWholeCells) {
    LoadTable(XmlType::monsterTemplate, {{7001, {{"hp", "5000.5"}, {"phyWithstand", "300"}, {"crit", "250"},
                                                 {"hpPercent", "999"}, {"phyresist", "999"}}}});
    FighterData fd;
    fd.rid = 7001;
    fd.attrBase.Set(A::power, 40);
    ValueToolAttr::GetMonsterAttribute(fd);
    // The table's attributes replace the dictionary; percentages and the other spelling are
    // not monster columns; a row without "speed" leaves it absent.
    EXPECT_EQ(fd.attrBase, (AttrDic{{A::hp, 5000.5f}, {A::crit, 250}, {A::phyWithstand, 300}}));
    fd.rid = 7002;
    EXPECT_THROW(ValueToolAttr::GetMonsterAttribute(fd), TableDataError);
}

TEST(GetSplitSum, BaseAndIncrementsByLevel) {
    struct Case {
        int32_t lv;
        const char* list;
        int32_t cut;
        float want;
    };
    for (const Case& c : {Case{3, "100,10,20", 2, 140}, Case{5, "100,10,20", 2, 180}, Case{0, "100,10,20", 2, 100},
                          Case{9, "7", 2, 7}, Case{2, "50,5", 10, 60}}) {
        EXPECT_EQ(ValueToolAttr::GetSplitSum(c.lv, c.list, c.cut), c.want) << c.list << " lv " << c.lv;
    }
    EXPECT_THROW(ValueToolAttr::GetSplitSum(1, "1,x", 2), TableDataError);
    EXPECT_THROW(ValueToolAttr::GetSplitSum(1, "1,2", 0), TableDataError);
}

// The sum one level at a time, as the server adds it; a run of one increment that no longer
// moves the sum is left at once (every later addition of it gives the same), so that huge
// levels stay affordable here.
float SplitSumByLevel(int64_t lv, const std::vector<float>& v, int64_t cut) {
    float r = v[0];
    if (v.size() < 2 || lv < 1)
        return r;
    for (int64_t i = 0; i < lv;) {
        const size_t a = static_cast<size_t>(i / cut);
        const float inc = v[a + 1 < v.size() ? a + 1 : v.size() - 1];
        if (r + inc == r) {
            if (a + 1 >= v.size() - 1)
                break; // the last increment repeats for every later level
            i = (static_cast<int64_t>(a) + 1) * cut; // on to the next increment
            continue;
        }
        r = r + inc;
        ++i;
    }
    return r;
}

std::vector<float> Parse(const std::string& list) {
    std::vector<float> out;
    for (const std::string& p : eng::Split(list, ','))
        out.push_back(*eng::ParseFloat(p));
    return out;
}

// Bit-identical results: a float sum depends on the order and the number of its additions.
void ExpectSameBits(float got, float want, const std::string& what) {
    uint32_t a = 0, b = 0;
    std::memcpy(&a, &got, sizeof a);
    std::memcpy(&b, &want, sizeof b);
    EXPECT_EQ(a, b) << what << ": " << got << " vs " << want;
}

TEST(GetSplitSum, EqualsTheSumOneLevelAtATime) {
    // Increments that round (0.1, 1e-3), that sit at half a spacing or below it, cross zero,
    // run into subnormals, and sums that reach past 2^24 where the spacing grows.
    const char* lists[] = {"100,10,20",      "0,0.1",           "1,1e-3,-7.5",        "16777216,1,3",
                           "-50,0.25,-0.75", "0,1e-45,2e-45",   "-1e-38,3.3e-40",     "123456.7,0.01",
                           "1e7,0.5,1.5",    "-3,1,-1,2",       "5e37,1e36",          "8388607.5,0.5,0.75"};
    for (const char* list : lists) {
        const std::vector<float> v = Parse(list);
        for (int32_t cut : {1, 7, 10}) {
            for (int32_t lv : {0, 1, 2, 9, 10, 11, 29, 150, 4097, 65536, 200003}) {
                ExpectSameBits(ValueToolAttr::GetSplitSum(lv, list, cut), SplitSumByLevel(lv, v, cut),
                               std::string(list) + " cut " + std::to_string(cut) + " lv " + std::to_string(lv));
            }
        }
    }
}

TEST(GetSplitSum, AHugeLevelFromTheServerEndsQuickly) {
    // A level near the 32-bit limit used to add once per level. The sum is still the one the
    // additions give: it stops growing once the increment is below half a spacing, or
    // overflows to infinity.
    constexpr int32_t huge = 2147483647;
    // Bases near the end of the growth keep the one-level-at-a-time reference short.
    for (const char* list : {"2.6e8,10", "-6e7,-3.5", "3e7,0.1,2", "1e38,1e37", "-1e38,-3e37", "5,0,0"}) {
        const std::vector<float> v = Parse(list);
        for (int32_t cut : {10, huge}) {
            ExpectSameBits(ValueToolAttr::GetSplitSum(huge, list, cut), SplitSumByLevel(huge, v, cut),
                           std::string(list) + " cut " + std::to_string(cut));
        }
    }
    EXPECT_EQ(ValueToolAttr::GetSplitSum(huge, "1e38,1e37", 10), INFINITY);
    EXPECT_EQ(ValueToolAttr::GetSplitSum(huge, "2.6e8,10", 10), 268435456.0f); // 2^28: 10 is below half a spacing
}

} // namespace
} // namespace Devozaz::test
