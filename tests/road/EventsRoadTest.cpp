// The operating-event windows and the seven-day event as the programs play them, on the shipped
// scenario: the events script signs into the veteran account, whose role the server pushes
// limited-time events of the four layouts, a first recharge, three days of multi-day events, the
// event day and the new tags at the world's entry. The script opens the four windows from their
// main-screen buttons and claims one entry in each; what the game server received is read from its
// frame log, each window from a tree dump.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class EventsRoadTest : public ProgramRoadTest {
protected:
    fs::path Script(const std::vector<std::pair<std::string, fs::path>>& dumps) { return ScriptDumpingAfter("road-events.txt", dumps); }
};

TEST_F(EventsRoadTest, EachEventWindowClaimsOneEntryFromTheMainScreen) {
    const fs::path limited = work / "limited.txt", rank = work / "rank.txt", first = work / "first.txt", days = work / "days.txt", later = work / "later.txt",
                   seven = work / "seven.txt";
    const fs::path script = Script({{"wait-window LimitTimeReward/Scroll/GridThree/0", limited},
                                    {"wait-window LimitTimeReward/Content/Rank/PartOne/0", rank},
                                    {"wait-window FirstPayPanel/Grid/0", first},
                                    {"wait-window SomeDayPanel/Scroll/GridThree/0", days},
                                    {"click SomeDayPanel/Days/3", later},
                                    {"wait-window SevenPanel/FunctionS/B/Get", seven}});
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", script.string()}, "events.err");
    ASSERT_EQ(client->Wait(240s), 0) << ReadFile(work / "events.err");

    // Three packs of discount 5, entry 1; the first recharge's entry; the first day's entry; the
    // seven-day offer of day 1; the new-tagged first tab reported once, until the server cleared it.
    EXPECT_EQ(Asked(29003), std::vector<std::string>{"000000050000000100000003"});
    EXPECT_EQ(Asked(29000), (std::vector<std::string>{"0000000600000001", "0000001400000001"}));
    EXPECT_EQ(Asked(16021), std::vector<std::string>{"0100"});
    EXPECT_EQ(Asked(29002), std::vector<std::string>{"0000000c"});
    EXPECT_EQ(Asked(29001), std::vector<std::string>{"0000000e00000000"}) << "the ranking of event 14";

    // The shipped language is the traditional Chinese of the sample tables.
    const std::string l = ReadFile(limited), f = ReadFile(first), d = ReadFile(days), d3 = ReadFile(later), s = ReadFile(seven);
    for (const char* text : {"LimitTimeReward/FuncBtns/12/Label\t1\tLabel\tFestival", "LimitTimeReward/FuncBtns/9/Label\t1\tLabel\tSwap",
                             "LimitTimeReward/Title\t1\tLabel\tDiscount packs", "LimitTimeReward/Scroll/GridThree/0/Num\t1\tLabel\t剩餘 5/5"})
        EXPECT_NE(l.find(text), std::string::npos) << text << "\n" << l.substr(0, 4000);
    EXPECT_NE(f.find("FirstPayPanel/Grid/1\t1\t"), std::string::npos) << f.substr(0, 4000);
    const std::string r = ReadFile(rank);
    EXPECT_NE(r.find("LimitTimeReward/Content/Rank/PartOne/0/name\t1\tLabel\tAnn"), std::string::npos) << r.substr(0, 4000);
    EXPECT_NE(r.find("LimitTimeReward/Content/Rank/PartOne/Place2/name\t1\tLabel\t虛位以待"), std::string::npos);
    for (const char* text : {"SomeDayPanel/Days/1\t1\t", "SomeDayPanel/Days/3\t1\t", "SomeDayPanel/Scroll/GridThree/0/Num\t1\tLabel\t剩餘 2/2"})
        EXPECT_NE(d.find(text), std::string::npos) << text << "\n" << d.substr(0, 4000);
    EXPECT_NE(d.find("SomeDayPanel/Scroll/GridThree/0/ButtonGet\t1\t"), std::string::npos) << "the current day claims\n" << d;
    EXPECT_NE(d3.find("SomeDayPanel/Scroll/GridOne/0/Title\t1\tLabel\tWin a battle"), std::string::npos) << d3.substr(0, 4000);
    EXPECT_EQ(d3.find("SomeDayPanel/Scroll/GridOne/0/ButtonGet\t1\t"), std::string::npos) << "a later day is not claimed";
    EXPECT_NE(s.find("SevenPanel/FunctionS/B/last\t1\tLabel\t1/1"), std::string::npos) << s.substr(0, 4000);

    const std::string log = ReadFile(work / "events.err");
    for (const char* gone : {"not built: LimitTimeReward", "not built: FirstPayPanel", "not built: SomeDayPanel", "not built: SevenPanel",
                             "活动数据为空", "message 29000", "read of"})
        EXPECT_EQ(log.find(gone), std::string::npos) << gone;
}

} // namespace
