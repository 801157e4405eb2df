// The co-op team stages as the programs play them: the client enters the world with the stored
// role, opens the team stage window from the main screen, quick-matches and stops, then creates a
// team, which the server forms and follows with its team notices. What the game server received
// is read from its frame log, what the player saw from the widget tree at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class TeamRoadTest : public ProgramRoadTest {};

TEST_F(TeamRoadTest, TheTeamStageWindowMatchesCreatesAndTakesTheTeamNotices) {
    // The first road whole, which these scripts continue (its role, its pictures turned off today).
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(180s), 0) << client->Errors();
    const size_t before = FrameLog().size();
    const fs::path tree = work / "team-tree.txt";
    {
        std::ifstream in(Source("assets/scripts/road-team-after-road-first.txt"));
        std::ofstream script(work / "team.txt");
        for (std::string line; std::getline(in, line);) script << line << "\n";
        script << "dump-tree " << tree.string() << "\n";
    }
    StartClient({"--unpaced", "--verbose", "--frames", "100000", "--until", "Main", "--script", (work / "team.txt").string()},
                "team.err");
    const int exit = client->Wait(240s);
    const std::string log = ReadFile(work / "team.err");
    ASSERT_EQ(exit, 0) << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);

    std::vector<std::pair<int, std::string>> team;
    const std::vector<std::pair<int, std::string>> all = FrameLog();
    for (size_t i = before; i < all.size(); ++i)
        if (all[i].first >= 12100 && all[i].first <= 12106) team.emplace_back(all[i].first, all[i].second.substr(16));
    // Quick match and stop on stage 1, then the team's creation for it; the invitation that
    // follows names nobody the player knows, so nothing joins it.
    const std::vector<std::pair<int, std::string>> expected = {{12105, "00000001"}, {12106, "00000001"}, {12100, "00000001"}};
    EXPECT_EQ(team, expected);
    for (const char* fault : {"message 30000", "message 22050", "read of", "no slot"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
    // Every notice after the team arrived: joined, matching started and ended, left, the player
    // out (the script waited for the lobby to close on it), the invitation.
    const size_t formed = log.rfind("Receive id :22050");
    ASSERT_NE(formed, std::string::npos) << "the team was not formed";
    size_t notices = 0;
    for (size_t at = log.find("Receive id :30000", formed); at != std::string::npos; at = log.find("Receive id :30000", at + 1))
        ++notices;
    EXPECT_EQ(notices, 6u);
    // The player is out of the team, and the stage window shows the stage as the table gives it.
    const std::string dump = ReadFile(tree);
    EXPECT_NE(dump.find("UI Root/Camera/FightChangePanel\t0\t"), std::string::npos);
    EXPECT_NE(dump.find("PeoplePassPanel/Scroll/Grid/One_PeoplePass/Name\t1\tLabel\t"), std::string::npos);
}

} // namespace
