// The chapter auto fight as the programs run it: a role that has won the second stage of the first
// chapter starts the auto fight from the campaign map, and the client enters, fights and reports
// the chapter's stages one after another, then pages on to the next chapter; back on the map the
// first chapter's bronze chest is claimed (refused once) and the next chapter unlocked, with the
// sandbox answering every request.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

json Byte(int v) { return json{{"byte", v}}; }

// The VIP data reply: the VIP level and the first recharge's state, nothing else held.
json VipData(int vip, int firstPay) {
    return json::array({json{{"id", 27200},
                             {"fields", json::array({Byte(vip), json{{"int", 0}}, Byte(0), Byte(0), Byte(firstPay), Byte(0), Byte(0),
                                                     json{{"short", 0}}, Byte(0), Byte(0)})}}});
}

class ChapterRoadTest : public ProgramRoadTest {
protected:
    // The campaign state at entering the world: in chapter one the second stage won at the first
    // difficulty, the first never fought; chapter two still locked, its first stage (1003) won, so
    // its field can be built once the chapter opens.
    void EditScenario(json& scenario) override {
        json fields = CampaignFields({{{0, 1}, 1}, {{2, 0}, 1}});
        scenario["game"]["replies"]["12000"] = json::array({json{{"id", 22000}, {"fields", fields}}});
        scenario["game"]["replies"]["17200"] = VipData(2, 0); // the first VIP level with the auto fight
        // The first chest claim is refused, the next granted.
        json refused = json{{"id", 20000}, {"fields", json::array({json{{"short", -20001}}, json{{"short", 22001}}})}};
        json granted = json{{"id", 22001}, {"fields", json::array({Byte(1), Byte(1), json{{"int", 200}}, Byte(0), Byte(0)})}};
        scenario["game"]["turns"]["12001"] = json::array({json::array({refused}), json::array({granted})});
        // Field 2 built to level 1, 30 of its output already stored.
        scenario["game"]["replies"]["12032"] = json::array({json{
            {"id", 22030}, {"fields", json::array({Byte(1), json{{"int", 2}}, Byte(1), Byte(1), json{{"int", 30}}, json{{"int", 0}}})}}});
    }
};

TEST_F(ChapterRoadTest, TheAutoFightPlaysTheChaptersStagesInTurnThenAChestAndTheUnlock) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    const size_t before = Frames().size();
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Source("tests/road/road-chapter.txt").string()},
                "chapter.err");
    ASSERT_EQ(client->Wait(280s), 0) << ReadFile(work / "chapter.err");
    std::vector<std::pair<int, std::string>> frames = Frames();
    frames.erase(frames.begin(), frames.begin() + static_cast<long>(before));
    std::vector<std::string> fights, results, chests, unlocks;
    std::vector<std::pair<int, std::string>> fields;
    for (const auto& [id, body] : frames) {
        if (id == 12002) fights.push_back(body.substr(0, 8));
        if (id == 12003) results.push_back(body);
        if (id == 12001) chests.push_back(body);
        if (id == 12007) unlocks.push_back(body);
        if (id == 12030 || id == 12031 || id == 12032) fields.emplace_back(id, body);
    }
    EXPECT_EQ(fields, (std::vector<std::pair<int, std::string>>{{12030, "00000000"}, {12030, "00000002"}, {12032, "00000002"}, {12031, "00000002"}}))
        << "every field's state at entering the world; then field 2's state, its building, its collection";
    EXPECT_EQ(chests, (std::vector<std::string>{"0000000101", "0000000101"})) << "chapter 1's bronze chest, refused and asked again";
    EXPECT_EQ(unlocks, (std::vector<std::string>{"00000001"})) << "the chapter before the one unlocked";
    EXPECT_EQ(fights, (std::vector<std::string>{"000003e9", "000003ea"})) << "stage 1001, then 1002";
    ASSERT_EQ(results.size(), 2u) << "each fight reported its result";
    EXPECT_EQ(results[0], "01") << "the first stage won, so the auto fight went on";
    EXPECT_EQ(results[1], "01") << "the chapter's last stage won, so the auto fight paged on to the next chapter";
    const std::string log = ReadFile(work / "chapter.err");
    for (const char* fault : {"opened before it was made", "handlers of message", "read of", "not built: GameUIChoosePass"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

// The first recharge made and its reward not claimed: the city offers the reward box, whose claim
// asks for award 10 and shows what the reply brings.
class FirstRechargeRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override { scenario["game"]["replies"]["17200"] = VipData(0, 1); }
};

TEST_F(FirstRechargeRoadTest, TheCityOffersTheUnclaimedRewardAndClaimsIt) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", LoginPart("road-first.txt", work / "login.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    StartClient({"--unpaced", "--frames", "20000", "--until", "Main", "--script", Source("tests/road/road-firstpay.txt").string(),
                 "--dump-tree", (work / "end.txt").string()},
                "firstpay.err");
    ASSERT_EQ(client->Wait(120s), 0) << ReadFile(work / "firstpay.err");
    std::vector<std::string> claims;
    for (const auto& [id, hex] : FrameLog())
        if (id == 16001) claims.push_back(hex.substr(16));
    EXPECT_EQ(claims, (std::vector<std::string>{"0a"})) << "award 10, claimed once";
    EXPECT_NE(ReadFile(work / "end.txt").find("UI Root/Camera/FirstPanel\t0\t"), std::string::npos) << "the box closed";
    const std::string log = ReadFile(work / "firstpay.err");
    for (const char* fault : {"handlers of message", "read of", "VIP data"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

} // namespace
