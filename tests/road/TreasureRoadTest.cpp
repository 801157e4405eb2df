// A treasure map dug as the programs play it: the client enters the world with a stored role whose
// bag holds one map, walks to the map's dig point, digs, closes the treasure's award, answers the
// found-boss box and looks at the boss view. What the game server received is read from its frame
// log.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class TreasureRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override { BagUnlocked(scenario); }
    // Id and body (hex) of every frame after the first `from`, without heartbeats.
    std::vector<std::pair<int, std::string>> Frames(size_t from) const {
        std::vector<std::pair<int, std::string>> out;
        size_t n = 0;
        for (auto& [id, hex] : FrameLog())
            if (n++ >= from && id != 101) out.emplace_back(id, hex.substr(16));
        return out;
    }
};

TEST_F(TreasureRoadTest, AMapFromTheBagIsDugAndItsBossIsShown) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", LoginPart("road-first.txt", work / "login.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    const size_t before = FrameLog().size();
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script",
                 Source("tests/road/road-treasure.txt").string()},
                "treasure.err");
    ASSERT_EQ(client->Wait(240s), 0) << ReadFile(work / "treasure.err");
    std::vector<std::pair<int, std::string>> frames = Frames(before);
    std::vector<std::pair<int, std::string>> hunt;
    for (const auto& f : frames)
        if (f.first == 11002 || f.first == 12501 || f.first == 10011) hunt.push_back(f);
    // The map (instance 900) used once, on hero 0, one piece; then the whole boss list.
    auto use = std::find_if(hunt.begin(), hunt.end(), [](const auto& f) { return f.first == 11002; });
    ASSERT_NE(use, hunt.end()) << "the map was not used";
    EXPECT_EQ(use->second, "00000384000000000001");
    EXPECT_EQ(std::count_if(hunt.begin(), hunt.end(), [](const auto& f) { return f.first == 11002; }), 1);
    auto list = std::find_if(use, hunt.end(), [](const auto& f) { return f.first == 12501; });
    ASSERT_NE(list, hunt.end()) << "the boss view did not ask for the list";
    EXPECT_EQ(list->second, "00000000");
    const std::string log = ReadFile(work / "treasure.err");
    for (const char* fault : {"no treasure window", "no avatar to walk", "message 21003", "message 22501", "read of"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log;
}

// The second map's dig meets its guards: the battle is fought at once, its result goes out and its
// award and found boss wait for the main city.
TEST_F(TreasureRoadTest, AGuardBattleIsFoughtAndItsAwardShowsBackInTheCity) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", LoginPart("road-first.txt", work / "login.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    const size_t before = FrameLog().size();
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script",
                 Source("tests/road/road-guard.txt").string()},
                "guard.err");
    const int exit = client->Wait(280s);
    const std::string log = ReadFile(work / "guard.err");
    ASSERT_EQ(exit, 0) << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
    std::vector<std::pair<int, std::string>> hunt;
    for (const auto& f : Frames(before))
        if (f.first == 11002 || f.first == 12003 || f.first == 12501) hunt.push_back(f);
    // The second map (instance 0x01000385) used once; the battle's result; then the boss list.
    const std::vector<std::pair<int, std::string>> expected = {
        {11002, "01000385000000000001"}, {12003, "01"}, {12501, "00000000"}};
    EXPECT_EQ(hunt, expected);
    for (const char* fault : {"no treasure window", "message 21003", "message 22500", "message 22501", "read of",
                              "the battle result was refused"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log;
}

} // namespace
