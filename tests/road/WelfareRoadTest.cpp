// The welfare window as the programs play it: a fresh role enters the world, the main screen's
// welfare button opens the window, today's sign-in, the login day's gift and the meal are claimed,
// a wish is made, the growth fund is bought and its first level claimed, the winnings are
// collected, the month card's reward is claimed, and the online gift is claimed from the main
// screen's icon once its wait is over. What the game server received is read from its frame log,
// the pages from tree dumps.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class WelfareRoadTest : public ProgramRoadTest {
protected:
    fs::path Script(const std::vector<std::pair<std::string, fs::path>>& dumps) { return ScriptDumpingAfter("road-welfare.txt", dumps); }
    static void ExpectLines(const std::string& tree, const std::vector<std::string>& lines) {
        for (const std::string& l : lines) EXPECT_NE(tree.find(l), std::string::npos) << l;
    }
};

TEST_F(WelfareRoadTest, EveryTabIsVisitedAndEveryClaimReachesTheServer) {
    const fs::path daily = work / "tab-0.txt", fund = work / "tab-3.txt", cards = work / "tab-4.txt", wish = work / "tab-5.txt";
    const fs::path script = Script({{"wait-window ActivityPanel/Table/0/Panel/Grid/0", daily},
                                    {"wait-window ActivityPanel/Table/3/Panel/Grid/1/Get1", fund},
                                    {"wait-window ActivityPanel/Table/4/Mouth/0", cards},
                                    {"wait-window ActivityPanel/Table/5/WishPool/0", wish}});
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", script.string()}, "welfare.err");
    const int exit = client->Wait(240s);
    const std::string log = ReadFile(work / "welfare.err");
    ASSERT_EQ(exit, 0) << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);

    // The sign-in, the login day, the meal, then the online gift; the fund's level 1; the month
    // card; the pool's first slot; one collection.
    EXPECT_EQ(Asked(16001), (std::vector<std::string>{"01", "03", "04", "02"}));
    EXPECT_EQ(Asked(16011), std::vector<std::string>{""});
    EXPECT_EQ(Asked(16012), std::vector<std::string>{"0001"});
    EXPECT_EQ(Asked(17220), std::vector<std::string>{"00"});
    EXPECT_EQ(Asked(16701), std::vector<std::string>{"00"});
    EXPECT_EQ(Asked(16702), std::vector<std::string>{""});
    EXPECT_GE(Asked(16000).size(), 2u) << "the world's entry and the purchase load the welfare state";

    const std::string root = "UI Root/Camera/ActivityPanel/Table/";
    // The sign-in page as the walk comes back to it: today, day 3, is claimed now.
    ExpectLines(ReadFile(daily), {root + "0\t1", root + "0/Panel/Grid/0/Get\t1", root + "0/Panel/Grid/2/Get\t1", root + "0/Panel/Grid/3/Get\t0",
                                  root + "0/Panel/Grid/4/Vip/Vip\t1\tLabel\tV1", root + "0/Panel/Grid/0/Vip\t0"});
    ExpectLines(ReadFile(fund), {root + "3/Back/num\t1\tLabel\t200", root + "3/Panel/Grid/1/level\t1\tLabel\t1級",
                                 root + "3/Panel/Grid/1/num\t1\tLabel\tx100", root + "3/Panel/Grid/2/Get2\t1"});
    ExpectLines(ReadFile(cards), {root + "4/Mouth/0\t1", root + "4/Mouth/Buy2\t0", root + "4/Year/Buy1\t1",
                                  root + "4/Mouth/Money2\t1\tLabel\t100", root + "4/Year/Money1\t1\tLabel\t300"});
    ExpectLines(ReadFile(wish), {root + "5/value\t1\tLabel\t3/1", root + "5/WishPool/0\t1", root + "5/Get\t0"});

    for (const char* gone : {"not built: ActivityPanel.ButtonOpen", "no welfare window", "read of", "cut short", "is no online reward row"})
        EXPECT_EQ(log.find(gone), std::string::npos) << gone;
}

} // namespace
