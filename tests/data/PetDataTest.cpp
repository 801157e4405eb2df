// The pet record: guard positions and attributes, star, quality, level and experience rules.
#include "tests/data/DataFixture.h"

#include "src/data/PetData.h"

namespace Devozaz::test {
namespace {

// Constructs pet records over small template tables and checks what they derive from star,
// quality, level and experience. SetUp must load the tables first, because the constructor already
// reads them. Star and quality each select one element from a list in a row, with the index held
// inside the list. Level scales the guard attributes and selects the experience cap, and SetExp
// can raise the level by spending that cap.
class PetDataTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        LoadTable(XmlType::petBaseTemplate, {{501, {{"position", "1,3,5"}, {"position_i18n", "-700"}, {"item", "2501"}, {"name_i18n", "-501"}}}});
        LoadTable(XmlType::petStarTemplate, {{501, {{"star", "1@2@3"}, {"icon", "a@b@c"}, {"prefab", "ma@mb@mc"}, {"skill", "30001@30002@30003"}}}});
        // One element per quality, separated by @, each made of triples of attribute, base and
        // growth per level. The sixth holds two triples, attack 600 + 5 and hp 10 + 1 per level.
        LoadTable(XmlType::petAttributeTemplate,
                  {{501, {{"quality", "1@2@3@4@5@6"},
                          {"attribute", "3|100|5@3|200|5@3|300|5@3|400|5@3|500|5@3|600|5|1|10|1@7|1|0@8|1|0@9|1|0@10|1|0"}}}});
        LoadTable(XmlType::petLevelTemplate, {{1, {{"levelupExp", "50"}}}, {2, {{"levelupExp", "60"}}},
                                              {3, {{"levelupExp", "100"}}}, {4, {{"levelupExp", "150"}}},
                                              {5, {{"levelupExp", "300"}}}});
        // Row 44 lists fragment counts by star, row 46 the highest level by quality. The first
        // quality gives 5, the sixth 30.
        LoadTable(XmlType::constantTemplate, {{44, {{"value", "10,20,40,80"}}}, {46, {{"value", "5,10,15,20,25,30,35,40,45,50"}}}});
    }
};

TEST_F(PetDataTest, NewPetFromItsTemplates) {
    PetData pet(501, 1, 1, QualityType::White);
    EXPECT_EQ(pet.guardRange, (std::vector<int32_t>{1, 3, 5}));
    EXPECT_EQ(pet.guardName, "L-700");
    EXPECT_EQ(pet.partID, 2501);
    EXPECT_EQ(pet.skillPassive, (std::vector<int32_t>{30001, 30002, 30003}));
    EXPECT_EQ(pet.starMax, 3);
    EXPECT_EQ(pet.icon, "a");
    EXPECT_EQ(pet.prefab, "ma");
    EXPECT_EQ(pet.needPartNum, 10) << "not owned: the fragments to obtain it";
    EXPECT_EQ(pet.exp(), 0);
    EXPECT_EQ(pet.expMax, 50);
    EXPECT_EQ(pet.levelMax, 5);
    EXPECT_EQ(pet.qualityMax, static_cast<QualityType>(6));
    EXPECT_EQ(pet.name, "[FFFFFF]L-501[-]");
    // Base 100 plus growth 5 times level 1.
    EXPECT_EQ(pet.guardAttr, (AttrDic{{AttributeType::attack, 105}}));
}

TEST_F(PetDataTest, StarDrivesLooksAndFragments) {
    PetData pet(501, 1, 1, QualityType::White);
    // Set before SetStar, because the fragment count worked out there depends on ownership. An
    // owned pet at star 2 reads element 2 of 10,20,40,80, which is 40.
    pet.have = true;
    pet.SetStar(2);
    EXPECT_EQ(pet.icon, "b");
    EXPECT_EQ(pet.needPartNum, 40) << "owned: the fragments for the next star";
    pet.SetStar(3);
    // The list does have a fourth element, 80, but reaching starMax takes precedence over it.
    EXPECT_EQ(pet.needPartNum, 0) << "at the highest star";
    pet.SetStar(7);
    EXPECT_EQ(pet.icon, "c") << "past the lists: the last element";
}

TEST_F(PetDataTest, QualityPicksItsElementClampedToZeroAndNine) {
    struct Case {
        int32_t quality;
        int32_t levelMax;
        float attack;
    };
    // Element min(max(q - 1, 0), 9); at level 10 attack = base + 5 x 10.
    for (const Case& c : {Case{6, 30, 650}, Case{0, 5, 150}, Case{1, 5, 150}, Case{11, 50, 0}}) {
        // Quality 11 would give index 10 and is held at 9. That element has no attack triple, so
        // attack reads 0 while the level limit is 50. Quality 0 would give -1 and is raised to 0.
        PetData pet(501, 10, 1, static_cast<QualityType>(c.quality));
        EXPECT_EQ(pet.levelMax, c.levelMax) << c.quality;
        EXPECT_EQ(pet.guardAttr.Get(AttributeType::attack), c.attack) << c.quality;
    }
    PetData red(501, 10, 1, QualityType::Red);
    EXPECT_EQ(red.guardAttr.Get(AttributeType::hp), 20.0f) << "10 + 1 x 10";
}

TEST_F(PetDataTest, ExperienceCarriesOverLevelByLevel) {
    struct Case {
        int32_t level;
        int32_t exp;
        int32_t endLevel;
        int32_t endExp;
    };
    // Caps: 100 at level 3, 150 at level 4, 300 at level 5; levelMax 30 (quality Red).
    for (const Case& c : {Case{3, 200, 4, 100}, Case{3, 260, 5, 10}, Case{3, 99, 3, 99}, Case{3, -1, 3, 0}}) {
        PetData pet(501, c.level, 1, QualityType::Red);
        pet.SetExp(c.exp);
        EXPECT_EQ(pet.level(), c.endLevel) << c.exp;
        EXPECT_EQ(pet.exp(), c.endExp) << c.exp;
    }
    PetData capped(501, 5, 1, QualityType::White); // levelMax 5
    capped.SetExp(40);
    EXPECT_EQ(capped.exp(), 0) << "at the level cap experience is held at 0";
    // Level 9 is below the limit of 30 but has no row, so its cap is 0. Experience is dropped
    // there and the level must not climb, although any amount would reach such a cap.
    PetData noRow(501, 9, 1, QualityType::Red);
    EXPECT_EQ(noRow.expMax, 0);
    noRow.SetExp(40);
    EXPECT_EQ(noRow.exp(), 0);
    EXPECT_EQ(noRow.level(), 9);
}

} // namespace
} // namespace Devozaz::test
