// The quests on the road: the real client against devozaz-sandbox fetches the quest list at
// entering the world, reports the quest the end of login finds finished, claims it at once as a
// main-line quest, and asks for the list again when the server pushes a refresh, also on a
// connection made again after the first was lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class QuestRoadTest : public ProgramRoadTest {
protected:
    // Quest 4 of the shipped tables counts the level up to 1: the new role has reached it.
    void EditScenario(json& scenario) override {
        FinishedQuestFour(scenario);
        json& game = scenario["game"];
        game["hostile"] = json::array({json::object({{"at", 13202}, {"steps", json::array({json::object({{"id", 23202}, {"fields", json::array()}})})}})});
    }
    // The frames the game server received, id and body hex, without heartbeats and window reports.
    std::vector<std::pair<int, std::string>> Frames() const {
        std::vector<std::pair<int, std::string>> out;
        for (const json& f : FrameRecords()) {
            int id = f["id"];
            if (id != 101 && id != 10011) out.emplace_back(id, f["hex"].get<std::string>().substr(16));
        }
        return out;
    }
};

TEST_F(QuestRoadTest, TheListIsFetchedAtEntryAndAFinishedMainQuestIsReportedAndClaimed) {
    // Over loopback the report, the claim and the refresh are answered while the opening battle
    // loads: the claimed quest's award comes up over the battle, above its story talk, and is
    // closed before the talk is read through. The login part of the first road, up to the city.
    std::ifstream road(Source("assets/scripts/road-first.txt"));
    std::ofstream script(work / "quest.txt");
    for (std::string line; std::getline(road, line);) {
        if (line == "click BattleTalkPanel")
            script << "wait-window MessageJump/AwardBox\nframes 40\nclick MessageJump/Back\nwait-closed MessageJump/AwardBox\n";
        script << line << "\n";
        if (line == "wait-state Main") break;
    }
    script.close();
    StartClient({"--frames", "5400", "--until", "Main", "--script", (work / "quest.txt").string()}, "client.err");
    ASSERT_EQ(client->Wait(120s), 0) << client->Errors() << " (the award was not shown)";
    std::vector<std::pair<int, std::string>> quests;
    for (const auto& f : Frames())
        if (f.first >= 13200 && f.first <= 13202) quests.push_back(f);
    const std::vector<std::pair<int, std::string>> expected{
        {13200, ""}, {13201, "00000004"}, {13202, "00000004"}, {13200, ""}};
    ASSERT_GE(quests.size(), expected.size());
    EXPECT_EQ(std::vector(quests.begin(), quests.begin() + 4), expected);
    // Later lists come from the city's own refresh pushes.
    for (size_t i = expected.size(); i < quests.size(); ++i) EXPECT_EQ(quests[i], (std::pair<int, std::string>{13200, ""}));
    const std::string log = ReadFile(work / "client.err"); // the whole log: the line is not among the last
    EXPECT_EQ(log.find("not built: SevenPanel"), std::string::npos) << "the seven-day window is built";
}

// The game server closes the first connection in the city; on the second it pushes the refresh
// right after the login's reply, before the world is entered again.
class QuestPushAfterReconnectRoadTest : public ProgramRoadTest {
protected:
    static constexpr int ClosedAt = 17401; // the main screen's advert pictures, once it opens
    static constexpr int LoginAt = 10001;  // the first request of a connection

    void EditScenario(json& scenario) override {
        json close = json::object({{"at", ClosedAt}, {"connection", 1},
                                   {"steps", json::array({json{{"delayMs", 500}}, json{{"close", true}}})}});
        json push = json::object({{"at", LoginAt}, {"connection", 2},
                                  {"steps", json::array({json::object({{"id", 23202}, {"fields", json::array()}})})}});
        scenario["game"]["hostile"] = json::array({close, push});
    }
    // Request ids in the order they reached the server on one connection, without heartbeats.
    std::vector<int> Requests(int connection) const {
        std::vector<int> out;
        for (const json& f : FrameRecords())
            if (f["connection"] == connection && f["id"] != 101) out.push_back(f["id"].get<int>());
        return out;
    }
};

