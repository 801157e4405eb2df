// The main screen's hero, pet and online-gift marks as the programs play them, read from the
// widget tree the client dumps in the city:
// - the server's bag at the world's entry holds fifty fragments of a hero the role does not own,
//   enough to recruit him, and the fragments the owned pet needs for its next star: the hero
//   button, the pet button and the training group show their dots; the road's own bag leaves
//   them dark;
// - the road's welfare state has an online step running: waiting for it, the icon counts down;
//   with the wait over the icon is marked for the claim.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

constexpr const char* MainPath = "UI Root/Camera/MainPanel/";
constexpr const char* Dots[] = {"RootBottomRight/Grid/yingxiong/Red",
                                "RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/huanshou/Red",
                                "RootBottomRight/Grid/peiyang/peiyang/Red"};
constexpr const char* Icon = "RootTopLeft/Grid2/zaixianlibao";

class CityDotsRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        json& replies = scenario["game"]["replies"];
        if (withFragments) {
            // The road's two items, then 50 fragments of hero 10002 (Purple: 50 recruit him) and
            // 40 of the pet's fragment (its star 2 asks 40).
            json fields = json::array({Field("short", 4)});
            for (auto [fid, rid, count] : {std::tuple{900, 222025, 1}, std::tuple{16778117, 222026, 1},
                                           std::tuple{901, 200102, 50}, std::tuple{902, 200201, 40}}) {
                fields.push_back(Field("int", fid));
                fields.push_back(Field("int", rid));
                fields.push_back(Field("short", count));
            }
            replies["11000"] = json::array({json{{"id", 21000}, {"fields", fields}}});
        }
        // The online step's wait, in seconds, is the last of the road's online state.
        if (onlineWaitMs >= 0) scenario["shop"]["welfare"]["online"][2] = onlineWaitMs / 1000;
    }

    // Logs in, runs steps in the city and returns the client's log.
    std::string RunInCity(const std::string& name, const std::vector<std::string>& citySteps) {
        {
            std::ofstream out(work / (name + ".txt"));
            for (const std::string& s : LoginSteps("road-first.txt")) out << s << "\n";
            out << "wait-window MainPanel\n";
            for (const std::string& s : citySteps) out << s << "\n";
        }
        StartClient({"--frames", "5400", "--until", "Main", "--script", (work / (name + ".txt")).string()}, name + ".err");
        const int exit = client->Wait(120s);
        const std::string log = ReadFile(work / (name + ".err"));
        EXPECT_EQ(exit, 0) << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
        for (const char* fault : {"message 21000", "message 26000", "message 26001"})
            EXPECT_EQ(log.find(fault), std::string::npos) << fault;
        return log;
    }
    // The active flag ("1" or "0") and the last field (a label's text) of a main-screen widget.
    static std::pair<std::string, std::string> Widget(const std::string& dump, const std::string& path) {
        const std::string line = LineOf(dump, MainPath + path);
        EXPECT_NE(line, "") << path;
        const size_t tab = line.find('\t');
        return {tab == std::string::npos ? "" : line.substr(tab + 1, 1), line.substr(line.rfind('\t') + 1)};
    }

    bool withFragments = false;
    int onlineWaitMs = -1; // -1: the road's
};

class FragmentsRoadTest : public CityDotsRoadTest {
protected:
    void SetUp() override {
        withFragments = true;
        CityDotsRoadTest::SetUp();
    }
};

TEST_F(FragmentsRoadTest, FragmentsInTheBagLightTheHeroAndPetDots) {
    const fs::path tree = work / "fragments-tree.txt";
    RunInCity("fragments", {"frames 30", "dump-tree " + tree.string()});
    const std::string dump = ReadFile(tree);
    for (const char* dot : Dots) EXPECT_EQ(Widget(dump, dot).first, "1") << dot;
}

// With the road's own bag and its 60 seconds to the online step. The bag holds the fragments and
// material of the role's hero's next star, which marks the hero button, and the fragments of the
// owned pet's next star and of the pet not owned yet, which mark the pet dots.
TEST_F(CityDotsRoadTest, TheRoadsOwnBagMarksTheHeroAndPetDotsAndTheOnlineIconCountsDown) {
    const fs::path tree = work / "plain-tree.txt";
    RunInCity("plain", {"frames 120", "dump-tree " + tree.string()});
    const std::string dump = ReadFile(tree);
    for (const char* dot : Dots) EXPECT_EQ(Widget(dump, dot).first, "1") << dot;
    EXPECT_EQ(Widget(dump, Icon).first, "1") << "a step is running";
    EXPECT_EQ(Widget(dump, std::string(Icon) + "/Red").first, "0") << "the wait is not over";
    const std::string time = Widget(dump, std::string(Icon) + "/Back/Time").second;
    EXPECT_EQ(time.rfind("00:00:", 0), 0u) << time;
}

class OnlineGiftDueRoadTest : public CityDotsRoadTest {
protected:
    void SetUp() override {
        onlineWaitMs = 0;
        CityDotsRoadTest::SetUp();
    }
};

TEST_F(OnlineGiftDueRoadTest, WithTheWaitOverTheIconIsMarked) {
    const fs::path due = work / "due-tree.txt";
    RunInCity("due", {"frames 120", "dump-tree " + due.string()});
    const std::string dump = ReadFile(due);
    EXPECT_EQ(Widget(dump, Icon).first, "1");
    EXPECT_EQ(Widget(dump, std::string(Icon) + "/Red").first, "1") << "the gift can be claimed";
    EXPECT_EQ(Widget(dump, std::string(Icon) + "/Back/Time").first, "1");
}

} // namespace
