// A campaign stage won by the battle screen's auto battle, as the programs play it: the client enters
// the world with the stored role, goes through the stage list and the formation window into the
// battle, switches auto battle on there, wins, shows the result view's win layout and goes home
// from its next-stage control. What the game server received is read from its frame log.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class AutoBattleRoadTest : public ProgramRoadTest {
protected:
    // Id and body (hex) of every frame after the first `from`, without heartbeats.
    std::vector<std::pair<int, std::string>> Frames(size_t from) const {
        std::vector<std::pair<int, std::string>> out;
        const std::vector<std::pair<int, std::string>> all = FrameLog();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].first != 101) out.emplace_back(all[i].first, all[i].second.substr(16));
        return out;
    }
    static std::string Line(const std::string& dump, const std::string& path) {
        std::istringstream lines(dump);
        for (std::string l; std::getline(lines, l);)
            if (l.rfind(path + "\t", 0) == 0) return l;
        return {};
    }
};

TEST_F(AutoBattleRoadTest, AutoBattleWinsTheStageAndTheResultViewLeadsHome) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", LoginPart("road-first.txt", work / "login.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    const size_t before = FrameLog().size();

    // The road's script with a look at the battle screen once auto is on and at the result view.
    const fs::path battle = work / "battle-tree.txt", result = work / "result-tree.txt";
    {
        std::ifstream in(Source("tests/road/road-auto.txt"));
        std::ofstream script(work / "auto.txt");
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("click GameUIBattleResult/", 0) == 0) script << "dump-tree " << result.string() << "\n";
            script << line << "\n";
            if (line == "wait-window BattlePanel/Auto/Open") script << "dump-tree " << battle.string() << "\n";
        }
    }
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", (work / "auto.txt").string()}, "auto.err");
    const int exit = client->Wait(280s);
    const std::string log = ReadFile(work / "auto.err");
    ASSERT_EQ(exit, 0) << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);

    // The stage went through the formation window's fight request: stage 1004, difficulty 0 + 1.
    const std::vector<std::pair<int, std::string>> frames = Frames(before);
    auto at = [&](int id) {
        return std::find_if(frames.begin(), frames.end(), [id](const auto& f) { return f.first == id; });
    };
    ASSERT_NE(at(12002), frames.end()) << "no fight request";
    EXPECT_EQ(at(12002)->second.substr(0, 10), "000003ec01");
    // Auto on: the toggle shows its open mark, and the switch is kept for the player.
    const std::string battleDump = ReadFile(battle);
    EXPECT_NE(Line(battleDump, "UI Root/Camera/BattlePanel/Auto/Open").find("\t1\t"), std::string::npos)
        << Line(battleDump, "UI Root/Camera/BattlePanel/Auto/Open");
    // The win: one result request carrying it, after the battle's last report.
    std::vector<std::string> results;
    size_t lastCheck = 0, resultAt = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].first == 12005) lastCheck = i;
        if (frames[i].first == 12003) {
            results.push_back(frames[i].second);
            resultAt = i;
        }
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], "01") << "the battle was lost";
    EXPECT_GT(resultAt, lastCheck);
    // The result view in its win layout, with the gold of the fight reply's drop counted up and the
    // next control.
    const std::string resultDump = ReadFile(result);
    const std::string view = "UI Root/Camera/GameUIBattleResult/Normal";
    EXPECT_NE(Line(resultDump, view + "/RootWin").find("\t1\t"), std::string::npos) << Line(resultDump, view + "/RootWin");
    EXPECT_NE(Line(resultDump, view + "/RootFail").find("\t0\t"), std::string::npos);
    EXPECT_NE(Line(resultDump, view + "/RootWin/GoldLabel").find("+100"), std::string::npos)
        << Line(resultDump, view + "/RootWin/GoldLabel");
    EXPECT_NE(Line(resultDump, view + "/RootWin/GridButton/ButtonNext").find("\t1\t"), std::string::npos);
    // No stage follows, so the next control led home: the run ended in the city (its last step).
}

} // namespace
