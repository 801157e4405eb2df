// The guild's leader against a server that refuses requests, pushes the guild's notices behind
// chosen replies and drops the connection (tools/sandbox/scenarios/guild-refusals.json over
// guild-member.json and the road's), played by clicks (tests/road/road-guild-refusals-after-road-first.txt):
// a refusal ends only its own request, a push behind an acknowledgement takes effect, and the
// pushes are still heard on the connection made again.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/road/GuildRoadFixture.h"

namespace {

using namespace roadtest;

class GuildRefusalsRoadTest : public GuildScriptRoadTest {
protected:
    std::vector<std::string> Scenarios() const override { return {"guild-member.json", "guild-refusals.json"}; }
    // The guild requests of one connection, id and body, in the order they arrived.
    std::vector<std::pair<int, std::string>> Guild(int connection) const {
        std::vector<std::pair<int, std::string>> out;
        for (const json& f : FrameRecords()) {
            const int id = f["id"];
            if (f["connection"] == connection && id >= 14000 && id < 14100) out.emplace_back(id, f["hex"].get<std::string>().substr(16));
        }
        return out;
    }
};

TEST_F(GuildRefusalsRoadTest, RefusalsPushesAndAReconnect) {
    const std::string log = RunAfterFirst("tests/road/road-guild-refusals-after-road-first.txt");
    ASSERT_FALSE(HasFailure());
    const std::string manager = "UI Root/Camera/MeetPanel/MeetManager/";

    // The refused log leaves its tab empty.
    const std::string lines = Tree("log");
    EXPECT_TRUE(Shown(LineOf(lines, manager + "DongTai")));
    EXPECT_EQ(LineOf(lines, manager + "DongTai/Scroll/Grid/MeetMsgItem0"), "");

    // The acceptance's acknowledgement is followed by the push that the applications changed:
    // the next applicant is fetched and listed. (The applications' turns count every fetch since
    // the sandbox started: the first road's, this run's entry and its tab list Bob, later ones Cy.)
    const std::string applicants = Tree("applicants");
    EXPECT_NE(LineOf(applicants, manager + "ShengQing/Scroll/Grid/MeetApplyItem0/NameLabel").find("Cy"), std::string::npos)
        << LineOf(applicants, manager + "ShengQing/Scroll/Grid/MeetApplyItem0/NameLabel");

    // The refused promotion leaves the member's post and card as they were.
    const std::string refused = Tree("refused");
    EXPECT_NE(LineOf(refused, manager + "ChengYuang/Scroll/Grid/MeetPlayerItem1/JobLabel").find("成員"), std::string::npos)
        << LineOf(refused, manager + "ChengYuang/Scroll/Grid/MeetPlayerItem1/JobLabel");
    EXPECT_NE(LineOf(refused, "UI Root/Camera/MeetPanel/PlayerInfo/p_ui/btnGrid/level"), "");
    EXPECT_EQ(LineOf(refused, "UI Root/Camera/MeetPanel/PlayerInfo/p_ui/btnGrid/low"), "") << "not on the elite's card";

    // The first road's run was connection 1: the script's runs on 2 and, once dropped, on 3.
    const std::vector<std::pair<int, std::string>> first = Guild(2), second = Guild(3);
    const std::pair<int, std::string> accept{14004, "0000000400000065"}, promote{14004, "0000000200000009"};
    const auto accepted = std::find(first.begin(), first.end(), accept);
    ASSERT_LT(accepted + 2, first.end());
    // The acknowledgement reopens the view (14003); the push behind it fetches the applications
    // before the guild's reply comes back.
    EXPECT_EQ(*(accepted + 1), (std::pair<int, std::string>{14003, ""}));
    EXPECT_EQ(*(accepted + 2), (std::pair<int, std::string>{14009, ""})) << "sub-code 6";
    EXPECT_EQ(first.back(), promote) << "the last guild request before the connection dropped";

    // On the next connection the pushes behind the notice's acknowledgement are heard with no new
    // registration: the guild's level, and the applications fetched again; the expulsion behind the
    // refused level-up closes the hall.
    const auto notice = std::find_if(second.begin(), second.end(), [](const auto& f) { return f.first == 14004; });
    ASSERT_NE(notice, second.end());
    EXPECT_EQ(notice->second.substr(0, 8), "00000007");
    ASSERT_LT(notice + 1, second.end());
    EXPECT_EQ(*(notice + 1), (std::pair<int, std::string>{14009, ""})) << "sub-code 6";
    const std::string pushed = Tree("pushed");
    EXPECT_NE(LineOf(pushed, "UI Root/Camera/MeetMainPanel/Top/levelLabel").find("\t4"), std::string::npos)
        << LineOf(pushed, "UI Root/Camera/MeetMainPanel/Top/levelLabel");
    EXPECT_NE(std::find(notice, second.end(), std::pair<int, std::string>{14011, "03"}), second.end()) << "the task hall's";
    const std::string expelled = Tree("expelled");
    EXPECT_NE(LineOf(expelled, "UI Root/Camera/MeetMainPanel"), "");
    EXPECT_FALSE(Shown(LineOf(expelled, "UI Root/Camera/MeetMainPanel")));
    for (const char* fault : {"guild notice refused", "guild info refused", "message 30000", "message 30001", "read of"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

} // namespace
