// The shipped sample tables read by the battle rules: every skill row and its script, every
// monster as a fighter with its skill orders, the heroes' big skills, and row 51. A column or a
// script form that drifts from what the rules read shows up here as a table error.
#include "tests/battle/BattleFixture.h"
#include "tests/support/SampleTables.h"

#include "src/data/TableRead.h"

#include <string>

namespace Devozaz::test {
namespace {

// Runs the tests on the shipped sample tables instead of rows written in the test. The base SetUp
// goes first, so the sample tables are loaded on top of whatever state it prepares.
class SampleBattleTablesTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        LoadSampleTables();
    }
};

TEST_F(SampleBattleTablesTest, EverySkillRowReadsWithoutATableError) {
    eng::LogCapture log;
    size_t withScript = 0, withCamera = 0, withFollowUps = 0;
    for (const auto& [id, row] : *XmlManager::GetTable(XmlType::skillTemplate)) {
        std::shared_ptr<SkillData> sd;
        // The third argument marks a big skill, taken here from a leading digit 5 in the id, the
        // same rule the hero test checks against "slaySkill".
        ASSERT_NO_THROW(sd = SkillData::Get(id, 10, std::to_string(id)[0] == '5')) << id;
        withScript += row.contains("action") ? 1 : 0;
        withCamera += sd->cameraPart.index ? 1 : 0;
        withFollowUps += sd->nextSkills && !sd->nextSkills->empty() ? 1 : 0;
        EXPECT_FALSE(sd->icon.empty()) << id;
    }
    // These floors keep the loop from passing on tables that have lost their scripts, camera
    // groups or follow-ups, since a row without them reads without complaint.
    EXPECT_GE(withScript, 8u);
    EXPECT_GE(withCamera, 2u);
    EXPECT_GE(withFollowUps, 1u);
    EXPECT_FALSE(log.Contains("skillTemplate")) << "no table error logged";
}

TEST_F(SampleBattleTablesTest, HeroesBigSkillsBeginWithFiveAndMonstersBecomeFighters) {
    for (const auto& [id, row] : *XmlManager::GetTable(XmlType::heroBaseTemplate)) {
        auto big = row.Get("slaySkill");
        ASSERT_TRUE(big) << id;
        EXPECT_EQ((*big)[0], '5') << id << ": a big skill is sorted by its first digit";
        EXPECT_TRUE(XmlManager::GetRow(XmlType::skillTemplate, TableRead::Int(*big, "slaySkill"), false)) << id;
    }
    for (const auto& [id, row] : *XmlManager::GetTable(XmlType::monsterTemplate)) {
        std::shared_ptr<FighterData> fd;
        ASSERT_NO_THROW(fd = std::make_shared<FighterData>(id, 2, false, 0, 0, 0, FighterType::Normal, 1)) << id;
        // Place 2 with the third argument false, the side opposite the heroes, has to give fid
        // 102.
        EXPECT_EQ(fd->fid, 102);
        EXPECT_GE(fd->attrBase.size(), 5u) << id;
        fd->attackData = SkillData::Get(TableRead::Int(row.at("attackSkill"), "attackSkill"), 1);
        // "attackSkill" is read as a required column, while a monster may have no "generalSkill"
        // and is then ordered with its attack skill alone.
        if (auto general = row.Get("generalSkill"))
            for (std::string_view s : TableRead::Split(*general, ','))
                fd->skillData.push_back(SkillData::Get(TableRead::Int(s, "generalSkill"), 1));
        // The order is worked out from the attack and general skills, so both are filled in before
        // this call.
        fd->SetSkillOrder();
        EXPECT_TRUE(fd->skillCycleOrder) << id;
    }
    // Normal is passed in but Boss is expected: the type has to come from the monster's row, not
    // from the argument.
    FighterData chief(60002, 1, false, 0, 0, 0, FighterType::Normal, 1);
    EXPECT_EQ(chief.type, FighterType::Boss);
    EXPECT_EQ(chief.buffImmunity, (std::vector<BuffType>{BuffType::Stun, BuffType::Frozen}));
    EXPECT_EQ(chief.talk.size(), 3u);
}

TEST_F(SampleBattleTablesTest, Row51GivesTheTuning) {
    BattleManager::ReadTuning();
    EXPECT_EQ(BattleData::BattleMaxPower, 100.0f);
    EXPECT_EQ(BattleData::BattleMaxTurn, 30);
    EXPECT_FLOAT_EQ(BattleData::BattleEndHp, 0.2f);
    EXPECT_EQ(BattleData::BattleEndPower, 10);
    EXPECT_EQ(BattleData::BattleKillPower, 60);
    EXPECT_TRUE(XmlManager::GetValue(XmlType::constantTemplate, 13, "value", false));
}

} // namespace
} // namespace Devozaz::test
