// The arena as the programs run it: a role of level 25 goes from the quest list to the arena,
// buys a refresh, fights its first opponent through the real replay, comes back from the result
// into the arena inside the battle scene, saves its defence (refused once), opens the records and
// replays one, with the sandbox answering every request; the script's tree dumps show the arena,
// the pane after the save and the records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class ArenaRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        scenario["roles"]["player"]["level"] = 25; // the arena opens at level 25
        // The resources at the world's entry carry 50 energy, enough for a challenge.
        json& resources = scenario["game"]["replies"]["10008"][0]["fields"];
        resources[0]["byte"] = resources[0]["byte"].get<int>() + 1;
        for (json f : {json{{"byte", 4}}, json{{"int", 50}}, json{{"int", 0}}, json{{"byte", 0}}}) resources.push_back(f);
        // The first defence save is refused, the next taken.
        json refused = json{{"id", 20000}, {"fields", json::array({json{{"short", -20001}}, json{{"short", 30001}}})}};
        json taken = json{{"id", 30001}, {"fields", json::array()}};
        scenario["game"]["turns"]["10200"] = json::array({json::array({refused}), json::array({taken})});
    }
};

TEST_F(ArenaRoadTest, FromTheQuestListToAFightTheDefenceAndAReplay) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", LoginPart("road-first.txt", work / "login.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    StartClient({"--unpaced", "--frames", "60000", "--until", "Main", "--script", Script("tests/road/road-arena.txt").string()}, "arena.err");
    ASSERT_EQ(client->Wait(200s), 0) << ReadFile(work / "arena.err");

    EXPECT_EQ(Asked(12200).size(), 2u) << "at the quest's go-to and at the result's exit";
    EXPECT_EQ(Asked(12201), (std::vector<std::string>{"00", "01", "00"})) << "the list, the refresh bought, the list again";
    const std::vector<std::string> fights = Asked(12202);
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0].substr(0, 16), "000007d3" "00000082") << "the refreshed list's first opponent, at rank 130";
    const std::vector<std::string> saves = Asked(10200);
    ASSERT_EQ(saves.size(), 2u) << "refused, then saved again";
    EXPECT_EQ(saves[0], saves[1]);
    EXPECT_EQ(saves[0].substr(0, 2), "01") << "the arena defence";
    EXPECT_EQ(Asked(12203).size(), 1u);
    EXPECT_EQ(Asked(12214), (std::vector<std::string>{"00000008"})) << "the first record: the last of the reply";

    const std::string arena = Tree("arena.txt");
    EXPECT_EQ(Text(arena, "PvpArenaPanel/Window/Detail/Rank"), "150");
    EXPECT_EQ(Text(arena, "PvpArenaPanel/Window/Detail/Rongyu"), "300");
    EXPECT_EQ(Text(arena, "PvpArenaPanel/Window/Scroll/Grid/0/Name"), "Rival");
    EXPECT_EQ(Text(arena, "PvpArenaPanel/Window/Scroll/Grid/1/Name"), "Drifter");
    EXPECT_EQ(Text(arena, "PvpArenaPanel/Window/UseLabel"), "2");
    EXPECT_EQ(Active(arena, "PvpArenaPanel/Window/Scroll/Grid/0/JiangLi"), "0") << "rank 140 is below the best, 120";

    const std::string pane = Tree("pane.txt");
    EXPECT_EQ(Active(pane, "PvpArenaPanel/Window/Detail/Head"), "1");
    EXPECT_EQ(Active(pane, "PvpArenaPanel/Window/Detail/HeroListEmpty"), "1") << "the avatar alone defends";
    EXPECT_EQ(Text(pane, "PvpArenaPanel/Window/Scroll/Grid/0/Name"), "Rival") << "the current list, asked again";
    const int before = std::atoi(Text(arena, "PvpArenaPanel/Window/HaveLabel").c_str());
    EXPECT_LT(std::atoi(Text(pane, "PvpArenaPanel/Window/HaveLabel").c_str()), before) << "a challenge's energy spent";

    const std::string records = Tree("records.txt");
    EXPECT_EQ(Text(records, "PvpArenaPanel/Records/P_ui/Scroll/Grid/0/Name"), "Nomad");
    EXPECT_EQ(Text(records, "PvpArenaPanel/Records/P_ui/Scroll/Grid/0/ArrowLabel"), "-3");
    EXPECT_EQ(Text(records, "PvpArenaPanel/Records/P_ui/Scroll/Grid/1/Name"), "Rival");

    const std::string log = ReadFile(work / "arena.err");
    for (const char* fault : {"handlers of message", "read of", "not built: GameUIPvpArena", "do not read", "no arena window"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

} // namespace
