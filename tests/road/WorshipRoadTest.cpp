// Worship as the programs play it: the client enters the world with a stored role, the main
// screen's worship button walks the avatar to the worship character, whose dialogue opens the
// worship window on the hall of fame the server sends again; the first entry is worshipped.
// What the game server received is read from its frame log.
//
// The arrival opens the window through the character dialogue; until the dialogue is in the
// client this road cannot reach the window, and the test stays off (enable it with the dialogue).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class WorshipRoadTest : public ProgramRoadTest {};

TEST_F(WorshipRoadTest, TheWorshipButtonLeadsToTheWindowWhichWorshipsTheFirstEntry) {
    // The first road whole, which these scripts continue (its role, its pictures turned off today).
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(180s), 0) << client->Errors();
    const size_t before = FrameLog().size();
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script",
                 Source("assets/scripts/road-worship-after-road-first.txt").string()},
                "worship.err");
    ASSERT_EQ(client->Wait(240s), 0) << ReadFile(work / "worship.err");
    std::vector<std::pair<int, std::string>> worship;
    size_t n = 0;
    for (auto& [id, hex] : FrameLog())
        if (n++ >= before && (id == 18632 || id == 18633 || id == 18634)) worship.emplace_back(id, hex.substr(16));
    // Fresh data once, then the first entry (9001) worshipped by its id's low 32 bits.
    EXPECT_EQ(worship, (std::vector<std::pair<int, std::string>>{{18632, ""}, {18633, "00002329"}}));
    const std::string log = ReadFile(work / "worship.err");
    for (const char* fault : {"no worship window", "message 28631", "message 28632", "message 21003", "read of"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log;
}

} // namespace
