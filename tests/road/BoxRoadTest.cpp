// The box host on the road, with the real client against the sandbox: the game server closes the
// connection once the player is in the main city, the host's message box says so, its OK
// reconnects, and the client enters the world again on a second connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

// The advert pictures, which the main screen asks for when it opens: the entry's last request
// (18600) comes before a new role's opening show battle.
constexpr int ClosedAt = 17401;

class BoxRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        json close = json::object();
        close["at"] = ClosedAt;
        close["connection"] = 1;
        close["steps"] = json::array({json{{"delayMs", 500}}, json{{"close", true}}});
        scenario["game"]["hostile"] = json::array({close});
    }
    // Request ids in the order they reached the server on one connection.
    std::vector<int> Requests(int connection) {
        std::vector<int> out;
        for (const json& f : FrameRecords())
            if (f["connection"] == connection) out.push_back(f["id"].get<int>());
        return out;
    }
};

TEST_F(BoxRoadTest, TheDisconnectBoxInTheCityReconnectsAndTheStateReturnsToMain) {
    std::vector<std::string> steps = LoginSteps("road-first.txt");
    const fs::path tree = work / "box.txt";
    for (const std::string& s : {std::string("wait-window MessageBox/0/ButtonOK"), "dump-tree " + tree.string(),
                                 std::string("click MessageBox/0/ButtonOK"), std::string("frames 120"),
                                 std::string("wait-state Main")})
        steps.push_back(s);
    std::ofstream script(work / "box-script.txt");
    for (const std::string& s : steps) script << s << "\n";
    script.close();
    // The run ends with its frames: the steps take well under them.
    StartClient({"--frames", "3000", "--unpaced", "--script", (work / "box-script.txt").string()}, "box.err");
    ASSERT_EQ(client->Wait(180s), 0) << client->Errors();

    const std::string dump = ReadFile(tree);
    const std::string text = LineOf(dump, "UI Root/Camera/MessageBox/0/Text");
    ASSERT_NE(text, "") << "the message box is the host's";
    EXPECT_NE(text.find("\t1\t"), std::string::npos) << text;
    EXPECT_NE(LineOf(dump, "UI Root/Camera/MessageBox\t1").rfind("UI Root/Camera/MessageBox", 0), std::string::npos);
    EXPECT_EQ(LineOf(dump, "UI Root/Camera/LoginMessageBox"), "") << "the login road has no box of its own";

    const std::vector<int> first = Requests(1), second = Requests(2);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(std::count(first.begin(), first.end(), ClosedAt), 1);
    // The reconnect logs in and enters the world again, and the city's requests follow.
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[0], 10001);
    EXPECT_NE(std::find(second.begin(), second.end(), 10002), second.end());
    EXPECT_NE(std::find(second.begin(), second.end(), 18600), second.end()) << "back in the city";
}

// The visitor question of the login window is the host's yes/no box: with the account screen put
// away, the visitor button asks it, No goes on as a visitor and the road reaches the city.
TEST_F(BoxRoadTest, TheVisitorQuestionIsTheHostsYesNoBox) {
    const fs::path tree = work / "question.txt";
    std::vector<std::string> steps{"wait-window QvAccountManager/Root/Login/GuestBtn",
                                   "key back",
                                   "frames 5",
                                   "click LoginPanel/LoginSDK/Login/ButtonVisitor",
                                   "wait-window MessageBox/0/ButtonNo",
                                   "dump-tree " + tree.string(),
                                   "click MessageBox/0/ButtonNo"};
    const std::vector<std::string> road = LoginSteps("road-first.txt");
    steps.insert(steps.end(), std::find(road.begin(), road.end(), "wait-window LoginPanel/Enter"), road.end());
    std::ofstream script(work / "question-script.txt");
    for (const std::string& s : steps) script << s << "\n";
    script.close();
    StartClient({"--frames", "7200", "--until", "Main", "--script", (work / "question-script.txt").string()}, "question.err");
    ASSERT_EQ(client->Wait(120s), 0) << client->Errors();
    const std::string dump = ReadFile(tree);
    for (const char* label : {"UI Root/Camera/MessageBox/0/Title", "UI Root/Camera/MessageBox/0/Text"}) {
        const std::string line = LineOf(dump, label);
        EXPECT_NE(line.find("\t1\t"), std::string::npos) << label << ": " << line;
    }
    const std::vector<int> sent = Requests(1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 10003), 1) << "the visitor made a role";
}

} // namespace
