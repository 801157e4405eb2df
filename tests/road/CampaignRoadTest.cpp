// The campaign and the pushed data at entering the world, as the programs run them: the client
// asks for the campaign state and the field states once, reads the road's replies and the seat,
// time and hall pushes that follow them, and the new role's city start hands its guide to the
// overlay.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class CampaignRoadTest : public ProgramRoadTest {};

TEST_F(CampaignRoadTest, EnteringTheWorldAsksForTheCampaignAndReadsTheReplies) {
    // The login part, then until the city start's guide shows.
    LoginPart("road-first.txt", work / "login.txt");
    std::ofstream(work / "login.txt", std::ios::app) << "wait-window GuidePanel\n";
    StartClient({"--frames", "5400", "--until", "Main", "--script", (work / "login.txt").string()}, "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    std::vector<std::pair<int, std::string>> campaign;
    std::vector<std::string> guideSteps;
    bool entered = false;
    for (const auto& [id, body] : Frames()) {
        entered = entered || id == 10002;
        if (id == 10013) guideSteps.push_back(body);
        if (id == 12000 || id == 12030) {
            EXPECT_TRUE(entered) << id << " before entering the world";
            campaign.emplace_back(id, body);
        }
    }
    EXPECT_EQ(campaign, (std::vector<std::pair<int, std::string>>{{12000, ""}, {12030, "00000000"}}));
    const std::string log = client->Log();
    for (const char* fault : {"message 22000", "message 22030", "message 29010", "message 29013", "message 28631",
                              "未找到矿场ID", "campaign state", "read of", "window GuidePanel is not built"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
    EXPECT_NE(log.find("openDay = 1"), std::string::npos) << "the time sync was read";
    EXPECT_NE(log.find("cnt = 1"), std::string::npos) << "the hall of fame (its leader) was read";
    EXPECT_EQ(guideSteps, std::vector<std::string>{"000003ea0000000100000000"}) << "the city start's guide";
}

// The campaign from the city as a player goes: the main screen's button opens the map, the first
// stage's cell its popup, Fight the formation window and the real battle; back in the city the won
// stage is swept once and the windows close.
TEST_F(CampaignRoadTest, TheMapOpensAStageFightsItAndSweepsItOnceWon) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    const size_t before = Frames().size();
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Source("assets/scripts/road-campaign-after-road-first.txt").string()},
                "campaign.err");
    ASSERT_EQ(client->Wait(280s), 0) << ReadFile(work / "campaign.err");
    std::vector<std::pair<int, std::string>> frames = Frames();
    frames.erase(frames.begin(), frames.begin() + static_cast<long>(before));
    auto find = [&](int id, size_t from = 0) {
        for (size_t i = from; i < frames.size(); ++i)
            if (frames[i].first == id) return i;
        return frames.size();
    };
    const size_t fight = find(12002), result = find(12003), sweep = find(12004);
    ASSERT_LT(fight, frames.size()) << "no fight request";
    EXPECT_EQ(frames[fight].second.substr(0, 10), "000003e901") << "stage 1001 at its default, the first difficulty";
    ASSERT_LT(result, frames.size()) << "no result request";
    ASSERT_LT(sweep, frames.size()) << "no sweep request";
    EXPECT_LT(fight, result);
    EXPECT_LT(result, sweep);
    EXPECT_EQ(frames[sweep].second, "000003e90001") << "stage 1001, its highest won index, one sweep";
    const std::string log = ReadFile(work / "campaign.err");
    for (const char* fault : {"opened before it was made", "handlers of message", "read of"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

} // namespace
