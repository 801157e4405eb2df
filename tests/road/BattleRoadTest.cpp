// A campaign battle as the programs play it: the client enters the world with a stored role, a
// script step asks to fight a stage, the sandbox answers with the stage's drops, and the client
// loads the battle's scenes, plays both waves, reports the result, shows the result view on the
// acknowledgement and comes back to the main city from it. What the game server received is read
// from its frame log.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class BattleRoadTest : public ProgramRoadTest {
protected:
    // Id and body (hex) of every frame after the first `from`, without heartbeats.
    std::vector<std::pair<int, std::string>> Frames(size_t from = 0) const {
        std::vector<std::pair<int, std::string>> out;
        const std::vector<json> all = FrameRecords();
        for (size_t n = from; n < all.size(); ++n)
            if (all[n]["id"] != 101)
                out.emplace_back(all[n]["id"].get<int>(), all[n]["hex"].get<std::string>().substr(16));
        return out;
    }
    size_t FrameCount() const { return FrameRecords().size(); }
    static std::string Text(const std::string& hex) {
        std::string out;
        for (size_t i = 4; i + 1 < hex.size(); i += 2)
            out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        return out;
    }
};

TEST_F(BattleRoadTest, AStageFightLoadsTheBattlePlaysItAndReturnsToTheCity) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", LoginPart("road-first.txt", work / "login.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    const size_t before = FrameCount();

    // The road's fight, with a look at the battle screen once the first turn has begun.
    const fs::path tree = work / "battle-tree.txt";
    {
        std::ifstream in(Source("tests/road/road-fight.txt"));
        std::ofstream script(work / "fight-script.txt");
        for (std::string line; std::getline(in, line);) {
            script << line << "\n";
            if (line == "click BattleTalkPanel/ButtonJump")
                script << "frames 120\ndump-tree " << tree.string() << "\n";
        }
    }
    // The script goes on from the city into the battle and back: the run ends in the city once the
    // script has played to its end, through the result view's home control.
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", (work / "fight-script.txt").string()},
                "fight.err");
    const int exit = client->Wait(280s);
    const std::string log = ReadFile(work / "fight.err");
    const std::string out = ReadFile(work / "sandbox.err");
    ASSERT_EQ(exit, 0) << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);

    std::vector<std::pair<int, std::string>> frames = Frames(before);
    std::vector<int> ids;
    for (const auto& f : frames)
        ids.push_back(f.first);
    auto at = [&](int id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    ASSERT_NE(std::find(ids.begin(), ids.end(), 12002), ids.end()) << "no fight request";
    // 12002: stage 1003, difficulty 0 + 1, six places of the line-up, the pet.
    const std::string& request = frames[static_cast<size_t>(at(12002))].second;
    EXPECT_EQ(request.substr(0, 10), "000003eb01");
    EXPECT_EQ(request.size(), 2u * (4 + 1 + 6 * 4 + 4));

    // After the request: the scene's entry line, one report per wave and one at the end, each
    // 2 + 77 bytes a fighter (the two waves' three monsters and our heroes).
    std::vector<std::string> texts, checks, opened;
    for (size_t i = static_cast<size_t>(at(12002)); i < frames.size(); ++i) {
        if (frames[i].first == 105)
            texts.push_back(Text(frames[i].second));
        if (frames[i].first == 10011)
            opened.push_back(Text(frames[i].second));
        if (frames[i].first == 12005)
            checks.push_back(frames[i].second);
    }
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Entry Battle Scene:Normal");
    ASSERT_EQ(checks.size(), 3u) << checks[0] << "\n" << log.substr(log.size() > 30000 ? log.size() - 30000 : 0);
    EXPECT_EQ(checks[0].substr(0, 2), "01");
    EXPECT_EQ(checks[1].substr(0, 2), "01");
    EXPECT_EQ(checks[2].substr(0, 2), "03");
    for (const std::string& c : checks) {
        const size_t count = static_cast<size_t>(std::stoi(c.substr(2, 2), nullptr, 16));
        EXPECT_GE(count, 4u) << "three monsters and at least one hero";
        EXPECT_EQ(c.size(), 2 * (2 + 77 * count));
    }
    EXPECT_NE(out.find("client text: Entry Battle Scene:Normal"), std::string::npos);
    EXPECT_NE(out.find("fight check: type 3"), std::string::npos);

    // The battle screen is open over the fight: its opening is reported like any window's, and it
    // counts the turns and shows the speed.
    EXPECT_NE(std::find(opened.begin(), opened.end(), std::string("BattlePanel")), opened.end());
    const std::string dump = ReadFile(tree);
    auto line = [&](const std::string& path) {
        std::istringstream lines(dump);
        for (std::string l; std::getline(lines, l);)
            if (l.rfind("UI Root/Camera/BattlePanel" + path + "\t", 0) == 0)
                return l;
        return std::string();
    };
    EXPECT_NE(line("").find("\t1\t"), std::string::npos) << line("");
    // "turn/limit", the first turn or a later one by the time of the look.
    const std::string turn = line("/Turn/Label").substr(line("/Turn/Label").rfind('\t') + 1);
    const size_t slash = turn.find('/');
    ASSERT_NE(slash, std::string::npos) << turn;
    EXPECT_GE(std::atoi(turn.substr(0, slash).c_str()), 1) << turn;
    EXPECT_GE(std::atoi(turn.substr(slash + 1).c_str()), 20) << turn;
    EXPECT_NE(line("/Speed/Label").find("\tx1"), std::string::npos) << line("/Speed/Label");

    // The overlay over the fight: its opening is reported, every fighter of the wave has a life bar
    // (heroes with a power gauge), and the hits of the first turns float as numbers.
    EXPECT_NE(std::find(opened.begin(), opened.end(), std::string("BattlePopInfoPanel")), opened.end());
    EXPECT_NE(std::find(opened.begin(), opened.end(), std::string("PausePanel")), opened.end()) << "the pause menu";
    size_t heroBars = 0, monsterBars = 0, numbers = 0;
    {
        std::istringstream lines(dump);
        for (std::string l; std::getline(lines, l);) {
            const std::string root = "UI Root/Camera/BattlePopInfoPanel/";
            if (l.rfind(root, 0) != 0)
                continue;
            const std::string path = l.substr(root.size(), l.find('\t') - root.size());
            const bool shown = l.find("\t1\t") != std::string::npos;
            if (shown && path.find("/Root/HeroRoot/Power") != std::string::npos && path.find("Effect") == std::string::npos)
                ++heroBars;
            if (shown && path.find("/Root/MonsterRoot/Life") != std::string::npos)
                ++monsterBars;
            if (path.rfind("PopRoot/", 0) == 0 && path.size() > 5 && path.substr(path.size() - 5) == "/Text")
                ++numbers;
        }
    }
    EXPECT_GE(heroBars, 1u) << dump;
    EXPECT_GE(monsterBars, 1u);
    EXPECT_GE(numbers, 1u) << "no floating number";

    // The result: after the battle's last report, 12003 with the win flag, once; its acknowledgement
    // opened the normal view (the script waited for it) and its home control led back to the city.
    std::vector<size_t> results;
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].first == 12003)
            results.push_back(i);
    ASSERT_EQ(results.size(), 1u);
    size_t lastCheck = 0;
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].first == 12005)
            lastCheck = i;
    EXPECT_GT(results[0], lastCheck);
    const std::string& win = frames[results[0]].second;
    EXPECT_TRUE(win == "01" || win == "00") << win;
    EXPECT_NE(out.find("battle result 12003: first byte " + std::to_string(std::stoi(win, nullptr, 16)) + ", 1 bytes"),
              std::string::npos);
    EXPECT_EQ(log.find("not built: GameUIBattleResult"), std::string::npos);
}

