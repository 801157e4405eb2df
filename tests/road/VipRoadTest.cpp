// The VIP window and the mall as the programs play them: with the role of the first road, the VIP
// button opens the recharge page, a product is bought through the account SDK and the payment
// server completes it, so the game server confirms it with the goods and the new VIP data; the VIP
// page's arrows and a level gift, the mall's purchase of two and its limited page follow. What the
// game server received is read from its frame log, each window from a tree dump.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class VipRoadTest : public ProgramRoadTest {
protected:
    fs::path Script(const std::vector<std::pair<std::string, fs::path>>& dumps) { return ScriptDumpingAfter("road-vip-after-road-first.txt", dumps); }
};

TEST_F(VipRoadTest, ARechargeALevelGiftAndAMallPurchaseReachTheServer) {
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(180s), 0) << client->Errors();
    const fs::path vipTree = work / "vip-page.txt", payTree = work / "pay-page.txt", mallTree = work / "mall.txt";
    const fs::path script = Script({{"wait-window VIPPanel/Pay/Grid/0", payTree},
                                    {"click VIPPanel/Vip/ReduceVip", vipTree},
                                    {"wait-window MallPanel/Root/1/Grid/501", mallTree}});
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", script.string()}, "vip.err");
    ASSERT_EQ(client->Wait(240s), 0) << ReadFile(work / "vip.err");

    // The level gift of the level the purchase reached (60 experience: VIP 2), two of hot good
    // 501, and the limited page.
    EXPECT_EQ(Asked(17201), std::vector<std::string>{"02"});
    EXPECT_EQ(Asked(18202), std::vector<std::string>{"000001f500000002"});
    EXPECT_EQ(Asked(18201), std::vector<std::string>{""});
    EXPECT_GE(Asked(17200).size(), 2u) << "the purchase asks the VIP data again";

    const std::string pay = ReadFile(payTree), vip = ReadFile(vipTree), mall = ReadFile(mallTree);
    // The shipped language is the traditional Chinese of the sample tables.
    for (const char* text : {"Pay/Grid/0/Name\t1\tLabel\t鑽石", "Pay/Grid/0/Cost\t1\tLabel\tUS$ 0.99", "Pay/Grid/1/Name\t1\tLabel\t月卡",
                             "Pay/Grid/2/Name\t1\tLabel\t至尊卡"})
        EXPECT_NE(pay.find(text), std::string::npos) << text << "\n" << pay;
    for (const char* text : {"Vip/Left/Title\t1\tLabel\tVIP2 禮包", "Vip/Right/Title\t1\tLabel\tVIP2 特權",
                             "Vip/AddVip/Label\t1\tLabel\tVIP3\\n特權", "Vip/Right/Sell/Money\t1\tLabel\tWas 600"})
        EXPECT_NE(vip.find(text), std::string::npos) << text << "\n" << vip;
    EXPECT_NE(mall.find("MallPanel/Root/1/Grid/501/Money\t1\tLabel\t20"), std::string::npos) << mall;
    EXPECT_NE(mall.find("MallPanel/Root/1/Grid/502/CountLimitLabel\t"), std::string::npos) << mall;
    EXPECT_EQ(mall.find("MallPanel/Root/1/Grid/503"), std::string::npos) << "the good that is not hot has no cell\n" << mall;

    const std::string log = ReadFile(work / "vip.err");
    for (const char* gone : {"not built: VIPPanel", "not built: PayPanel", "not built: MallPanel", "no VIP window", "read of"})
        EXPECT_EQ(log.find(gone), std::string::npos) << gone;
    EXPECT_NE(log.find("OnQvPayReqCallBack"), std::string::npos) << "the order reached the account SDK server";
}

} // namespace
