// The city war as a guild member walks it by clicks (tests/road/road-city-war.txt) on the
// city-war scenario (tools/sandbox/scenarios/guild-member.json, guild-hall.json and city-war.json
// merged over the road's): the hall's soldier opens the sea map with its cities, ranking and log;
// a city's icon opens its panel; another guild's field is fought in the real battle, whose exit
// reopens the sea map and the same city; the panel's close leads back to the map, the map's exit
// to the hall. The shipped road's role has no guild, so the script lives beside its test.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/road/GuildRoadFixture.h"

namespace {

using namespace roadtest;

class SeaMapRoadTest : public GuildScriptRoadTest {
protected:
    SeaMapRoadTest() { unansweredOnPurpose[29036] = "leaving the sea map awaits no answer"; }
    std::vector<std::string> Scenarios() const override { return {"guild-member.json", "guild-hall.json", "city-war.json"}; }
};

TEST_F(SeaMapRoadTest, TheSoldierOpensTheSeaMapACityItsPanelAndAFieldIsFought) {
    const std::string log = RunAfterFirst("tests/road/road-city-war.txt");
    ASSERT_FALSE(HasFailure()) << "both runs end well";
    const std::string map = "UI Root/Camera/IslandPanel/";
    const std::string city = "UI Root/Camera/GuildSmallCityPanel/";

    const std::string sea = Tree("seamap");
    EXPECT_TRUE(Shown(LineOf(sea, map.substr(0, map.size() - 1)))) << sea.substr(0, 2000);
    EXPECT_NE(LineOf(sea, map + "Parent/1/Title").find("[FF0000]Reef"), std::string::npos) << LineOf(sea, map + "Parent/1/Title");
    EXPECT_NE(LineOf(sea, map + "Parent/2/Title").find("[00FF00]Tide"), std::string::npos) << LineOf(sea, map + "Parent/2/Title");
    EXPECT_TRUE(Shown(LineOf(sea, map + "Parent/2/effect")));
    EXPECT_TRUE(Shown(LineOf(sea, map + "Parent/2/RewardBox")));
    EXPECT_TRUE(Shown(LineOf(sea, map + "Parent/MyHead"))) << "city 2 held last";
    EXPECT_TRUE(Shown(LineOf(sea, map + "Parent/MyHead/Black")));
    EXPECT_TRUE(Shown(LineOf(sea, map + "Fire")));
    EXPECT_NE(LineOf(sea, map + "Parent/1/Name").find("洛陽"), std::string::npos) << LineOf(sea, map + "Parent/1/Name");
    EXPECT_NE(LineOf(sea, map + "OneChat").find("Ann 進攻 Cid 獲勝"), std::string::npos) << LineOf(sea, map + "OneChat");
    const std::string logTree = Tree("log");
    EXPECT_TRUE(Shown(LineOf(logTree, map + "Chat")));
    EXPECT_NE(LineOf(logTree, map + "Chat/Scroll/ChatLabel").find("風暴岬 被 Reef 佔領"), std::string::npos)
        << LineOf(logTree, map + "Chat/Scroll/ChatLabel");

    const std::string panel = Tree("city");
    EXPECT_TRUE(Shown(LineOf(panel, city.substr(0, city.size() - 1))));
    EXPECT_NE(LineOf(panel, city + "CityName").find("洛陽"), std::string::npos) << LineOf(panel, city + "CityName");
    EXPECT_NE(LineOf(panel, city + "GuildName").find("Reef"), std::string::npos);
    EXPECT_NE(LineOf(panel, city + "Fields/Pos0/Cell/Hero/Name").find("[FF0000]Bob"), std::string::npos)
        << LineOf(panel, city + "Fields/Pos0/Cell/Hero/Name");
    EXPECT_NE(LineOf(panel, city + "Fields/Pos0/Cell/Hero/Jifen").find("+10"), std::string::npos)
        << LineOf(panel, city + "Fields/Pos0/Cell/Hero/Jifen");
    EXPECT_FALSE(Shown(LineOf(panel, city + "Fields/Pos1/Cell/Hero"))) << "an empty field";
    EXPECT_TRUE(Shown(LineOf(panel, city + "FightNum")));
    const std::string look = Tree("look");
    EXPECT_TRUE(Shown(LineOf(look, city + "Look")));

    EXPECT_EQ(Asked(29031).size(), 2u) << "the city entered, then again after the battle";
    for (const std::string& body : Asked(29031)) EXPECT_EQ(body, "00000001");
    const std::vector<std::string> fights = Asked(29032);
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0].substr(0, 16), "0000000100000001") << "city 1, field 1";
    EXPECT_EQ(fights[0].size(), 2u * 4 * (2 + 6 + 1)) << "the six line-up slots and the pet";
    EXPECT_TRUE(Shown(LineOf(Tree("result"), "UI Root/Camera/GameUIBattleResult/PvP")));
    EXPECT_TRUE(Shown(LineOf(Tree("again"), city.substr(0, city.size() - 1)))) << "the same city after the battle";
    EXPECT_GE(Asked(29030).size(), 3u) << "opened, reopened by the result, reopened by the panel's close";
    EXPECT_GE(Asked(29036).size(), 1u) << "left on the way to the battle";
    EXPECT_TRUE(Shown(LineOf(Tree("back"), "UI Root/Camera/MeetMainPanel"))) << "the map's exit returns to the hall";
    for (const char* fault : {"refused", "read of", "message 290", "without its picture", "no icon"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

// Before the war: no fire, no log, no head; the guild's own city offers its rewards, and the
// take-all button asks for them and shows what came.
class SeaMapWarOffRoadTest : public SeaMapRoadTest {
protected:
    std::vector<std::string> Scenarios() const override {
        return {"guild-member.json", "guild-hall.json", "city-war.json", "city-war-off.json"};
    }
};

TEST_F(SeaMapWarOffRoadTest, TheOwnersCityOffersItsRewardsBeforeTheWar) {
    const std::string log = RunAfterFirst("tests/road/road-city-war-off.txt");
    ASSERT_FALSE(HasFailure()) << "both runs end well";
    const std::string map = "UI Root/Camera/IslandPanel/";
    const std::string city = "UI Root/Camera/GuildSmallCityPanel/";
    const std::string sea = Tree("seamap");
    EXPECT_FALSE(Shown(LineOf(sea, map + "Fire")));
    EXPECT_FALSE(Shown(LineOf(sea, map + "ChatBtn")));
    EXPECT_FALSE(Shown(LineOf(sea, map + "Parent/MyHead")));
    const std::string rewards = Tree("rewards");
    EXPECT_TRUE(Shown(LineOf(rewards, city + "Title")));
    EXPECT_FALSE(Shown(LineOf(rewards, city + "FightNum")));
    EXPECT_TRUE(Shown(LineOf(rewards, city + "RewardBtn"))) << "the main reward is ready";
    EXPECT_TRUE(Shown(LineOf(rewards, city + "Fields/Pos0/Cell/Reward"))) << "field 1's reward is due";
    EXPECT_FALSE(Shown(LineOf(rewards, city + "Fields/Pos1/Cell/Reward")));
    EXPECT_NE(LineOf(rewards, city + "Fields/Pos1/Cell/Time").find("1"), std::string::npos) << LineOf(rewards, city + "Fields/Pos1/Cell/Time");
    EXPECT_EQ(Asked(29037), (std::vector<std::string>{"00000001"}));
    const std::string taken = Tree("taken");
    EXPECT_FALSE(Shown(LineOf(taken, city + "RewardBtn")));
    EXPECT_FALSE(Shown(LineOf(taken, city + "Fields/Pos0/Cell/Reward")));
    EXPECT_TRUE(Asked(29032).empty()) << "no attack outside the war";
    for (const char* fault : {"refused", "read of", "message 290", "no icon"}) EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

} // namespace
