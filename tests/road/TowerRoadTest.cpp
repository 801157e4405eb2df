// The trial tower and the daily challenge hub as the programs run them, with the road's own
// scenario: the veteran account's scripts of assets/scripts climb two floors through the real
// battle and claim a box, open the top ten, sweep and collect, and reach the arena from the hub;
// the scripts' tree dumps show the hub, the tower while climbing, sweeping and after the sweep,
// and the top ten.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class TowerRoadTest : public ProgramRoadTest {
protected:
    // A script of assets/scripts with its tree dumps written into the work folder.
    fs::path Script(const std::string& name) {
        const fs::path out = work / name;
        std::ifstream in(Source("assets/scripts/" + name));
        std::ofstream script(out);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("dump-tree ", 0) == 0) line = "dump-tree " + (work / ("tree-" + line.substr(10))).string();
            script << line << "\n";
        }
        return out;
    }
    void Play(const std::string& name) {
        StartClient({"--unpaced", "--frames", "60000", "--until", "Main", "--script", Script(name).string()}, name + ".err");
        ASSERT_EQ(client->Wait(240s), 0) << ReadFile(work / (name + ".err"));
    }
    std::vector<std::string> Sent(int id) const {
        std::vector<std::string> out;
        for (const json& f : FrameRecords())
            if (f["id"] == id) out.push_back(f["hex"].get<std::string>().substr(16));
        return out;
    }
    static std::vector<std::string> Line(const std::string& dump, const std::string& path) {
        std::istringstream in(dump);
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find(path + "\t");
            if (at == std::string::npos || (at != 0 && line[at - 1] != '/')) continue;
            std::vector<std::string> parts;
            std::istringstream fields(line.substr(at));
            for (std::string f; std::getline(fields, f, '\t');) parts.push_back(f);
            return parts;
        }
        return {};
    }
    static std::string Text(const std::string& dump, const std::string& path) {
        std::vector<std::string> parts = Line(dump, path);
        return parts.size() > 3 ? parts[3] : parts.empty() ? "?" : "";
    }
    static bool Active(const std::string& dump, const std::string& path) {
        std::vector<std::string> parts = Line(dump, path);
        return parts.size() > 1 && parts[1] == "1";
    }
    void ExpectNoFault(const std::string& name) const {
        const std::string log = ReadFile(work / (name + ".err"));
        for (const char* fault : {"handlers of message", "read of", "not built: GameUITower", "not built: DailyPanel",
                                  "do not read", "does not read", "no tower window", "tower state refused"})
            EXPECT_EQ(log.find(fault), std::string::npos) << fault;
    }
};

TEST_F(TowerRoadTest, TheHubOpensTheTowerWhereTwoFloorsAreClimbedAndABoxClaimed) {
    ASSERT_NO_FATAL_FAILURE(Play("road-tower.txt"));
    const std::vector<std::string> fights = Sent(12401);
    ASSERT_EQ(fights.size(), 2u);
    EXPECT_EQ(fights[0].size(), 56u) << "six heroes and the pet";
    EXPECT_EQ(fights[0], fights[1]) << "the same line-up for both floors";
    EXPECT_EQ(Sent(12003).size(), 2u);
    EXPECT_EQ(Sent(12403), (std::vector<std::string>{""}));
    EXPECT_EQ(Sent(12420).size(), 1u);

    const std::string hub = ReadFile(work / "tree-hub.txt");
    EXPECT_EQ(Text(hub, "DailyPanel/View/Grid/0/Cards/1/simpleLabel"), "剩餘 [00ff00]5/5[-]") << "no entry";
    EXPECT_EQ(Text(hub, "DailyPanel/View/Grid/0/Cards/5/simpleLabel"), "") << "no count text";
    EXPECT_EQ(Text(hub, "DailyPanel/View/Grid/0/Cards/5/titleLabel"), "試煉之塔");
    EXPECT_EQ(Text(hub, "DailyPanel/Money"), "300");
    EXPECT_FALSE(Active(hub, "DailyPanel/ButtonLeft"));
    EXPECT_TRUE(Active(hub, "DailyPanel/ButtonRight"));
    EXPECT_TRUE(Active(hub, "DailyPanel/View/Grid/2")) << "fifteen rows reach the third page";

    const std::string climbing = ReadFile(work / "tree-tower-climbing.txt");
    EXPECT_EQ(Text(climbing, "TowerPanel/Window/Root/PassLabel"), "5");
    EXPECT_EQ(Text(climbing, "TowerPanel/Window/Root/FightNumLabel"), "1000") << "floor 1's power";
    EXPECT_TRUE(Active(climbing, "TowerPanel/Window/Floors/Grid/0/ButtonFight"));
    EXPECT_TRUE(Active(climbing, "TowerPanel/Window/Floors/Grid/1/Shy"));
    EXPECT_FALSE(Active(climbing, "TowerPanel/Window/RootAuto"));

    const std::string revealed = ReadFile(work / "tree-tower-revealed.txt");
    EXPECT_FALSE(Active(revealed, "TowerPanel/Window/Floors/Grid/1/Shy")) << "floor 2's fog lifted";
    EXPECT_TRUE(Active(revealed, "TowerPanel/Window/Floors/Grid/1/ButtonFight"));
    EXPECT_TRUE(Active(revealed, "TowerPanel/Window/Floors/Grid/1/Box")) << "its box aside";
    EXPECT_FALSE(Active(revealed, "TowerPanel/Window/Floors/Grid/1/Box/BoxCollider"));
    EXPECT_FALSE(Active(revealed, "TowerPanel/Window/Floors/Grid/0/ButtonFight"));

    const std::string boxed = ReadFile(work / "tree-tower-box.txt");
    EXPECT_FALSE(Active(boxed, "TowerPanel/Window/Floors/Grid/1/Box")) << "claimed";
    EXPECT_FALSE(Active(boxed, "TowerPanel/Window/Floors/Grid/2/Shy"));
    EXPECT_TRUE(Active(boxed, "TowerPanel/Window/Floors/Grid/2/ButtonFight"));

    const std::string top = ReadFile(work / "tree-topten.txt");
    EXPECT_EQ(Text(top, "TowerPanel/TopTen/Scroll/Grid/0/NameLabel"), "Leader");
    EXPECT_TRUE(Active(top, "TowerPanel/TopTen/Scroll/Grid/0/IndexSprite"));
    EXPECT_EQ(Text(top, "TowerPanel/TopTen/Scroll/Grid/0/FloorLabel"), "Floor 48");
    EXPECT_EQ(Text(top, "TowerPanel/TopTen/Scroll/Grid/2/NameLabel"), "Veteran");
    EXPECT_FALSE(Active(top, "TowerPanel/TopTen/Scroll/Grid/2/ButtonFind")) << "the player's own row";
    EXPECT_EQ(Text(top, "TowerPanel/TopTen/WhichFloorLabel"), "Floor 5");
    bool asked = false; // the find button's player card asks for the player
    for (const auto& [id, body] : Frames()) asked = asked || id == 13002;
    EXPECT_TRUE(asked) << "the find button's player card";
    ExpectNoFault("road-tower.txt");
}

