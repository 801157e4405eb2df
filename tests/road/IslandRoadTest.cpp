// The guild's islands as a guild member walks them by clicks (tests/road/road-city-war-islands.txt)
// on the city-war scenario (tools/sandbox/scenarios/guild-member.json, guild-hall.json and
// city-war.json merged over the road's): the sea map learns the player's island teams and the
// islands' owners; the guild-island button opens the own island's card and its team list, paged;
// the guild's islands list the island the guild holds, whose card shows it taken and declares on
// it; the battle log lists the island battles newest first, shares one and replays another, whose
// exit brings back the sea map. The shipped road's role has no guild, so the script lives beside
// its test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/road/GuildRoadFixture.h"

namespace {

using namespace roadtest;

class IslandRoadTest : public GuildScriptRoadTest {
protected:
    IslandRoadTest() {
        unansweredOnPurpose[29036] = "leaving the sea map awaits no answer";
        unansweredOnPurpose[12215] = "a shared battle awaits no answer";
    }
    std::vector<std::string> Scenarios() const override { return {"guild-member.json", "guild-hall.json", "city-war.json"}; }
};

TEST_F(IslandRoadTest, TheGuildsIslandsTheirTeamsAndTheirBattlesAreReachedByClicks) {
    const std::string log = RunAfterFirst("tests/road/road-city-war-islands.txt");
    const std::string card = "UI Root/Camera/IslandInfoPanel/";
    const std::string teams = "UI Root/Camera/IslandFightListPanel/";
    const std::string mine = "UI Root/Camera/MyIslandPanel/";
    const std::string battles = "UI Root/Camera/IslandRecodePanel/";

    const std::vector<std::string> teamsAsked = Bodies(14042);
    EXPECT_EQ(teamsAsked.size(), 2u) << "the sea map asks the player's island teams as it opens, and again after the replay";
    for (const std::string& body : teamsAsked) EXPECT_EQ(body, "");
    const std::vector<std::string> asked = Bodies(14044);
    ASSERT_GE(asked.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(asked.begin(), asked.begin() + 4),
              (std::vector<std::string>{"00000001", "00000002", "00000001", "00000001"}))
        << "the two islands the teams stand on, the guild island's card (island 1, the guild's), then island 1's card";

    const std::string owner = Tree("owner");
    EXPECT_TRUE(Shown(LineOf(owner, card + "RootSave"))) << owner.substr(0, 2000);
    EXPECT_FALSE(Shown(LineOf(owner, card + "RootFight")));
    EXPECT_NE(LineOf(owner, card + "RootSave/GuildName").find("[00FF00]Tide[-]"), std::string::npos) << LineOf(owner, card + "RootSave/GuildName");
    EXPECT_NE(LineOf(owner, card + "RootSave/IslandName").find("蓬萊島"), std::string::npos) << LineOf(owner, card + "RootSave/IslandName");
    EXPECT_NE(LineOf(owner, card + "RootSave/Res0/Value").find("1200[-]/50000"), std::string::npos) << LineOf(owner, card + "RootSave/Res0/Value");

    const std::string list = Tree("teams");
    EXPECT_NE(LineOf(list, teams + "PageLabel").find("1/3"), std::string::npos) << LineOf(list, teams + "PageLabel");
    EXPECT_NE(LineOf(list, teams + "View/Grid/0/3/Title/Name").find("[00FF00]Wanderer"), std::string::npos)
        << LineOf(list, teams + "View/Grid/0/3/Title/Name");
    EXPECT_FALSE(Shown(LineOf(list, teams + "ButtonLeft")));
    EXPECT_TRUE(Shown(LineOf(list, teams + "ButtonRight")));
    const std::string next = Tree("teams-next");
    EXPECT_NE(LineOf(next, teams + "PageLabel").find("2/3"), std::string::npos) << LineOf(next, teams + "PageLabel");
    EXPECT_TRUE(Shown(LineOf(next, teams + "ButtonLeft")));
    EXPECT_EQ(Bodies(14045), std::vector<std::string>{"00000001"}) << "the guild island's teams";

    const std::string islands = Tree("myislands");
    EXPECT_TRUE(Shown(LineOf(islands, mine + "Scroll/Grid/0"))) << islands.substr(0, 2000);
    EXPECT_FALSE(Shown(LineOf(islands, mine + "Scroll/Grid/1"))) << "island 2 is another guild's";
    EXPECT_NE(LineOf(islands, mine + "DayPay").find("200"), std::string::npos) << LineOf(islands, mine + "DayPay");
    EXPECT_NE(LineOf(islands, mine + "Scroll/Grid/0/RootSafe/Res0/Value").find("1200[-]/5000"), std::string::npos)
        << LineOf(islands, mine + "Scroll/Grid/0/RootSafe/Res0/Value");

    const std::string enemy = Tree("enemy");
    EXPECT_TRUE(Shown(LineOf(enemy, card + "RootFight"))) << "island 1 was taken by another guild";
    EXPECT_NE(LineOf(enemy, card + "RootFight/GuildName").find("Gale"), std::string::npos) << LineOf(enemy, card + "RootFight/GuildName");
    EXPECT_NE(LineOf(enemy, card + "RootFight/Join0/Name").find("Reef"), std::string::npos);
    EXPECT_EQ(Bodies(14040), std::vector<std::string>{"00000001"}) << "declared on island 1";
    const std::string declared = Tree("declared");
    EXPECT_NE(LineOf(declared, card + "RootFight/Join1/Name").find("Tide"), std::string::npos)
        << LineOf(declared, card + "RootFight/Join1/Name");

    const std::string rows = Tree("log");
    EXPECT_TRUE(Shown(LineOf(rows, battles.substr(0, battles.size() - 1))));
    // Newest first: 502 lost to Bob, 503 held against Ann, 501 the player's own attack beaten back.
    EXPECT_NE(LineOf(rows, battles + "Scroll/Grid/0/Info").find("防守失敗"), std::string::npos) << LineOf(rows, battles + "Scroll/Grid/0/Info");
    EXPECT_NE(LineOf(rows, battles + "Scroll/Grid/1/Info").find("擊退了進攻"), std::string::npos) << LineOf(rows, battles + "Scroll/Grid/1/Info");
    EXPECT_NE(LineOf(rows, battles + "Scroll/Grid/2/Info").find("進攻失敗"), std::string::npos) << LineOf(rows, battles + "Scroll/Grid/2/Info");
    EXPECT_EQ(Bodies(14055), std::vector<std::string>{""});
    const std::vector<std::string> chat = Bodies(15001);
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0].substr(0, 2), "02") << "the guild channel";
    EXPECT_EQ(Bodies(12215), std::vector<std::string>{"000001f6"}) << "record 502 shared";
    EXPECT_EQ(Bodies(12214), std::vector<std::string>{"000001f7"}) << "record 503 replayed";
    EXPECT_TRUE(Shown(LineOf(Tree("back"), "UI Root/Camera/IslandPanel"))) << "the replay's exit reopens the sea map";
    for (const char* fault : {"refused", "read of", "message 24", "message 22102", "no icon", "not built: GameUIIsland", "not built: GameUIMyIsland"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

} // namespace
