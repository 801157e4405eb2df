// Starting a campaign battle: the new battle of GoFight with the reply's drops, the preparation
// from the stage's tables, and a stage the tables cannot build refused back to where the game was.
#include "tests/battle/BattleFixture.h"

#include "src/app/GameData.h"
#include "src/data/ItemData.h"
#include "src/data/RewardData.h"

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace Devozaz::test {
namespace {

// Fixture with one monster, one item, one wave row and two stages, just enough for a battle to be
// built from tables. Each test calls GoFight, which makes battleData and asks for the Battle
// state, and then PrepareData, which fills that data or refuses.
class BattleStartTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The sink captures this, so TearDown has to remove it before the fixture is destroyed.
        sink = eng::Log::AddSink([this](const eng::LogLine& l) {
            if (l.level == eng::LogLevel::Error)
                errors.push_back(l.text);
        });
        LoadTable(XmlType::skillTemplate, {{20001, {{"icon", "a"}}}});
        LoadTable(XmlType::itemTemplate, {{200001, {{"name_i18n", "-40001"}}}});
        LoadTable(XmlType::monsterTemplate,
                  {{60001, {{"prefab", "monster60001"}, {"level", "1"}, {"attackSkill", "20001"}, {"hp", "900"}}}});
        // An "@" parts the waves and a "|" the places in a wave, with 0 for an empty place. The
        // first wave has one monster and the second two, which gives the 3 of enemyAll.
        LoadTable(XmlType::fightPositionTemplate,
                  {{2, {{"position", "0|60001|0@60001|0|60001"}, {"site", "1@2"}, {"wander", "1@0"}}}});
        LoadTable(XmlType::duplicateTemplate,
                  {{1003, {{"prefab", "Map_Battle01"}, {"info", "1|2"}, {"talk", "1B,2"}}},
                   {1004, {{"prefab", "Map_Battle01"}, {"info", "1|2"}}}});
        GameData::gameLastState = GameState::Main;
    }
    void TearDown() override {
        eng::Log::RemoveSink(sink);
        BattleTest::TearDown();
    }

    int sink = -1;
    std::vector<std::string> errors;
};

TEST_F(BattleStartTest, AStageFightTakesTheDropsAndPreparesTheStagesWaves) {
    std::shared_ptr<PlayerData> player = NewPlayer();
    GameData::gameNextState = GameState::Main;
    Body reply;
    reply.Byte(1).Byte(1).Int(100).Byte(1).Int(9001).Int(200001).Short(1).Byte(0);
    BattleManager::GoFight(1003, BattleType::Normal, 0, reply.Parse());
    ASSERT_TRUE(BattleManager::battleData);
    // This reference is still read after PrepareData, so PrepareData must fill the same object and
    // not replace it.
    const BattleData& bd = *BattleManager::battleData;
    EXPECT_EQ(GameData::gameNextState, GameState::Battle);
    EXPECT_EQ(bd.levelID, 1003);
    ASSERT_TRUE(bd.rewardData);
    EXPECT_EQ(bd.rewardData->resultItem.size(), 1u);

    BattleManager::PrepareData();
    EXPECT_EQ(bd.levelName, "Map_Battle01");
    EXPECT_EQ(bd.battleIndexMax, 2);
    EXPECT_EQ(bd.battleSites, (std::vector<std::string>{"1", "2"}));
    ASSERT_TRUE(bd.battleTalk) << "a stage never cleared has its story talk";
    EXPECT_EQ(bd.battleTalk->at("1B"), 2);
    EXPECT_EQ(bd.enemyAll.size(), 3u);
    // The streamed message is evaluated only on failure, so front() never runs on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BattleStartTest, AStageTheTablesCannotBuildIsRefusedAndTheGameGoesBack) {
    struct Case {
        const char* name;
        int32_t stage;
        int32_t difficulty;
    };
    // Stage 9999 has no row at all, while 1004 has one whose info offers nothing for difficulty 3.
    for (const Case& c : {Case{"no such stage", 9999, 0}, Case{"no fight for the difficulty", 1004, 3}}) {
        SCOPED_TRACE(c.name);
        errors.clear();
        BattleManager::GoFight(c.stage, BattleType::Normal, c.difficulty, nullptr);
        // GoFight itself accepts the bad stage. Checking Battle here proves that the later Main
        // comes from PrepareData.
        ASSERT_EQ(GameData::gameNextState, GameState::Battle);
        BattleManager::PrepareData();
        EXPECT_EQ(GameData::gameNextState, GameState::Main);
        EXPECT_TRUE(BattleManager::battleData->levelName.empty()) << "no level is loaded";
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find("the battle cannot start: duplicateTemplate"), std::string::npos) << errors.back();
    }
}

} // namespace
} // namespace Devozaz::test
