// The transport ships and the main-island battle as a guild member plays them by clicks, on the
// city-war scenario (tools/sandbox/scenarios/guild-member.json, guild-hall.json, city-war.json)
// with ships.json or main-island.json merged over it. The shipped road's role has no guild, so the
// scripts live beside their test (tests/road/road-ships.txt, road-main-island.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

// Both tests play the first road, then a script of their own in a second client run, and compare
// its tree dumps with the requests the game server logged. The scenario is the same but for the
// last file merged, which extra names.
class SeaShipsRoadTest : public ProgramRoadTest {
protected:
    // MainIslandRoadTest inherits these exceptions, as this constructor runs for it too.
    SeaShipsRoadTest() {
        unansweredOnPurpose[29036] = "leaving the sea map awaits no answer";
        unansweredOnPurpose[15001] = "a chat line awaits no answer";
        unansweredOnPurpose[12215] = "telling which record was shared awaits no answer";
    }
    // merge_patch merges objects key by key, replaces arrays whole and removes keys patched with
    // null, so a later file wins and extra must stay last. It is passed as c_str() because the
    // list's elements must all have one type.
    void EditScenario(json& scenario) override {
        for (const std::string name : {"guild-member.json", "guild-hall.json", "city-war.json", extra.c_str()}) {
            json part;
            // A file that can't be opened reads as empty input, which makes the JSON parser throw,
            // so a misnamed scenario fails the test rather than being left out.
            std::ifstream(Source("tools/sandbox/scenarios/" + name)) >> part;
            scenario.merge_patch(part);
        }
    }
    // The ships' road ends on the sea map over the battle scene, the main island's on the sea map
    // in the city.
    std::string Play(const std::string& script, const char* until = "Main") {
        StartClient({"--unpaced", "--frames", "200000", "--until", until, "--script", Script("tests/road/" + script).string()},
                    "play.err");
        // The log is read after the wait, when the client has written all of it. A bad exit is
        // reported with EXPECT_EQ since the function returns a value, so the caller's checks still
        // run.
        const int exit = client->Wait(280s);
        const std::string log = ReadFile(work / "play.err");
        // Prints the last 8000 characters at most: a log of 10000 starts at 2000. For a shorter
        // log the unsigned subtraction would wrap round and substr would throw, hence the test of
        // the size.
        EXPECT_EQ(exit, 0) << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
        return log;
    }
    // A derived class sets this in its constructor, which gtest runs before SetUp.
    std::string extra = "ships.json";
};

// Ends with a slash so that child names can be appended; the tests cut the last character off to
// name the panel itself.
constexpr const char* Lane = "UI Root/Camera/ShipPanel/";
constexpr const char* Info = "UI Root/Camera/ShipInfoPanel/";

