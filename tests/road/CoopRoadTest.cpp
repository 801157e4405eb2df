// A co-op team battle as the programs play it: the client enters the world with the stored role,
// opens the team stage window from the main screen, creates a team, which breaks up, then a second
// one with a member; the leader starts the battle, the server answers with the team's record and
// the battle replays it to the team result screen. What the game server received is read from
// its frame log, what the player saw from the widget tree at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class CoopRoadTest : public ProgramRoadTest {};

TEST_F(CoopRoadTest, TheLeaderStartsTheTeamBattleWhichEndsOnTheTeamResult) {
    // The first road whole, which this script continues (its role, its pictures turned off today).
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(180s), 0) << client->Errors();
    const size_t before = FrameLog().size();
    const fs::path tree = work / "coop-tree.txt";
    {
        std::ifstream in(Source("assets/scripts/road-coop-after-road-first.txt"));
        std::ofstream script(work / "coop.txt");
        for (std::string line; std::getline(in, line);) script << line << "\n";
        script << "dump-tree " << tree.string() << "\n";
    }
    StartClient({"--unpaced", "--frames", "100000", "--until", "Battle", "--script", (work / "coop.txt").string()},
                "coop.err");
    const int exit = client->Wait(240s);
    const std::string log = ReadFile(work / "coop.err");
    ASSERT_EQ(exit, 0) << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);

    // Two teams created on stage 1, then the battle's start; nothing else of the team's.
    std::vector<std::pair<int, std::string>> team;
    const std::vector<std::pair<int, std::string>> all = FrameLog();
    for (size_t i = before; i < all.size(); ++i)
        if (all[i].first >= 12100 && all[i].first <= 12121) team.emplace_back(all[i].first, all[i].second.substr(16));
    const std::vector<std::pair<int, std::string>> expected = {{12100, "00000001"}, {12100, "00000001"}, {12120, ""}};
    EXPECT_EQ(team, expected);
    // The team's record was read and replayed, with no refusal of its bytes.
    EXPECT_NE(log.find("read as Multiplayer: 2 turns, 5 fighters"), std::string::npos) << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
    for (const char* fault : {"cannot be prepared", "cannot be read", "read of"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;

    // The team result: the win layout with the other member and the boxes opened by the countdown
    // on the two members' rewards, the exit shown.
    const std::string dump = ReadFile(tree);
    const std::string view = "UI Root/Camera/GameUIBattleResult/Team";
    auto shown = [&](const std::string& path) { return LineOf(dump, view + "/" + path).find("\t1\t") != std::string::npos; };
    EXPECT_TRUE(shown("RootWin")) << dump.substr(0, 3000);
    EXPECT_FALSE(shown("RootFail"));
    EXPECT_TRUE(shown("RootWin/RootExitWin"));
    EXPECT_TRUE(shown("RootWin/Members/2")) << "the other member's slot, named by its id";
    EXPECT_FALSE(shown("RootWin/Members/1"));
    std::vector<std::string> owners;
    for (int i = 0; i < 5; ++i) {
        const std::string label = LineOf(dump, view + "/RootWin/Boxes/" + std::to_string(i) + "/Item/Label");
        if (label.find("\t1\t") != std::string::npos) owners.push_back(label.substr(label.rfind('\t') + 1));
    }
    std::sort(owners.begin(), owners.end());
    EXPECT_EQ(owners, (std::vector<std::string>{"Rival", "Wanderer"})) << dump.substr(0, 3000);
}

} // namespace
