// The road's stored roles in the sandbox's game server: a role further on the road than a new one
// brings its own world-entry pushes and its own replies, and only the connection that entered it
// gets them; another role is answered from the scenario.
#include "tests/sandbox/RoadClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using nlohmann::json;

namespace {

// Request 13200 is answered with id 23200 in both places and differs only in its short, 1 for the
// scenario and 3 for role 880001, so the value shows which one replied. Request 11000 is listed
// only for the scenario and 29000 only for the role.
const char* Scenario = R"({"game": {"replies": {"13200": [{"id": 23200, "fields": [{"short": 1}]}],
                                                "11000": [{"id": 21000}]}},
    "roles": {"afterEnter": [{"id": 29038}],
              "accounts": {"880001": [{"name": "Veteran", "level": 30, "id": 880001, "rid": 10001}]},
              "byRole": {"880001": {"afterEnter": [{"id": 29015, "fields": [{"short": 2}]}],
                                    "game": {"replies": {"13200": [{"id": 23200, "fields": [{"short": 3}]}]},
                                             "turns": {"29000": [[{"id": 21003}], [{"id": 29016}]]}}}}}})";

Devozaz::SendPackage Login(const std::string& user) {
    Devozaz::SendPackage p(10001);
    p.addString(user);
    return p;
}

Devozaz::SendPackage Enter(int32_t id) {
    Devozaz::SendPackage p(10002);
    p.addInt(id);
    return p;
}

// Reads from the reply the latest Ask left in c.last, so an Ask must come first. Reset rewinds the
// frame before the read; the frame is shared with the queue, not copied.
int16_t FirstShort(const sandboxtest::Client& c) {
    auto reply = c.last.back();
    reply->Reset();
    return reply->getShort();
}

} // namespace

TEST(RoadRolesTest, ARolesOwnPushesAndRepliesGoOnlyToTheConnectionThatEnteredIt) {
    auto box = sandboxtest::Started(json::parse(Scenario));
    ASSERT_TRUE(box);
    // No connection has entered a role yet, and 29000 appears only under byRole.
    EXPECT_TRUE(box->Game().Answers(29000)) << "a role's own reply counts as an answer";
    {
        sandboxtest::Client veteran(box->Game().Port());
        EXPECT_EQ(veteran.Ask(Login("880001"), 1), std::vector<int>{20001});
        EXPECT_EQ(veteran.Ask(Enter(880001), 3), (std::vector<int>{20002, 29038, 29015})) << "its pushes after everyone's";
        EXPECT_EQ(veteran.Ask(Devozaz::SendPackage(13200), 1), std::vector<int>{23200});
        EXPECT_EQ(FirstShort(veteran), 3) << "its own quest list";
        EXPECT_EQ(veteran.Ask(Devozaz::SendPackage(11000), 1), std::vector<int>{21000}) << "the rest is the scenario's";
        // The role has two turns for 29000, so three requests get 21003, 29016 and 29016 again.
        EXPECT_EQ(veteran.Ask(Devozaz::SendPackage(29000), 1), std::vector<int>{21003});
        EXPECT_EQ(veteran.Ask(Devozaz::SendPackage(29000), 1), std::vector<int>{29016});
        EXPECT_EQ(veteran.Ask(Devozaz::SendPackage(29000), 1), std::vector<int>{29016}) << "the last turn stays";
    }
    // The veteran's client went out of scope above; waiting for the server to see that connection
    // end keeps the two clients from overlapping.
    ASSERT_TRUE(box->Game().WaitForEnded(1, sandboxtest::Client::Wait));
    sandboxtest::Client newcomer(box->Game().Port());
    EXPECT_EQ(newcomer.Ask(Login("newcomer"), 1), std::vector<int>{20001});
    // Role 5 has no entry under byRole, so only the common push follows 20002. A stray 29015
    // arriving late would turn up in the next Ask's ids and fail there.
    EXPECT_EQ(newcomer.Ask(Enter(5), 2), (std::vector<int>{20002, 29038}));
    EXPECT_EQ(newcomer.Ask(Devozaz::SendPackage(13200), 1), std::vector<int>{23200});
    EXPECT_EQ(FirstShort(newcomer), 1) << "the scenario's quest list";
}
