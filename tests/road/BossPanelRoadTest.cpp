// The world boss panel as the programs play it, with the road's own scenario: the hunter account's
// script of assets/scripts walks to the boss in its hours, buys a cheer, switches auto-fight on and
// fights; the result reopens the panel in the battle scene and the next fight starts there; the
// result's exit leaves for the city. The script's tree dumps show the panel with the boss alive and
// after the fight. With the boss killed (a scenario edit) the panel shows the end state, and a
// refused fight ends auto-fight.
#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ScriptDumpFixture.h"

namespace {

using namespace roadtest;

class BossPanelRoadTest : public ScriptDumpTest {
protected:
    void ExpectNoFault(const std::string& name) const {
        ExpectNotLogged(name, {"handlers of message", "read of", "not built: BossPanel", "no world boss window",
                               "world boss damage list refused", "world boss fight refused", "do not read"});
    }
};

TEST_F(BossPanelRoadTest, TheBossIsCheeredAndFoughtTwiceWithAutoFight) {
    ASSERT_NO_FATAL_FAILURE(Play("road-boss.txt"));
    EXPECT_EQ(Asked(12021), (std::vector<std::string>{""})) << "one cheer";
    const std::vector<std::string> fights = Asked(12020);
    ASSERT_EQ(fights.size(), 2u) << "the button's fight and the automatic one";
    EXPECT_EQ(fights[0].size(), 56u) << "six heroes and the pet";
    EXPECT_EQ(fights[0], fights[1]);
    EXPECT_EQ(Asked(12006).size(), 2u) << "each battle reported";
    EXPECT_GE(Asked(12022).size(), 3u) << "the city's, the panel's and the reopened panel's";

    const std::string alive = Tree("boss-alive.txt");
    EXPECT_EQ(Active(alive, "BossPanel/Window/Down"), "1");
    EXPECT_EQ(Active(alive, "BossPanel/Window/Down2"), "0");
    EXPECT_EQ(Text(alive, "BossPanel/Window/Blood/Label"), "80.00%") << "40000 of 50000";
    EXPECT_EQ(Text(alive, "BossPanel/Window/RankLabel"), "未上榜");
    EXPECT_EQ(Text(alive, "BossPanel/Window/Down/Power/PowerCost"), "x10");
    EXPECT_EQ(Text(alive, "BossPanel/Window/Down/Power/PowerLabel"), "0%");
    EXPECT_EQ(Text(alive, "BossPanel/Window/Grid/0/RoleIconPrefab/label"), "3000");
    EXPECT_EQ(Text(alive, "BossPanel/Window/Grid/0/RoleIconPrefab/name"), "Wren");
    EXPECT_EQ(Text(alive, "BossPanel/Window/Grid/1/RoleIconPrefab/name"), "Moss");
    EXPECT_EQ(Active(alive, "BossPanel/Window/Grid/2/RoleIconPrefab"), "0");
    EXPECT_EQ(Text(alive, "BossPanel/Window/BossName"), "山賊") << "the line-up's first monster, whose model stands";

    const std::string after = Tree("boss-after-fight.txt");
    EXPECT_EQ(Active(after, "BossPanel/Window/AutoPanel"), "1") << "auto-fight stays on";
    EXPECT_EQ(Text(after, "BossPanel/Window/Down/Power/PowerLabel"), "5%") << "the server counts the cheer";
    EXPECT_EQ(Text(after, "BossPanel/Window/Down/Power/PowerCost"), "x20");
    ExpectNoFault("road-boss.txt");
}

class KilledBossRoadTest : public BossPanelRoadTest {
protected:
    void EditScenario(json& scenario) override {
        scenario["game"]["replies"]["12023"] = json::parse(
            R"([{"id": 22022, "fields": [{"int": 0}, {"int": 4243}, {"byte": 1}, {"int": 4243}, {"int": 9000}]}])");
    }
};

// The killed boss's panel shows the end state with the killer's head, and no fight controls.
TEST_F(KilledBossRoadTest, TheKilledBossShowsItsKiller) {
    ASSERT_NO_FATAL_FAILURE(Play("road-boss.txt", {"click BossPanel/Window/Down/Power/ButtonAddPower"}));
    const std::string dead = Tree("boss-alive.txt");
    EXPECT_EQ(Active(dead, "BossPanel/Window/Down"), "0");
    EXPECT_EQ(Active(dead, "BossPanel/Window/Down2"), "1");
    EXPECT_EQ(Active(dead, "BossPanel/Window/ButtonAuto"), "0");
    EXPECT_EQ(Text(dead, "BossPanel/Window/Blood/Label"), "0.00%");
    EXPECT_EQ(Text(dead, "BossPanel/Window/Down2/End/Head/name"), "Moss");
    EXPECT_EQ(Text(dead, "BossPanel/Window/Grid/0/RoleIconPrefab/label"), "9000");
    EXPECT_TRUE(Asked(12020).empty());
}

class RefusedFightRoadTest : public BossPanelRoadTest {
protected:
    void EditScenario(json& scenario) override {
        scenario["game"]["replies"]["12020"] = json::parse(R"([{"id": 20000, "fields": [{"short": 1}, {"short": 22020}]}])");
    }
};

// The boss's fight refused: no battle, and the automatic fights end (no fight every second).
TEST_F(RefusedFightRoadTest, ARefusedFightEndsAutoFight) {
    fs::path script = Script("road-boss.txt", {"wait-state Battle"});
    {
        std::ofstream more(script, std::ios::app);
        more << "frames 300\ndump-tree " << (work / "refused.txt").string() << "\n";
    }
    StartClient({"--unpaced", "--frames", "60000", "--until", "Main", "--script", script.string()}, "refused.err");
    ASSERT_EQ(client->Wait(240s), 0) << ReadFile(work / "refused.err");
    EXPECT_EQ(Asked(12020).size(), 1u) << "one refused fight, none after it";
    const std::string tree = Tree("refused.txt");
    EXPECT_EQ(Active(tree, "BossPanel/Window/AutoPanel"), "0");
    EXPECT_EQ(Active(tree, "BossPanel/Window/Down/ButtonPlay"), "1");
}

} // namespace
