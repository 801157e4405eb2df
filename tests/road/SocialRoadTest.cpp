// The mail, friends and top arena states as the programs play them: at the world's entry the
// server's mail list holds an unread mail, its friend list a friend and its request flag waiting
// requests, and its top arena is in the ranked stage with challenges left; in the city the friend
// invites the player to a co-op stage. The main screen shows the mail and friend dots and the top
// arena event, and the invitation box names the friend, read from the widget tree at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

json Field(const char* type, json value) { return json::object({{type, std::move(value)}}); }

class SocialRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        json& replies = scenario["game"]["replies"];
        // One unread system mail without attachment.
        replies["13100"] = json::array({json{{"id", 23100}, {"fields", json::array({Field("byte", 1), Field("int", 41),
            Field("int", -30000), Field("string", "Welcome"), Field("string", "Hello"), Field("byte", 0),
            Field("long", int64_t{1767000000000}), Field("byte", 0)})}}});
        // Two takes left and one online friend, who has given nothing; requests wait.
        replies["14500/0"] = json::array({json{{"id", 24500}, {"fields", json::array({Field("byte", 2), Field("byte", 1),
            Field("int", 4242), Field("string", "Wren"), Field("byte", 21), Field("int", 10001), Field("byte", 2),
            Field("byte", 0), Field("byte", 1), Field("int", 3300), Field("byte", 1), Field("byte", 1), Field("byte", 0),
            Field("byte", 0)})}}});
        replies["14500/1"] = json::array({json{{"id", 24501}, {"fields", json::array({Field("byte", 1)})}}});
        // Ranked stage: two challenges left, no opponent.
        replies["18600"] = json::array({json{{"id", 28600}, {"fields", json::array({Field("byte", 1), Field("byte", 3),
            Field("short", 0), Field("int", 0), Field("int", 0), Field("byte", 2), Field("byte", 0), Field("byte", 0),
            Field("byte", 0)})}}});
        // Once the city asks for its crowd, the friend invites the player to team stage 1.
        json& crowd = replies["13000"];
        crowd.push_back(json{{"id", 30000}, {"delayMs", 300},
                             {"fields", json::array({Field("short", 501), Field("int", 4242), Field("int", 1), Field("int", 77)})}});
    }
};

TEST_F(SocialRoadTest, TheCityShowsTheMailAndFriendDotsTheTopArenaEventAndTheFriendsInvitation) {
    const CityVisit city = VisitCity("social", {"frames 90"});
    ASSERT_FALSE(HasFailure()) << "the client ended well";
    const std::string& log = city.log;
    for (const char* fault : {"refused", "read of", "message 30000"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;

    const std::string& dump = city.tree;
    const std::string main = "UI Root/Camera/MainPanel/";
    for (const char* dot : {"RootTopLeft/Grid2/Email/Red", "RootBottomRight/VGrid/haoyou/Red"})
        EXPECT_EQ(LineOf(dump, main + dot).substr(0, main.size() + std::string(dot).size() + 3), main + dot + "\t1\t") << dot;
    const std::string slot = main + "EventGrid/Event2";
    EXPECT_EQ(LineOf(dump, slot).substr(0, slot.size() + 3), slot + "\t1\t") << "the top arena event shows";
    const std::string event = LineOf(dump, slot + "/About");
    EXPECT_NE(event.find("\t[F7F000]"), std::string::npos) << "it invites to fight: " << event;
    const std::string box = "UI Root/Camera/MessageBox/0";
    EXPECT_EQ(LineOf(dump, box).substr(0, box.size() + 3), box + "\t1\t") << "the invitation box is up";
    EXPECT_EQ(LineOf(dump, box + "/Name"), box + "/Name\t1\tLabel\tWren") << "it names the friend";
}

} // namespace
