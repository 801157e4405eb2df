// The hero record: construction from the template, experience and the player's level cap,
// awakening, equipment slots, bonds and the shared skill levels of a clone.
#include "tests/data/DataFixture.h"

#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"

namespace Devozaz::test {
namespace {

// The tests take their expected numbers from the rows loaded here: hero 1001 has a full template
// row, 1002 and 1003 have only a quality and serve as bond members or helpers, and 1900 is the
// player's own hero. Changing a row therefore changes what several tests must expect.
class HeroDataTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // Row 141 supplies the part counts by quality: hero 1001 has quality 4 and needs the
        // fourth value, 40, while hero 1900 has quality 6 and needs the sixth, 60.
        LoadTable(XmlType::constantTemplate, {{1, {{"value", "1900"}}}, {141, {{"value", "10,20,30,40,50,60,70"}}}});
        LoadTable(XmlType::heroBaseTemplate,
                  {{1001, {{"quality", "4"}, {"job", "2"}, {"country", "3"}, {"name_i18n", "-1001"}, {"headImg", "h"},
                           {"bodyImg", "b"}, {"prefab", "m"}, {"radius", "0.5"}, {"radiusValue", "1.25"},
                           {"generalSkill", "20001,30001"}, {"attackSkill", "20000"}, {"slaySkill", "20009"},
                           {"awakeSkill", "30009"}, {"triggerSkill", "40001"}, {"itemId", "2901"}, {"site", "2"},
                           {"ability", "a,b,c"}, {"abilityAbout_i18n", "-3"}, {"description_i18n", "-4"},
                           {"constellation", "8"}, {"chainSkill", "1002,1003|50001"},
                           {"build", "71,72,71,73,74"}}},
                   {1002, {{"quality", "3"}}},
                   {1003, {{"quality", "3"}}},
                   {1900, {{"quality", "6"}, {"name_i18n", "-1900"}}}});
        LoadTable(XmlType::heroConstellationTemplate, {{8, {{"name_i18n", "-88"}, {"icon", "star8"}}}});
        LoadTable(XmlType::heroWakeGrowTemplate, {{1001, {{"starLV", "1@2@3@4"}}}});
        // A row's needExp is the cost of leaving that level, so going from level 1 to level 3
        // takes 10 + 20. The rows run to level 5, one past the player's level 4, so a hero that
        // stops at 4 is held by the player's level and not by the end of the table.
        LoadTable(XmlType::heroExpTemplate, {{1, {{"needExp", "10"}}}, {2, {{"needExp", "20"}}}, {3, {{"needExp", "30"}}},
                                             {4, {{"needExp", "40"}}}, {5, {{"needExp", "50"}}}});
        LoadTable(XmlType::playerExpTemplate, {{1, {{"needExp", "1000"}}}});
        // Bonds: 71 heroes, 72 equipment, 73 no thresholds row, 74 missing.
        LoadTable(XmlType::heroBuildTemplate, {{71, {{"type", "1"}, {"arg", "1002|1003"}, {"combinatStarId", "1"}}},
                                               {72, {{"type", "2"}, {"arg", "1101"}, {"combinatStarId", "2"}}},
                                               {73, {{"type", "1"}, {"arg", "1002"}}}});
        LoadTable(XmlType::heroCombinatStar, {{1, {{"star", "2@4@6"}}}, {2, {{"star", "0@2@2@3"}}}, {3, {{"star", "3@3@5"}}}});
        LoadTable(XmlType::equipmentBaseTemplate, {{1101, {{"equip_eType", "1"}, {"starId", "0"}, {"icon", "e"}}}});
        LoadTable(XmlType::equipmentStrengTemplate, {{1101, {{"level", "0"}, {"attribute", "3|1"}}}});
        // The static data is read after the tables are loaded and before any test builds a hero.
        HeroBase::ReadStaticData();
        player = NewPlayer();
        player->name = "Me";
        player->level = 4;
        // This matches template row 1900, which makes a hero built from that row the player's own.
        // The row has no country, so the Wu expected on that hero can only come from the player.
        player->initRid = 1900;
        player->country = CountryType::Wu;
    }
    std::shared_ptr<PlayerData> player;
};

