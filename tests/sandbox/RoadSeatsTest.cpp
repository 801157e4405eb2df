// The road's seats and hall of fame in the sandbox's game server: each seat and worship request
// answered after the changed list is pushed, refused when the seat or entry does not allow it, and
// left to the scenario where the scenario answers the request itself.
#include "tests/sandbox/RoadClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using nlohmann::json;

namespace {

const char* Scenario = R"({"game": {"replies": {}}, "seats": {"seatSeconds": 0,
    "seats": [[1, 10002, -60], [2, 10004, 3000], [3, 0, 0]], "worships": 2,
    "hall": [{"id": 4294967301, "userId": 9001, "name": "Leader", "serverId": 1, "headImg": 10003}]}})";

Devozaz::SendPackage Seat(int16_t id, uint8_t seat, int32_t hero = -1) {
    Devozaz::SendPackage p(id);
    p.addByte(seat);
    if (hero >= 0) p.addInt(hero);
    return p;
}

Devozaz::SendPackage Entry(int16_t id, int32_t low, int32_t row = -1) {
    Devozaz::SendPackage p(id);
    p.addInt(low);
    if (row >= 0) p.addInt(row);
    return p;
}

} // namespace

TEST(RoadSeatsTest, AnswersAfterPushingTheChangedListAndRefusesWhatTheStateForbids) {
    auto box = sandboxtest::Started(json::parse(Scenario));
    ASSERT_TRUE(box);
    sandboxtest::Client c(box->Game().Port());
    sandboxtest::ExpectAnswers(c, {
        {"collect a running seat", Seat(29011, 2), {20000}},
        {"collect a finished seat", Seat(29011, 1), {29010, 21003, 29012}},
        {"seat a hero already seated", Seat(29010, 1, 10004), {20000}},
        {"seat a free seat", Seat(29010, 1, 10005), {29010, 29011}},
        {"seat a taken seat", Seat(29010, 1, 10006), {20000}},
        {"take out of a free seat", Seat(29012, 3), {20000}},
        {"take out", Seat(29012, 2), {29010, 29014}},
        {"an unknown seat", Seat(29012, 9), {20000}},
        {"look at the hall", Devozaz::SendPackage(18632), {28631, 28632}},
        {"worship an unknown entry", Entry(18633, 9001), {20000}},
        {"worship by the low 32 bits", Entry(18633, 5), {28631, 21003}},
        {"choose no reward", Entry(18634, 5, 0), {20000}},
        {"choose a reward", Entry(18634, 5, 7), {28631, 28633}},
    });
    // The hall after both: one more worship today, the chosen reward on the entry.
    auto hall = c.last[c.last.size() - 2];
    hall->Reset();
    ASSERT_EQ(hall->getInt(), 1);
    EXPECT_EQ(hall->getLong(), 4294967301LL);
    hall->getInt();
    hall->getString();
    for (int i = 0; i < 7; ++i) hall->getInt();
    EXPECT_EQ(hall->getInt(), 0); // no current goods
    ASSERT_EQ(hall->getInt(), 1);
    EXPECT_EQ(hall->getInt(), 7);
    EXPECT_EQ(hall->getInt(), 3); // worships today
}

TEST(RoadSeatsTest, AScenarioAnswerOfTheSameRequestStaysTheScenarios) {
    json scenario = json::parse(Scenario);
    scenario["game"]["replies"]["18633"] = json::array({{{"id", 20000}, {"fields", {{{"short", 1}}, {{"short", 21003}}}}}});
    auto box = sandboxtest::Started(scenario);
    ASSERT_TRUE(box);
    sandboxtest::Client c(box->Game().Port());
    EXPECT_EQ(c.Ask(Entry(18633, 5), 1), (std::vector<int>{20000}));
    // Nothing of the sandbox's own followed the refusal: the next request's answer comes next.
    EXPECT_EQ(c.Ask(Devozaz::SendPackage(18632), 2), (std::vector<int>{28631, 28632}));
}
