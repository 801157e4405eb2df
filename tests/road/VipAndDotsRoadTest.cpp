// The VIP data and the main screen's mail and relic dots as the programs play them: the server's
// VIP reply at the world's entry carries recharge events, and it follows the reply with the
// new-mail and relic notices. In the city the main screen shows the VIP level the reply gave and
// the dots the notices lit, read from the widget tree at the end of the run.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class VipAndDotsRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        auto field = [](const char* type, auto value) { return json::object({{type, value}}); };
        const json end = field("long", int64_t{1767000000000});
        // VIP 3 and its experience; an event of mode 2 (two flag and count pairs, end) and one of
        // mode 14 (end, play, pay, one name and winning); one level gift; first pay 1; no
        // products; the cards; good.
        const json vip = json::array({field("byte", 3), field("int", 700), field("byte", 2), field("int", 2001), field("byte", 2),
                                      field("byte", 1), field("byte", 2), field("byte", 0), field("byte", 0), end,
                                      field("int", 14001), end, field("byte", 1), field("int", 60), field("byte", 1),
                                      field("string", "Ann"), field("int", 5), field("byte", 1), field("byte", 0),
                                      field("byte", 1), field("byte", 0), field("byte", 1), field("short", 20),
                                      field("byte", 0), field("byte", 0)});
        scenario["game"]["replies"]["17200"] = json::array(
            {json{{"id", 27200}, {"fields", vip}}, json{{"id", 30000}, {"fields", json::array({field("short", 600)})}},
             json{{"id", 30000}, {"fields", json::array({field("short", 901)})}}});
    }
};

TEST_F(VipAndDotsRoadTest, TheCityShowsTheVipLevelOfAReplyWithEventsAndTheNoticesDots) {
    const CityVisit city = VisitCity("dots", {"frames 30"});
    ASSERT_FALSE(HasFailure()) << "the client ended well";
    const std::string& log = city.log;
    EXPECT_NE(log.find("Receive id :27200"), std::string::npos) << "the VIP data arrived";
    for (const char* fault : {"message 27200", "message 30000", "read of", "recharge events"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;

    const std::string& dump = city.tree;
    const std::string main = "UI Root/Camera/MainPanel/";
    const std::string label = LineOf(dump, main + "RootTopLeft/Vip/Label");
    ASSERT_NE(label, "") << dump.substr(0, 2000);
    EXPECT_EQ(label.substr(label.rfind('\t') + 1), "3") << label;
    // The relic notice (901) lights the relic dot, but the relic information that follows it on the road
    // decides that dot again (nothing can be combined): the relic window's own test shows both.
    for (const char* dot : {"RootTopLeft/Grid2/Email/Red", "RootBottomRight/Grid/peiyang/peiyang/Red"})
        EXPECT_EQ(LineOf(dump, main + dot).substr(0, main.size() + std::string(dot).size() + 3), main + dot + "\t1\t") << dot;
}

} // namespace