TEST_F(HeroDataTest, BuiltFromItsTemplate) {
    // The arguments are template id, level, star, experience and awakening level. Level 2 is why
    // expMax is expected to be 20, the second row of the experience table.
    HeroData h(1001, 2, 3, 5, 1);
    EXPECT_EQ(h.name, "[FF40FF]L-1001[-]");
    EXPECT_EQ(h.oc, OCType::QiShi);
    EXPECT_EQ(h.country, CountryType::Wu);
    EXPECT_EQ(h.type, FighterType::Hero);
    EXPECT_EQ(h.skillID, (std::vector<int32_t>{20001, 30001}));
    // There is one level for each entry of skillID, each starting at 1.
    EXPECT_EQ(*h.skillLevel, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(h.bigSkillLevel, 1);
    EXPECT_EQ(h.attackID, 20000);
    EXPECT_EQ(h.bigSkillID, 20009);
    EXPECT_EQ(h.awakeSkillID, 30009);
    EXPECT_EQ(h.assistSkill, 40001);
    EXPECT_EQ(h.partID, 2901);
    EXPECT_EQ(h.partNeed, 40) << "element quality - 1 of needPart";
    EXPECT_EQ(h.site, 2);
    EXPECT_EQ(h.ability, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(h.constellation_name, "L-88");
    EXPECT_EQ(h.constellation_icon, "star8");
    // The template's "1002,1003|50001" is split at the bar: hero ids before it, the chain skill's
    // id after it.
    EXPECT_EQ(h.mainLowHeroList, (std::vector<int32_t>{1002, 1003}));
    EXPECT_EQ(h.chainSkillId, 50001);
    EXPECT_EQ(h.hpPercent, 1.0f);
    EXPECT_EQ(h.exp, 5);
    EXPECT_EQ(h.expMax, 20);
    EXPECT_EQ(h.wakeLv, 1);
    EXPECT_EQ(h.wakeLvMax, 4);
    EXPECT_FALSE(h.main);
    // The player's own hero carries the player's name in its quality colour and the player's
    // country, whatever its template says.
    HeroData own(1900, 1, 1, 0, 0);
    EXPECT_EQ(own.name, "[FF4040]Me[-]");
    EXPECT_EQ(own.country, CountryType::Wu);
    EXPECT_TRUE(own.main);
    EXPECT_EQ(own.expMax, 1000) << "the own hero's cap comes from the player's levels";
    EXPECT_EQ(own.partNeed, 60);
}

// Naming again follows the player's name on the player's own hero only.
TEST_F(HeroDataTest, ARefreshedNameTakesThePlayersNameOnlyForTheOwnHero) {
    // Both heroes are built while the player is still called Me, so the new name can only reach a
    // hero through RefreshHeroName.
    HeroData own(1900, 1, 1, 0, 0);
    HeroData other(1001, 1, 1, 0, 0);
    player->name = "Bea";
    own.RefreshHeroName();
    other.RefreshHeroName();
    EXPECT_EQ(own.name, "[FF4040]Bea[-]");
    EXPECT_EQ(other.name, "[FF40FF]L-1001[-]");
}

// AddExp pays for one level after another while the hero is below the player's level. From level
// 3, 200 pays 30 to reach level 4; the 170 left would exceed that level's 40, so exp is held at
// 39, one short of the next level. From level 1, 30 is used up exactly and leaves level 3 with 0.
// The fight number event comes once per call that raises the level, even for two levels at once,
// and not when the level stays.
TEST_F(HeroDataTest, ExperienceNeverLiftsAHeroPastThePlayersLevel) {
    struct Case {
        int32_t level;
        int32_t gain;
        int32_t endLevel;
        int32_t endExp;
        int refreshes;
    };
    // Player level 4; caps 10, 20, 30, 40 for levels 1 to 4.
    for (const Case& c : {Case{3, 200, 4, 39, 1},   // three levels' worth from one below: stops one short
                          Case{2, 5, 2, 5, 0},      // below the cap: only exp changes
                          Case{4, 500, 4, 39, 0},   // at the player's level
                          Case{1, 30, 3, 0, 1}}) {  // 10 + 20
        HeroData h(1001, c.level, 1, 0, 0);
        // uiEvents is the event list inside windowEvents, so clearing it here leaves only the
        // events raised by AddExp to be counted.
        uiEvents.clear();
        h.AddExp(c.gain);
        EXPECT_EQ(h.level, c.endLevel) << c.level << "+" << c.gain;
        EXPECT_EQ(h.exp, c.endExp) << c.level << "+" << c.gain;
        EXPECT_EQ(windowEvents.Count(UIManager::MessageInfo::UpdateFightNum), static_cast<size_t>(c.refreshes))
            << c.level << "+" << c.gain;
    }
}

TEST_F(HeroDataTest, EquipSlotsAndFashionLooks) {
    // The first argument is the piece's own id and the second its template, so two pieces of the
    // same template are told apart by 11 and 12. They go into the bag first because Equip is given
    // the id alone and must find the piece by it.
    auto sword = std::make_shared<ItemData>(11, 1101, 1);
    auto other = std::make_shared<ItemData>(12, 1101, 1);
    player->AddBackItem(sword);
    player->AddBackItem(other);
    HeroData h(1001, 1, 1, 0, 0);
    h.Equip(EquipPart::Weapon, 11);
    EXPECT_EQ(h.GetPartEquip(EquipPart::Weapon), sword);
    // Wearing is recorded on both sides: the hero's slot leads to the piece, and the piece holds
    // the hero's id, with 0 for not worn. Each change of the slot has to update both.
    EXPECT_EQ(sword->heroTempID, 1001);
    h.Equip(EquipPart::Weapon, 12);
    EXPECT_EQ(sword->heroTempID, 0) << "the replaced piece is taken off";
    EXPECT_EQ(other->heroTempID, 1001);
    h.Equip(EquipPart::Weapon, 0);
    EXPECT_EQ(h.GetPartEquip(EquipPart::Weapon), nullptr);
    EXPECT_EQ(other->heroTempID, 0);
    eng::LogCapture log;
    // No piece in the bag has id 99, so the call logs an error and leaves the slot empty.
    h.Equip(EquipPart::Body, 99);
    EXPECT_TRUE(log.Contains("error fId:99"));
    EXPECT_EQ(h.GetPartEquip(EquipPart::Body), nullptr);
    h.wingID = 5;
    // For the fashion parts the number is a look and not the id of a bag item: 7 is stored as it
    // is although no such item exists, and 0 takes the look off.
    h.Equip(EquipPart::FasionWing, 0);
    EXPECT_EQ(h.wingID, 0);
    h.Equip(EquipPart::FasionWeapon, 7);
    EXPECT_EQ(h.weaponID, 7);
    // The list is also empty because taking off the weapon removed its entry and the failed body
    // piece added none.
    EXPECT_TRUE(h.equipList.empty()) << "looks are no items";
}

// A bond's level is the index of the highest threshold reached by its weakest member. Stars 3 and
// 5 count as 3, which reaches only the 2 of 2, 4, 6 and gives index 0; stars 5 and 6 count as 5
// and give index 1. One member the player does not have gives -1, whatever the others' stars.
TEST_F(HeroDataTest, BondLevelsFromMembersAndThresholds) {
    auto h2 = std::make_shared<HeroData>(1002, 1, 3, 0, 0);
    auto h3 = std::make_shared<HeroData>(1003, 1, 5, 0, 0);
    player->heroList.Set(1002, h2);
    player->heroList.Set(1003, h3);
    HeroData h(1001, 1, 1, 0, 0);
    struct Case {
        bool have2, have3;
        uint8_t star2, star3;
        int32_t level;
    };
    // Thresholds 2, 4, 6.
    for (const Case& c : {Case{true, true, 3, 5, 0}, Case{true, true, 5, 6, 1}, Case{true, false, 5, 6, -1}}) {
        h2->have = c.have2;
        h3->have = c.have3;
        h2->star = c.star2;
        h3->star = c.star3;
        h.RefreshCombination();
        ASSERT_TRUE(h.combination.Contains(71));
        EXPECT_EQ(*h.combination.Find(71), c.level);
    }
    // The equipment bond: its member is not worn (m = -1), then worn at star 2.
    EXPECT_EQ(*h.combination.Find(72), -1);
    auto piece = std::make_shared<ItemData>(21, 1101, 1);
    // Until the piece was worn, not even the threshold 0 was reached, which keeps "missing" (-1)
    // apart from "worn with no star".
    piece->star = 2;
    player->AddBackItem(piece);
    h.Equip(EquipPart::Weapon, 21);
    h.RefreshCombination();
    EXPECT_EQ(*h.combination.Find(72), 1) << "thresholds 0, 2, 2, 3 with m = 2: the first of the equal ones";
    // A bond without thresholds stores nothing, a missing bond row is skipped, and a bond listed
    // twice is evaluated once.
    EXPECT_FALSE(h.combination.Contains(73));
    EXPECT_FALSE(h.combination.Contains(74));
    EXPECT_EQ(h.combination.size(), 2u);
    // Bond 71 now has the single member 1002 and the thresholds of row 3. With 4 stars the highest
    // threshold reached is 3, which stands at indexes 0 and 1, and the first one counts.
    LoadTable(XmlType::heroBuildTemplate, {{71, {{"type", "1"}, {"arg", "1002"}, {"combinatStarId", "3"}}}});
    h2->have = true;
    h2->star = 4;
    h.RefreshCombination();
    EXPECT_EQ(*h.combination.Find(71), 0) << "thresholds 3, 3, 5 with m = 4";
}

TEST_F(HeroDataTest, CloneSharesTheSkillLevelsButNotTheExperience) {
    HeroData h(1001, 3, 2, 17, 1);
    // These levels are changed after construction, so finding them on the copy shows that the
    // clone takes the hero's current values and not the starting ones.
    h.bigSkillLevel = 4;
    h.awakeSkillLevel = 2;
    std::shared_ptr<HeroData> copy = h.CloneHeroData();
    EXPECT_EQ(copy->exp, 0);
    EXPECT_EQ(copy->level, 3);
    EXPECT_EQ(copy->star, 2);
    EXPECT_EQ(copy->wakeLv, 1);
    EXPECT_EQ(copy->bigSkillLevel, 4);
    EXPECT_EQ(copy->awakeSkillLevel, 2);
    (*copy->skillLevel)[0] = 9;
    // The clone points to the same list of skill levels, so a skill raised on either hero is
    // raised on both.
    EXPECT_EQ((*h.skillLevel)[0], 9);
    EXPECT_EQ(h.GetAttr(AttributeType::luck), 0.0f);
}

TEST_F(HeroDataTest, RecomputingAlsoRecomputesTheHeroItAssists) {
    // Missing attribute rows: the recomputation fails, is logged, and the hero stays usable.
    auto owner = std::make_shared<HeroData>(1001, 1, 1, 0, 0);
    auto helper = std::make_shared<HeroData>(1002, 1, 1, 0, 0);
    owner->assistantHeroOne = 1002;
    player->heroList.Set(1001, owner);
    player->heroList.Set(1002, helper);
    // This comes after both heroes are in the list and the owner has named its helper, since the
    // link from helper to owner depends on both.
    player->GetAllAssistHero();
    // The capture starts only now, so nothing logged while the heroes were built is counted.
    eng::LogCapture log;
    helper->RefreshAttr();
    // The helper's failure neither leaves RefreshAttr as an exception nor stops the recomputation
    // of the owner.
    EXPECT_EQ(log.Count("attributes:"), 2u) << "the helper, then the hero it assists";
}

} // namespace
} // namespace Devozaz::test
