// The recharge events as the programs play them: with the role of the first road, the main
// screen's events button opens the window, every tab is looked at, a tier is claimed, the wheel
// draws ten, the slot machine spins once, the group offer is bought and an exchange is made. What
// the game server received is read from its frame log, the tabs from tree dumps.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class RechargeRoadTest : public ProgramRoadTest {
protected:
    fs::path Script(const std::vector<std::pair<std::string, fs::path>>& dumps) { return ScriptDumpingAfter("road-recharge-after-road-first.txt", dumps); }
    static void ExpectLines(const std::string& tree, const std::vector<std::string>& lines) {
        for (const std::string& l : lines) EXPECT_NE(tree.find(l), std::string::npos) << l << "\n" << tree;
    }
};

TEST_F(RechargeRoadTest, EveryTabIsVisitedAndItsClaimsDrawsAndPurchasesReachTheServer) {
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(180s), 0) << client->Errors();
    const fs::path daily = work / "tab-2.txt", wheel = work / "tab-5.txt", streak = work / "tab-13.txt", slot = work / "tab-14.txt";
    const fs::path script = Script({{"wait-window PayPanel/functionRoot/2/Panel/Grid/2", daily},
                                    {"wait-window PayPanel/functionRoot/5/Pool/0", wheel},
                                    {"wait-window PayPanel/functionRoot/13/Panel2/Grid/4", streak},
                                    {"wait-window PayPanel/functionRoot/14/Play", slot}});
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", script.string()}, "recharge.err");
    ASSERT_EQ(client->Wait(240s), 0) << ReadFile(work / "recharge.err");

    // The cumulative recharge's tier 0 of event 3001, the slot's first spin of event 14001 and the
    // first exchange row of event 9002; ten draws; one group purchase.
    EXPECT_EQ(Asked(17300), (std::vector<std::string>{"00000bb900", "000036b100", "0000232a00"}));
    EXPECT_EQ(Asked(17210), std::vector<std::string>{"02"});
    EXPECT_EQ(Asked(17211), std::vector<std::string>{""});
    EXPECT_GE(Asked(17212).size(), 2u) << "the group tab asks its state as it is drawn, and again after the purchase";
    EXPECT_GE(Asked(18110).size(), 1u);
    EXPECT_GE(Asked(17400).size(), 9u) << "every tab looked at asks its event's progress";

    // The shipped language is the traditional Chinese of the sample tables.
    ExpectLines(ReadFile(daily), {"functionRoot/2/Panel/Grid/0/title\t1\tLabel\t單筆充值60", "functionRoot/2/Panel/Grid/0/GetLabel\t1\tLabel\t已領取0/1",
                                  "functionRoot/2/Panel/Grid/0/Get1\t1", "functionRoot/2/Panel/Grid/1/Get2\t1"});
    ExpectLines(ReadFile(wheel), {"functionRoot/5/Label\t1\tLabel\t240000", "functionRoot/5/Pool/0/Label\t1\tLabel\t12",
                                  "functionRoot/5/Item/Num\t1\tLabel\t10"});
    ExpectLines(ReadFile(streak), {"functionRoot/13/Panel2/Grid/0/Get\t1", "functionRoot/13/Panel2/Grid/1/Get1\t1",
                                   "functionRoot/13/Panel1/Grid/0/Label\t1\tLabel\t充值2天", "functionRoot/13/Panel1/Grid/0/Get\t1"});
    ExpectLines(ReadFile(slot), {"functionRoot/14/About1\t1\tLabel\t活動期間充值：120", "functionRoot/14/Panel2/About4\t1\tLabel\tAnn獲得2000"});

    const std::string log = ReadFile(work / "recharge.err");
    for (const char* gone : {"not built: PayPanel", "read of", "recharge table lacks", "values for more tiers", "its tab does not open"})
        EXPECT_EQ(log.find(gone), std::string::npos) << gone;
}

} // namespace