TEST_F(TowerRoadTest, ASweepIsStartedFinishedAtOnceAndCollected) {
    ASSERT_NO_FATAL_FAILURE(Play("road-tower-sweep.txt"));
    EXPECT_EQ(Sent(12411).size(), 1u);
    EXPECT_EQ(Sent(12412).size(), 1u);
    EXPECT_EQ(Sent(12413).size(), 1u);
    EXPECT_GE(Sent(10008).size(), 2u) << "the diamonds asked again after the quick finish";

    const std::string sweeping = ReadFile(work / "tree-sweeping.txt");
    EXPECT_TRUE(Active(sweeping, "TowerPanel/Window/RootAuto/ButtonQuick"));
    EXPECT_FALSE(Active(sweeping, "TowerPanel/Window/RootAuto/ButtonGet"));
    EXPECT_EQ(Text(sweeping, "TowerPanel/Window/RootAuto/CurPassLabel"), "Floor 2") << "10 of 25 seconds run";
    EXPECT_EQ(Text(sweeping, "TowerPanel/Window/RootAuto/Scroll/Table/1/NumLabel"), "Floor 2");
    EXPECT_FALSE(Active(sweeping, "TowerPanel/Window/Floors/Grid/2/ButtonFight"));

    const std::string swept = ReadFile(work / "tree-swept.txt");
    EXPECT_EQ(Text(swept, "TowerPanel/Window/RootAuto/HaveTimeLabel"), "00:00:00");
    EXPECT_EQ(Text(swept, "TowerPanel/Window/RootAuto/CurPassLabel"), "Floor 5");
    EXPECT_EQ(Text(swept, "TowerPanel/Window/RootAuto/Scroll/Table/4/NumLabel"), "Floor 5");
    EXPECT_TRUE(Active(swept, "TowerPanel/Window/RootAuto/ButtonGet"));

    const std::string after = ReadFile(work / "tree-climbing-after.txt");
    EXPECT_TRUE(Active(after, "TowerPanel/Window/Root"));
    EXPECT_FALSE(Active(after, "TowerPanel/Window/RootAuto"));
    EXPECT_TRUE(Active(after, "TowerPanel/Window/Floors/Grid/4/Box/BoxCollider")) << "floor 5's box waits";
    EXPECT_TRUE(Active(after, "TowerPanel/Window/Floors/Grid/5/Shy")) << "floor 6 until it is claimed";
    ExpectNoFault("road-tower-sweep.txt");
}

TEST_F(TowerRoadTest, TheHubsArenaCardOpensTheArena) {
    ASSERT_NO_FATAL_FAILURE(Play("road-hub-arena.txt"));
    EXPECT_EQ(Sent(12200).size(), 1u);
    EXPECT_EQ(Sent(12214).size(), 1u);
    const std::string page = ReadFile(work / "tree-hub-page1.txt");
    EXPECT_TRUE(Active(page, "DailyPanel/ButtonLeft"));
    EXPECT_FALSE(Active(page, "DailyPanel/View/Grid/1/Cards/100/Lock"));
    EXPECT_EQ(Text(page, "DailyPanel/View/Grid/1/Cards/100/simpleLabel"), "剩餘 [00ff00]4/5[-]") << "one of five used";
    EXPECT_EQ(Text(page, "DailyPanel/View/Grid/1/Cards/101/simpleLabel"), "剩餘 [ff0000]0/3[-]") << "three of three used";
    const std::string arena = ReadFile(work / "tree-arena.txt");
    EXPECT_EQ(Text(arena, "PvpArenaPanel/Window/Scroll/Grid/0/Name"), "Rival");
    EXPECT_FALSE(Active(arena, "DailyPanel")) << "the arena's card closes the hub";
    ExpectNoFault("road-hub-arena.txt");
}

} // namespace