TEST_F(QuestPushAfterReconnectRoadTest, TheRefreshPushedOnTheNewConnectionAsksForTheList) {
    LoginPart("road-first.txt", work / "script.txt");
    std::ofstream script(work / "script.txt", std::ios::app);
    script << "wait-window MessageBox/0/ButtonOK\nclick MessageBox/0/ButtonOK\nframes 120\nwait-state Main\n";
    script.close();
    StartClient({"--frames", "3000", "--unpaced", "--script", (work / "script.txt").string()}, "client.err");
    ASSERT_EQ(client->Wait(180s), 0) << client->Errors();

    const std::vector<int> first = Requests(1), second = Requests(2);
    const auto inCity = std::find(first.begin(), first.end(), ClosedAt);
    EXPECT_EQ(std::count(first.begin(), inCity, 13200), 1) << "the fetch at entering the world";
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0], LoginAt);
    // The push comes before the login's next reply, so its fetches (the quest data's and the main
    // screen's) go out before the world entry (which begins with 11000) asks for the list itself.
    EXPECT_EQ(std::count(second.begin(), second.end(), 13200), 3) << "the push's fetches and the entry's";
    const auto entry = std::find(second.begin(), second.end(), 11000);
    ASSERT_NE(entry, second.end());
    EXPECT_NE(std::find(second.begin(), entry, 13200), entry) << "the push's fetch";
    EXPECT_NE(std::find(entry, second.end(), 13200), second.end()) << "the entry's fetch";
    EXPECT_NE(std::find(second.begin(), second.end(), 18600), second.end()) << "back in the city";
}

} // namespace