TEST_F(SeaShipsRoadTest, TheLaneOpensAShipWhoseRobberyReplaysAndTheRecordsAreShared) {
    // A fatal failure inside a helper only leaves the helper; this macro stops the test as well,
    // so the script isn't played on a broken first road.
    ASSERT_NO_FATAL_FAILURE(PlayFirstRoad());
    // Marks the end of the first road's frames, so that Asked(..., before) counts only what the
    // script's run sent.
    const size_t before = FrameLog().size();
    const std::string log = Play("road-ships.txt", "Battle");
    for (const char* fault : {"refused", "does not read", "not built: GameUIShip", "no sea lane", "no ship"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
    const std::string dock = Tree("dock-tree.txt");
    ASSERT_FALSE(dock.empty());
    {
        // Gathers the line-up's lines so that a failure prints them instead of the whole dump. The
        // check itself wants the first cell of the line-up's grid to be there.
        std::string pane;
        std::istringstream lines(Tree("formation-tree.txt"));
        for (std::string l; std::getline(lines, l);)
            if (l.find("FightChangePanel/RootDefault") != std::string::npos || l.find("ShipHomePanel") != std::string::npos) pane += l + "\n";
        EXPECT_NE(pane.find("RootDefault/Scroll/Grid/0"), std::string::npos) << pane << Tree("refreshed-tree.txt").substr(0, 3000);
    }
    EXPECT_EQ(Active(dock, "UI Root/Camera/ShipHomePanel"), "1") << "the island card's button opens the dock";
    EXPECT_EQ(Text(dock, "UI Root/Camera/ShipHomePanel/RefreshPay"), "[00FF00]免費刷新[-]");
    EXPECT_EQ(Text(dock, "UI Root/Camera/ShipHomePanel/BuyMoney"), "x500");
    EXPECT_EQ(Asked(14071, before).size(), 1u);
    EXPECT_EQ(Asked(14072, before).size(), 1u) << "a free refresh asks at once";
    // The free refresh is spent by the one 14072 request, so the button now shows a price.
    EXPECT_EQ(Text(Tree("refreshed-tree.txt"), "UI Root/Camera/ShipHomePanel/RefreshPay"), "刷新花費 [00FF00]10[-]");
    const std::vector<std::string> sent = Asked(14073, before);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 8), "00000000") << "the guild's own island";
    // Bodies are logged as hex, two characters a byte: seven 4-byte numbers, the island and the
    // slots, make 56 characters.
    EXPECT_EQ(sent[0].size(), 2u * 4 * 7) << "and six slots";
    const std::string lane = Tree("lane-tree.txt");
    ASSERT_FALSE(lane.empty());
    EXPECT_EQ(Active(lane, std::string(Lane).substr(0, std::string(Lane).size() - 1)), "1");
    // Rows 0 to 2 are there before the dispatch, and the ship just sent takes row 3. The colour
    // tells the sides apart: orange for another guild, green for the player and guild mates.
    EXPECT_EQ(Text(lane, std::string(Lane) + "Grid/0/Title/Label"), "[FF8000]Ann[-]") << "another guild's owner";
    EXPECT_EQ(Text(lane, std::string(Lane) + "Grid/1/Title/Label"), "[00FF00]Wanderer[-]") << "the player's own ship";
    EXPECT_EQ(Text(lane, std::string(Lane) + "Grid/2/Title/Label"), "[00FF00]Cid[-]") << "a guild mate's ship";
    EXPECT_EQ(Text(lane, std::string(Lane) + "Grid/3/Title/Label"), "[00FF00]Wanderer[-]") << "the new ship, appended";
    EXPECT_EQ(Asked(14074, before).size(), 1u) << "the dispatch's lane asks for the others";

    const std::string ship = Tree("ship-tree.txt");
    EXPECT_EQ(Active(ship, std::string(Info).substr(0, std::string(Info).size() - 1)), "1");
    EXPECT_EQ(Text(ship, std::string(Info) + "GetInfo"), "[00FF00]可以搶奪 2/3");
    EXPECT_EQ(Text(ship, std::string(Info) + "Name"), "[FFBE00]Ann");
    EXPECT_EQ(Text(ship, std::string(Info) + "GuildName"), "[FFBE00]Reef");
    EXPECT_EQ(Text(ship, std::string(Info) + "Res/Label0"), "900") << "1000 robbed once";
    EXPECT_EQ(Text(ship, std::string(Info) + "FightNum"), "880");

    const std::vector<std::string> robbed = Asked(14075, before);
    ASSERT_EQ(robbed.size(), 1u);
    // Hex 1f5 is 256 + 240 + 5 = 501.
    EXPECT_EQ(robbed[0].substr(0, 8), "000001f5") << "ship 501";
    // Eight 4-byte numbers make 64 hex characters, one number more than the dispatch, which
    // carries no pet.
    EXPECT_EQ(robbed[0].size(), 2u * 4 * (1 + 6 + 1)) << "the ship, six slots and the pet";
    EXPECT_EQ(Active(Tree("result-tree.txt"), "UI Root/Camera/GameUIBattleResult/PvP"), "1");
    const std::string back = Tree("back-tree.txt");
    EXPECT_EQ(Active(back, "UI Root/Camera/IslandPanel"), "1") << "the result's exit reopens the sea map";
    EXPECT_EQ(Active(back, "MessageJump/AwardBox"), "0") << "the award shown over it is closed";

    const std::string mine = Tree("myships-tree.txt");
    // Counted over the whole script, so a third request from any other panel would fail here.
    EXPECT_EQ(Asked(14070, before).size(), 2u) << "asked by the dock and by my ships";
    EXPECT_EQ(Text(mine, "UI Root/Camera/MyShipPanel/Scroll/Grid/0/GetInfo"), "未被搶奪");
    EXPECT_EQ(Text(mine, "UI Root/Camera/MyShipPanel/Scroll/Grid/0/ResLabel0"), "400");

    const std::string records = Tree("records-tree.txt");
    const std::string rows = "UI Root/Camera/ShipRecodePanel/Scroll/Grid/";
    EXPECT_EQ(Text(records, rows + "0/Info"), "[FF8000]Bob[-] 搶奪了你的船，你失去[FF0000]Stone40[-]") << "the newer record first";
    EXPECT_EQ(Text(records, rows + "1/Info"), "你搶奪了 [FF8000]Ann[-] 的船，獲得[00FF00]Gold5[-]、[00FF00]Money30[-]");
    EXPECT_EQ(Asked(15001, before).size(), 1u);
    // Hex 48 is 4 * 16 + 8 = 72. The whole list is compared, so a second share would fail too.
    EXPECT_EQ(Asked(12215, before), (std::vector<std::string>{"00000048"})) << "record 72, the newest, shared";
}