// The way a player enters a stage: the stage list, the formation window on the stored line-up (the
// login's 20103 gave an empty one, which takes the look hero on site 2), Fight, the fight request
// and its reply, the battle, its result view and home to the city.
TEST_F(BattleRoadTest, AStageEnteredThroughTheFormationWindowFightsTheLineUpPlaced) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    const size_t before = FrameCount();
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script",
                 Source("tests/road/road-stage.txt").string()},
                "stage.err");
    ASSERT_EQ(client->Wait(240s), 0) << ReadFile(work / "stage.err");
    std::vector<std::pair<int, std::string>> frames = Frames(before);
    auto lineUps = std::find_if(frames.begin(), frames.end(), [](const auto& f) { return f.first == 10103; });
    auto fight = std::find_if(frames.begin(), frames.end(), [](const auto& f) { return f.first == 12002; });
    ASSERT_NE(lineUps, frames.end()) << "no line-up request";
    ASSERT_NE(fight, frames.end()) << "no fight request";
    EXPECT_LT(lineUps - frames.begin(), fight - frames.begin());
    // Stage 1003, difficulty 0 + 1, slot 0 empty and the look hero on slot 1, the rest empty, no pet.
    const std::string& body = fight->second;
    ASSERT_EQ(body.size(), 2u * (4 + 1 + 6 * 4 + 4));
    EXPECT_EQ(body.substr(0, 10), "000003eb01");
    EXPECT_EQ(body.substr(10, 8), "00000000");
    EXPECT_NE(body.substr(18, 8), "00000000");
    EXPECT_EQ(body.substr(26), std::string(8 * 5, '0'));
    EXPECT_NE(std::find_if(fight, frames.end(), [](const auto& f) { return f.first == 12003; }), frames.end())
        << "no result request after the fight";
}

} // namespace
