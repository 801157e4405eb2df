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

json Field(const char* type, int value) { return json::object({{type, value}}); }

class QuestRoadTest : public ProgramRoadTest {
protected:
    // Quest 4 of the shipped tables counts the level up to 1: the new role has reached it.
    void EditScenario(json& scenario) override {
        json& game = scenario["game"];
        game["replies"]["13200"] = json::array({json::object(
            {{"id", 23200}, {"fields", json::array({Field("short", 1), Field("int", 4), Field("byte", 0), Field("short", 0)})}})});
        game["turns"]["13201"] = json::array({json::array({json::object(
            {{"id", 23200}, {"fields", json::array({Field("short", 1), Field("int", 4), Field("byte", 1)})}})})});
        game["turns"]["13202"] = json::array({json::array({json::object(
            {{"id", 23201},
             {"fields", json::array({Field("int", 4), Field("byte", 1), Field("byte", 1), Field("int", 1000), Field("byte", 0),
                                     Field("byte", 0)})}})})});
        game["hostile"] = json::array({json::object({{"at", 13202}, {"steps", json::array({json::object({{"id", 23202}, {"fields", json::array()}})})}})});
    }
    // The frames the game server received, id and body hex, without heartbeats and window reports.
    std::vector<std::pair<int, std::string>> Frames() const {
        std::vector<std::pair<int, std::string>> out;
        std::ifstream in(work / "frames.jsonl");
        for (std::string line; std::getline(in, line);) {
            json f = json::parse(line);
            int id = f["id"];
            if (id != 101 && id != 10011) out.emplace_back(id, f["hex"].get<std::string>().substr(16));
        }
        return out;
    }
};

TEST_F(QuestRoadTest, TheListIsFetchedAtEntryAndAFinishedMainQuestIsReportedAndClaimed) {
    // Over loopback the report, the claim and the refresh are answered while the city loads.
    // The login part of the first road, then the claimed quest's award on screen.
    std::ifstream road(Source("assets/scripts/road-first.txt"));
    std::ofstream script(work / "quest.txt");
    for (std::string line; std::getline(road, line);) {
        script << line << "\n";
        if (line == "wait-state Main") break;
    }
    script << "wait-window MessageJump/AwardBox\n";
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
    const std::string log = client->Errors();
    EXPECT_NE(log.find("not built: SevenPanel.RefreshRed"), std::string::npos) << "the red dots follow the drained queue";
}

// The game server closes the first connection in the city; on the second it pushes the refresh
// right after the login's reply, before the world is entered again.
class QuestPushAfterReconnectRoadTest : public ProgramRoadTest {
protected:
    static constexpr int ClosedAt = 18600; // the last request of entering the main city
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
        std::ifstream in(work / "frames.jsonl");
        for (std::string line; std::getline(in, line);) {
            json f = json::parse(line);
            if (f["connection"] == connection && f["id"] != 101) out.push_back(f["id"].get<int>());
        }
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
    EXPECT_NE(std::find(second.begin(), second.end(), ClosedAt), second.end()) << "back in the city";
}

} // namespace