// Reuses the merging, the exceptions and Play of the ships' fixture; only the last scenario file
// differs.
class MainIslandRoadTest : public SeaShipsRoadTest {
protected:
    // The base part is built first with ships.json, then this assignment replaces it, so the
    // ships' file is not merged at all.
    MainIslandRoadTest() { extra = "main-island.json"; }
};

TEST_F(MainIslandRoadTest, TheBattleIsPlayedRoundByRoundAndLeftForTheSeaMap) {
    ASSERT_NO_FATAL_FAILURE(PlayFirstRoad());
    const size_t before = FrameLog().size();
    // Uses the default end state, Main, because this road finishes in the city scene.
    const std::string log = Play("road-main-island.txt");
    for (const char* fault : {"does not read", "main island: 24", "main island: opened", "no level"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
    const std::string view = "UI Root/Camera/GuildMainIslandPanel/";
    const std::string open = Tree("island-open.txt");
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(Text(open, view + "Time"), "3");
    EXPECT_EQ(Text(open, view + "LeftName"), "Tide");
    EXPECT_EQ(Text(open, view + "RightName"), "Reef");
    EXPECT_EQ(Active(open, view + "ButtonMyTeam"), "1");
    EXPECT_EQ(Active(open, "MainPanel"), "0") << "the battle fills the screen, the city's buttons hidden under it";
    EXPECT_EQ(Active(open, "Island/Left/0/0/hero10002"), "1") << "team 3 in the front of line 0";
    EXPECT_EQ(Active(open, "Island/Right/0/1/hero10004"), "1");
    const std::string team = Tree("island-myteam.txt");
    // Row 1 is followed through a revival: dead with a price of 10 in this dump, then named by the
    // 14052 request, then waiting in the next dump.
    EXPECT_EQ(Active(team, view + "MyTeam/Scroll/Grid/1/Dead"), "1");
    EXPECT_EQ(Text(team, view + "MyTeam/Scroll/Grid/1/Dead/Res/Label"), "x10");
    // The body is two 4-byte numbers, 00000002 and 00000001. Comparing the whole list also proves
    // that the revival was asked for once.
    EXPECT_EQ(Asked(14052, before), (std::vector<std::string>{"0000000200000001"})) << "island 2, team 1";
    EXPECT_EQ(Active(Tree("island-revived.txt"), view + "MyTeam/Scroll/Grid/1/Wait"), "1");
    EXPECT_EQ(Asked(14055, before).size(), 1u);
    const std::string round2 = Tree("island-round2.txt");
    EXPECT_EQ(Text(round2, view + "LeftNum"), "隊伍：[FFBE00]1");
    // The whole dump is searched, so the box's path need not be known; the leading tab ties the
    // match to the start of a field, so text standing before the sentence would fail it.
    EXPECT_NE(Tree("island-end.txt").find("\t[00FF00]我方公會佔領了主島[-]"), std::string::npos) << "the end box names the player's guild";
    // One request in the whole run, naming the same island 2 as the revival.
    EXPECT_EQ(Asked(14051, before), (std::vector<std::string>{"00000002"}));
    EXPECT_EQ(Active(Tree("island-left.txt"), "UI Root/Camera/IslandPanel"), "1");
}

} // namespace