namespace {

using namespace roadtest;

// The first city of a new role: the first road's guide steps, played with real clicks on the
// guided controls, log each step to the server, and the quest list's button the guide lifts opens
// the quest list with the quests the role starts with; the rest of the road goes on after it.
class GuideRoadTest : public ProgramRoadTest {};

TEST_F(GuideRoadTest, TheFirstCityFollowsItsGuideIntoTheQuestList) {
    // The whole first road, with the widget tree written while the main tab of the list shows.
    std::ifstream road(Source("assets/scripts/road-first.txt"));
    std::ofstream script(work / "road.txt");
    bool onMainTab = false;
    for (std::string line; std::getline(road, line);) {
        script << line << "\n";
        if (line == "click QuestPanel/Tabs/Tab0") onMainTab = true;
        if (onMainTab && line.starts_with("frames")) {
            script << "dump-tree " << (work / "quests.txt").string() << "\n";
            onMainTab = false;
        }
    }
    script.close();
    StartClient({"--frames", "5400", "--until", "Main", "--script", (work / "road.txt").string()}, "client.err");
    ASSERT_EQ(client->Wait(120s), 0) << client->Errors();

    // The step logs' bodies, and the quest list's opening report among them.
    const std::string questPanel = "000a517565737450616e656c"; // "QuestPanel"
    std::vector<std::string> steps;
    for (const auto& [id, hex] : FrameLog()) {
        if (id == 10013) steps.push_back(hex.substr(16));
        if (id == 10011 && hex.substr(16) == questPanel) steps.push_back("quest list");
    }
    // Guide 1002: the welcome, the lifted button (the click opens the list), the end after it.
    EXPECT_EQ(steps, (std::vector<std::string>{"000003ea0000000100000000", "000003ea0000000200000000", "quest list",
                                               "000003ea0000000300000001"}));
    std::ifstream in(work / "quests.txt");
    std::stringstream tree;
    tree << in.rdbuf();
    const std::string t = tree.str();
    // The role starts with main quest 1 and daily quests 3 and 6, none a side quest: on the main
    // tab the last of them met stands alone as the current one, with its go-to control.
    EXPECT_NE(t.find("UI Root/Camera/QuestPanel/Scroll/Grid/0/RootNormal/Name\t1\tLabel\t競技練習"), std::string::npos);
    EXPECT_NE(t.find("UI Root/Camera/QuestPanel/Scroll/Grid/0/RootNormal/SliderValue\t1\tLabel\t0/2"), std::string::npos);
    EXPECT_NE(t.find("UI Root/Camera/QuestPanel/Scroll/Grid/1\t0"), std::string::npos) << "one row shown";
    EXPECT_NE(t.find("UI Root/Camera/QuestPanel/Scroll/Grid/0/ButtonToDo\t1"), std::string::npos);
    EXPECT_NE(t.find("UI Root/Camera/QuestPanel/Tabs/Tab1/Red\t0"), std::string::npos) << "nothing to claim yet";
    EXPECT_EQ(t.find("UI Root/Camera/GuidePanel\t1"), std::string::npos) << "the guide ended";
}

// The liveness window from the city on the road: the stored level-1 role's guide shows, the main
// screen's activity button opens the window beside it (the guide stays on its first step), its
// tabs are looked at and it is closed.
class LivenessRoadTest : public ProgramRoadTest {};

TEST_F(LivenessRoadTest, TheActivityButtonOpensTheWindowBesideTheCityGuide) {
    // The first road whole, which these scripts continue (its role, its pictures turned off today).
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(180s), 0) << client->Errors();
    const size_t before = FrameLog().size();
    std::ifstream road(Source("assets/scripts/road-liveness-after-road-first.txt"));
    std::ofstream script(work / "liveness.txt");
    for (std::string line; std::getline(road, line);) {
        script << line << "\n";
        if (line == "wait-window EveryEventPanel") script << "frames 20\ndump-tree " << (work / "tree.txt").string() << "\n";
    }
    script.close();
    StartClient({"--frames", "7200", "--until", "Main", "--script", (work / "liveness.txt").string()}, "liveness.err");
    ASSERT_EQ(client->Wait(120s), 0) << ReadFile(work / "liveness.err");
    const std::string window = "000f45766572794576656e7450616e656c"; // "EveryEventPanel"
    std::vector<std::string> steps;
    size_t n = 0;
    for (const auto& [id, hex] : FrameLog()) {
        if (n++ < before) continue;
        if (id == 10013) steps.push_back(hex.substr(16));
        if (id == 10011 && hex.substr(16) == window) steps.push_back("liveness");
    }
    // The guide's first step shown, then the window beside it: the guide goes on, never ended.
    EXPECT_EQ(steps, (std::vector<std::string>{"000003ea0000000100000000", "liveness"}));
    const std::string t = ReadFile(work / "tree.txt");
    for (const char* shown : {"UI Root/Camera/EveryEventPanel\t1", "UI Root/Camera/EveryEventPanel/Bar/Value\t1\tLabel\t",
                              "UI Root/Camera/EveryEventPanel/Tab0\t1"})
        EXPECT_NE(t.find(shown), std::string::npos) << shown;
    EXPECT_NE(t.find("UI Root/Camera/GuidePanel\t1"), std::string::npos) << "the guide stays over the city";
    const std::string log = ReadFile(work / "liveness.err");
    for (const char* fault : {"covered by", "handlers of message", "read of", "NullReference"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

// The quest list's go-to on the road: a closed destination floats its tip over the list and
// keeps it open, a quest without a destination only closes it.
class QuestGoToRoadTest : public ProgramRoadTest {};

TEST_F(QuestGoToRoadTest, AClosedArenaFloatsItsTipOverTheListAndAQuestWithoutDestinationClosesIt) {
    // The first road whole, which these scripts continue (its role, its pictures turned off today).
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(180s), 0) << client->Errors();
    std::ifstream road(Source("assets/scripts/road-questgo-after-road-first.txt"));
    std::ofstream script(work / "questgo.txt");
    for (std::string line; std::getline(road, line);) {
        script << line << "\n";
        if (line == "wait-window MessageJump/HeadInfo/Text") script << "dump-tree " << (work / "tip.txt").string() << "\n";
    }
    script.close();
    StartClient({"--frames", "7200", "--until", "Main", "--script", (work / "questgo.txt").string()}, "questgo.err");
    ASSERT_EQ(client->Wait(120s), 0) << ReadFile(work / "questgo.err");
    const std::string t = ReadFile(work / "tip.txt");
    for (const char* shown : {"UI Root/Camera/MessageJump/HeadInfo/Text\t1\tLabel\t此功能尚未開放，請先提升等級。",
                              "UI Root/Camera/QuestPanel\t1", "UI Root/Camera/QuestPanel/Scroll/Grid/0/RootNormal/Name\t1\tLabel\t競技練習"})
        EXPECT_NE(t.find(shown), std::string::npos) << shown;
    const std::string log = ReadFile(work / "questgo.err");
    for (const char* fault : {"covered by", "handlers of message", "read of", "NullReference"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

} // namespace
