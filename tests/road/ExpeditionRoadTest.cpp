// The daily trials and the expedition as the programs run them: from the city the client plays one
// daily trial, after buying a new set of its entries, through its real battle and fights it again
// from its result, then fetches
// the run and a stage's opponent, sends the line-up before the battle, reports the battle's
// outcome and opens the won stage's box.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class ExpeditionRoadTest : public ProgramRoadTest {};

TEST_F(ExpeditionRoadTest, OneExpeditionStageAndOneTrialArePlayedFromTheCity) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    const size_t before = Frames().size();
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script",
                 Source("assets/scripts/road-expedition-after-road-first.txt").string()},
                "expedition.err");
    ASSERT_EQ(client->Wait(280s), 0) << ReadFile(work / "expedition.err");
    std::vector<std::pair<int, std::string>> frames = Frames();
    frames.erase(frames.begin(), frames.begin() + static_cast<long>(before));
    std::vector<int> order;
    for (const auto& [id, body] : frames)
        if (id == 18300 || id == 18301 || id == 18303 || id == 18304 || id == 18302 || id == 12011 || id == 12003 || id == 17001)
            order.push_back(id);
    EXPECT_EQ(order, (std::vector<int>{17001, 12011, 12003, 12011, 12003, 18300, 18301, 18303, 18304, 18302}));
    for (const auto& [id, body] : frames) {
        if (id == 18301) { EXPECT_EQ(body, "00001b59") << "the first stage's opponent"; }
        if (id == 18304) { EXPECT_EQ(body.substr(0, 2), "01") << "the stage was won"; }
        if (id == 12011) { EXPECT_EQ(body.substr(0, 4), "0101") << "kind 1, its first difficulty"; }
        if (id == 18303) { EXPECT_EQ(body.size(), 7u * 8u) << "six slots and the pet"; }
        if (id == 17001) { EXPECT_EQ(body, "01") << "entries of kind 1"; }
    }
    const std::string log = ReadFile(work / "expedition.err");
    for (const char* fault : {"opened before it was made", "handlers of message", "read of", "no expedition window",
                              "no daily trial window", "no defenders"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

} // namespace
