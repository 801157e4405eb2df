// The hero seats as the programs play them: the client enters the world with a stored role, whose
// seat list the server pushed with one finished and one running seat; the seats window collects
// the first, opens the hero picker on it and takes the second's hero out; then the worship button
// walks to the worship character. What the game server received is read from its frame log.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class SeatsRoadTest : public ProgramRoadTest {};

TEST_F(SeatsRoadTest, TheSeatButtonOpensTheSeatsWhoseRequestsTheServerAnswers) {
    // The first road whole, which these scripts continue (its role, its pictures turned off today).
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(180s), 0) << client->Errors();
    const size_t before = FrameLog().size();
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Source("assets/scripts/road-seats-after-road-first.txt").string()},
                "seats.err");
    ASSERT_EQ(client->Wait(240s), 0) << ReadFile(work / "seats.err");
    std::vector<std::pair<int, std::string>> seats;
    size_t n = 0;
    for (auto& [id, hex] : FrameLog())
        if (n++ >= before && (id == 29010 || id == 29011 || id == 29012)) seats.emplace_back(id, hex.substr(16));
    // Collect on seat 1, then take out seat 2; nothing else asked of the seats.
    EXPECT_EQ(seats, (std::vector<std::pair<int, std::string>>{{29011, "01"}, {29012, "02"}}));
    const std::string log = ReadFile(work / "seats.err");
    for (const char* fault : {"no hero seats window", "message 29010", "message 29012", "message 29014", "message 21003",
                              "read of", "not built: Boiling"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log;
}

} // namespace
