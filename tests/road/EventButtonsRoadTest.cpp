// The operating events, the seven-day event and the welfare state as the programs play them: at
// the world's entry the server pushes a limited-time event with a red entry and a first-recharge
// event, and answers the seven-day state with an event that is not running and the welfare
// state with nothing left to take. In the city the main screen shows the two event buttons, the
// red one's dot, no multi-day button, no seven-day button and no welfare dot, read from the
// widget tree at the end of the run.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

json Field(const char* type, json value) { return json::object({{type, std::move(value)}}); }

json Bytes(std::initializer_list<int> values) {
    json out = json::array();
    for (int v : values) out.push_back(Field("byte", v));
    return out;
}

// An operating-event entry of event index for the entry panel.
json Entry(int index, int panel, bool red) {
    json f = json::array({Field("int", index), Field("int", 1), Field("byte", 0), Field("int", 0), Field("int", 0),
                          Field("int", 0), Field("int", 0), Field("byte", 1), Field("short", 1), Field("short", 0)});
    for (const char* s : {"Tag", "Title", "", ""}) f.push_back(Field("string", s));
    for (const json& b : Bytes({0, 0})) f.push_back(b);
    f.push_back(Field("short", 0));
    for (const json& b : Bytes({panel, 1, 0, 0, red ? 1 : 0})) f.push_back(b);
    for (const char* s : {"", "0", "", ""}) f.push_back(Field("string", s));
    f.push_back(Field("int", 0));
    f.push_back(Field("byte", 0));
    return json{{"id", 29000}, {"fields", f}};
}

class EventButtonsRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        json& replies = scenario["game"]["replies"];
        // Not running: day 0, seven days of nothing left, the end.
        json seven = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        seven.push_back(Field("long", int64_t{0}));
        replies["16020"] = json::array({Entry(4, 1, true), Entry(6, 3, false), json{{"id", 26020}, {"fields", seven}}});
        // Sign-in and login gift taken, the online gift and the meal over.
        replies["16000"] = json::array({json{{"id", 26000}, {"fields", Bytes({4, 1, 0, 2, 1, 3, 0, 2, 1, 2, 1, 4, 1})}}});
        // No card reward waiting.
        scenario["shop"]["welfare"]["cards"] = json::array({0, 0, 0});
    }
};

TEST_F(EventButtonsRoadTest, TheCityShowsTheEventButtonsThePushesAndRepliesSet) {
    const CityVisit city = VisitCity("events", {"frames 30"});
    ASSERT_FALSE(HasFailure()) << "the client ended well";
    const std::string& log = city.log;
    for (const char* id : {"Receive id :29000", "Receive id :26020", "Receive id :26000"})
        EXPECT_NE(log.find(id), std::string::npos) << id;
    for (const char* fault : {"message 29000", "message 26000", "cut short", "read of"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;

    const std::string& dump = city.tree;
    const std::string grid = "UI Root/Camera/MainPanel/RootTopLeft/Grid2/";
    auto shown = [&](const std::string& path) {
        const std::string line = LineOf(dump, grid + path);
        EXPECT_NE(line, "") << path << "\n" << dump.substr(0, 2000);
        return line.substr(0, grid.size() + path.size() + 3) == grid + path + "\t1\t";
    };
    EXPECT_TRUE(shown("limitTime"));
    EXPECT_TRUE(shown("limitTime/Red")) << "its entry is red";
    EXPECT_TRUE(shown("shouChong"));
    EXPECT_FALSE(shown("shouChong/Red"));
    EXPECT_FALSE(shown("someDay")) << "no multi-day entry";
    EXPECT_FALSE(shown("kaifuhuodong")) << "the seven-day event is not running";
    EXPECT_FALSE(shown("fuli/Red")) << "nothing to take";
}

} // namespace
