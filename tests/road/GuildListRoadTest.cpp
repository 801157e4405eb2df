// The guild list as a player without a guild goes through it, on the guild scenario
// (tools/sandbox/scenarios/guild-list.json, merged over the road's): the main screen's guild
// button, two pages, a search, an application and a founding that hands on to the guild hall.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/road/GuildRoadFixture.h"

namespace {

using namespace roadtest;

// Plays one guild script through the client after the first road and judges the run afterwards
// from three records: the frames the client sent, the widget trees the script dumped along the
// way, and the script run's log. ScenarioName picks the guild scenario, so a derived fixture can
// swap the server's data and keep the rest.
class GuildListRoadTest : public GuildScriptRoadTest {
protected:
    // EditScenario in the base fixture merges these names in order over the road's scenario;
    // wrapping ScenarioName leaves subclasses a single name to override.
    std::vector<std::string> Scenarios() const override { return {ScenarioName()}; }
    virtual std::string ScenarioName() const { return "guild-list.json"; }
};

// The play is finished before the first check. Each Tree call reads a dump written at its own step
// of the script, so the trees show successive moments and not the final state.
TEST_F(GuildListRoadTest, PagesSearchApplicationAndFoundingReachTheHall) {
    const std::string log = RunAfterFirst("tests/road/road-guild-after-road-first.txt");
    // RunAfterFirst reports a bad exit with EXPECT only, which does not stop the test; without
    // this line a failed run would go on to check trees that may never have been written.
    ASSERT_FALSE(HasFailure());
    std::vector<std::pair<int, std::string>> asked;
    // Other requests are dropped but the order is kept, so the comparison below fails on a
    // missing, repeated, extra or reordered request among these four ids.
    for (const auto& [id, body] : Frames())
        if (id == 14000 || id == 14006 || id == 14002 || id == 14001) asked.emplace_back(id, body);
    // Bodies are hex. The pages are pairs of 16-bit numbers: 1 and 9, then 9 and 17 (0x11). The
    // search and the founding send a 16-bit length and the text: 0004 52656566 is "Reef", 0005
    // 436f72616c is "Coral". The application is a 32-bit 40 (0x28) followed by a byte 1.
    const std::vector<std::pair<int, std::string>> expected = {
        {14000, "00010009"}, {14000, "00090011"}, {14006, "000452656566"}, {14002, "0000002801"}, {14001, "0005436f72616c"}};
    EXPECT_EQ(asked, expected);

    const std::string list = Tree("list");
    // The colour tag is part of the expected text: a guild with 25 of 25 places taken shows its
    // count in red.
    EXPECT_NE(LineOf(list, "UI Root/Camera/MeetPanel/MeetList/Scroll/Grid/MeetListItem3/PeopleLabel").find("[FF0000]25/25"), std::string::npos)
        << LineOf(list, "UI Root/Camera/MeetPanel/MeetList/Scroll/Grid/MeetListItem3/PeopleLabel");
    EXPECT_NE(LineOf(list, "UI Root/Camera/MeetPanel/MeetList/Detail/NameLabel").find("Lead 1"), std::string::npos);
    // LineOf gives an empty string for a path the dump does not hold, so this asks that the row
    // does not exist, not merely that it is hidden.
    EXPECT_EQ(LineOf(list, "UI Root/Camera/MeetPanel/MeetList/Scroll/Grid/MeetListItem9"), "") << "one page so far";
    const std::string applied = Tree("applied");
    // The field between tabs is the widget's active flag: 1 when shown, 0 when hidden.
    EXPECT_NE(LineOf(applied, "UI Root/Camera/MeetPanel/MeetList/XBtn").find("\t1\t"), std::string::npos) << "in the search's results";
    EXPECT_EQ(LineOf(applied, "UI Root/Camera/MeetPanel/MeetList/Scroll/Grid/MeetListItem1"), "") << "the search replaced the rows";
    const std::string create = Tree("create");
    EXPECT_NE(LineOf(create, "UI Root/Camera/MeetPanel/CreateMeet/p_ui/money").find("x 200"), std::string::npos)
        << LineOf(create, "UI Root/Camera/MeetPanel/CreateMeet/p_ui/money");
    const std::string manager = Tree("manager");
    // The founding sent "Coral", yet "Reef" is expected here and in the hall, so the name on
    // screen is not the one typed into the request.
    EXPECT_NE(LineOf(manager, "UI Root/Camera/MeetPanel/MeetManager/Left/NameLabel").find("Reef"), std::string::npos)
        << LineOf(manager, "UI Root/Camera/MeetPanel/MeetManager/Left/NameLabel");
    EXPECT_NE(LineOf(manager, "UI Root/Camera/MeetPanel/MeetManager/Left/PeoLabel").find("1/25"), std::string::npos);
    EXPECT_NE(LineOf(manager, "UI Root/Camera/MeetPanel/MeetManager/SetJoin").find("\t1\t"), std::string::npos) << "the leader's";
    const std::string hall = Tree("hall");
    EXPECT_NE(LineOf(hall, "UI Root/Camera/MeetMainPanel/Top/titleLabel").find("Reef"), std::string::npos)
        << LineOf(hall, "UI Root/Camera/MeetMainPanel/Top/titleLabel");
    // These are searched for in the script run's log alone; the first road writes its own,
    // first.err.
    for (const char* fault : {"guild list refused", "guild info refused", "message 24000", "message 30001", "read of"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

// Only the scenario and the tolerated request differ from the list's fixture. Deriving from it
// does not run its test again, since gtest ties a test to the fixture it names.
class GuildLeaderRoadTest : public GuildListRoadTest {
protected:
    // The conditions are among the requests the test below expects to be sent. Entered in the
    // constructor, the exception is in place before SetUp and the test body run.
    GuildLeaderRoadTest() { unansweredOnPurpose[14034] = "the admission conditions await no answer"; }
    std::string ScenarioName() const override { return "guild-member.json"; }
};

// The leader's management view by clicks: each tab with its rows, an applicant accepted, the quit
// button refused while members remain, the admission conditions sent.
TEST_F(GuildLeaderRoadTest, EachTabAnAcceptedApplicantAndTheQuitButton) {
    const std::string log = RunAfterFirst("tests/road/road-guild-leader-after-road-first.txt");
    const std::string root = "UI Root/Camera/MeetPanel/MeetManager/";
    const std::string members = Tree("members");
    EXPECT_NE(LineOf(members, root + "Left/NameLabel").find("Tide"), std::string::npos) << LineOf(members, root + "Left/NameLabel");
    EXPECT_NE(LineOf(members, root + "ChengYuang/Scroll/Grid/MeetPlayerItem1/NameLabel").find("Ann"), std::string::npos)
        << "the offline member after the online leader";
    EXPECT_NE(LineOf(members, root + "ChengYuang/Scroll/Grid/MeetPlayerItem1/lastOnlineTime").find("\t1\t"), std::string::npos);
    EXPECT_NE(LineOf(members, root + "tabs/1").find("\t1\t"), std::string::npos) << "the leader decides applications";
    const std::string applicants = Tree("applicants");
    EXPECT_NE(LineOf(applicants, root + "ShengQing/Scroll/Grid/MeetApplyItem0/NameLabel").find("Bob"), std::string::npos);
    // A hidden panel stays in the dump with flag 0. Were its line missing, the search in an empty
    // string would find nothing and the check would fail, so this proves hidden and present.
    EXPECT_NE(LineOf(applicants, root + "ChengYuang").find("\t0\t"), std::string::npos) << "the member panel hides";
    const std::string lines = Tree("log");
    EXPECT_NE(LineOf(lines, root + "DongTai/Scroll/Grid/MeetMsgItem0/NameLabel").find("[f5a707]Ann[-]"), std::string::npos)
        << LineOf(lines, root + "DongTai/Scroll/Grid/MeetMsgItem0/NameLabel");
    const std::string quit = Tree("quit");
    EXPECT_NE(LineOf(quit, "UI Root/Camera/MeetPanel/ExitMeet").find("\t0\t"), std::string::npos) << "no confirmation";
    std::vector<std::pair<int, std::string>> asked;
    for (const auto& [id, body] : Frames())
        if (id == 14008 || id == 14004 || id == 14005 || id == 14034) asked.emplace_back(id, body);
    // 14004 carries two 32-bit numbers: 4 and 101 (0x65) accept the applicant, 2 and 9 promote the
    // member. The single 14005 at the end also shows that the earlier, refused press of the quit
    // button sent nothing.
    const std::vector<std::pair<int, std::string>> expected = {{14008, ""},
                                                                {14004, "0000000400000065"},
                                                                {14034, "000000000a0000000000"},
                                                                {14004, "0000000200000009"},
                                                                {14004, "0000000100000009"},
                                                                {14005, ""}};
    EXPECT_EQ(asked, expected);
    const std::string card = Tree("card");
    EXPECT_NE(LineOf(card, "UI Root/Camera/MeetPanel/PlayerInfo/p_ui/NameLabel").find("Ann"), std::string::npos);
    EXPECT_NE(LineOf(card, "UI Root/Camera/MeetPanel/PlayerInfo/p_ui/btnGrid/give"), "") << "the leader hands over";
    // Paired with the check on the promoted tree below: the button is absent for a plain member
    // and must exist once the post has changed.
    EXPECT_EQ(LineOf(card, "UI Root/Camera/MeetPanel/PlayerInfo/p_ui/btnGrid/low"), "") << "a plain member is not demoted";
    const std::string promoted = Tree("promoted");
    EXPECT_NE(LineOf(promoted, root + "ChengYuang/Scroll/Grid/MeetPlayerItem1/JobLabel").find("精英"), std::string::npos)
        << LineOf(promoted, root + "ChengYuang/Scroll/Grid/MeetPlayerItem1/JobLabel");
    EXPECT_NE(LineOf(promoted, "UI Root/Camera/MeetPanel/PlayerInfo/p_ui/btnGrid/low"), "") << "the card again, on the new post";
    const std::string leave = Tree("leave");
    EXPECT_NE(LineOf(leave, "UI Root/Camera/MeetPanel/ExitMeet/p_ui/titleLabel").find("退出公會"), std::string::npos)
        << LineOf(leave, "UI Root/Camera/MeetPanel/ExitMeet/p_ui/titleLabel");
    for (const char* fault : {"guild log refused", "guild info refused", "message 24008", "message 30001", "read of"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

} // namespace

namespace {

using namespace roadtest;

// The list against a server that refuses (tools/sandbox/scenarios/guild-list-refusals.json over
// the list's scenario): each refusal ends its own request and changes nothing; the admission
// pushed behind an accepted application reopens the window.
class GuildListRefusalsRoadTest : public GuildScriptRoadTest {
protected:
    // Order matters: the second file is merged over the first and wins where both set a value. A
    // merge patch replaces arrays whole, so a list given there is not appended to the earlier one.
    std::vector<std::string> Scenarios() const override { return {"guild-list.json", "guild-list-refusals.json"}; }
};

TEST_F(GuildListRefusalsRoadTest, RefusalsChangeNothingAndTheAdmissionReopens) {
    const std::string log = RunAfterFirst("tests/road/road-guild-list-refusals-after-road-first.txt");
    ASSERT_FALSE(HasFailure());
    const std::string grid = "UI Root/Camera/MeetPanel/MeetList/Scroll/Grid/";
    // A search that succeeds leaves no second row, as the list's own test checks, so finding this
    // row shows that the old results stayed.
    EXPECT_NE(LineOf(Tree("searched"), grid + "MeetListItem1"), "") << "the refused search keeps the rows";
    const std::string refused = Tree("refused");
    // Shown is false for an empty line too; without this assertion the next check would also pass
    // if the mark were missing from the tree.
    ASSERT_NE(LineOf(refused, grid + "MeetListItem2/gonghui_shengqing"), "");
    EXPECT_FALSE(Shown(LineOf(refused, grid + "MeetListItem2/gonghui_shengqing"))) << "nothing marked";
    EXPECT_TRUE(Shown(LineOf(Tree("reopened"), grid + "MeetListItem2/gonghui_shengqing"))) << "the taken application";
    std::vector<std::pair<int, std::string>> asked;
    // The whole range is kept so that the guild info request, 14003, appears among the neighbours
    // examined below.
    for (const auto& [id, body] : Frames())
        if (id >= 14000 && id <= 14006) asked.emplace_back(id, body);
    // Guild 2 is applied to twice with the same body, first refused and then accepted, so the
    // second search has to start one past the first match.
    const std::pair<int, std::string> apply{14002, "0000000201"};
    const auto taken = std::find(asked.begin(), asked.end(), apply);
    ASSERT_NE(taken, asked.end());
    const auto second = std::find(taken + 1, asked.end(), apply);
    ASSERT_NE(second, asked.end()) << "applied again";
    ASSERT_LT(second + 2, asked.end());
    // The admission reopens the window: the guild info, then the list's first page.
    EXPECT_EQ(*(second + 1), (std::pair<int, std::string>{14003, ""}));
    EXPECT_EQ(*(second + 2), (std::pair<int, std::string>{14000, "00010009"}));
    // Being last also means that the refused founding was followed by no further request in this
    // range, such as a fetch of the guild info.
    EXPECT_EQ(asked.back(), (std::pair<int, std::string>{14001, "0005436f72616c"}));
    const std::string unfounded = Tree("unfounded");
    EXPECT_FALSE(Shown(LineOf(unfounded, "UI Root/Camera/MeetMainPanel"))) << "no hall";
    // The balance is taken from the tree before the founding and compared as a whole line, so no
    // amount is fixed here. The assertion after it keeps two missing labels from counting as
    // equal.
    const std::string diamonds = LineOf(Tree("reopened"), "UI Root/Camera/MeetPanel/MeetList/moneyLabel");
    ASSERT_NE(diamonds, "");
    EXPECT_EQ(LineOf(unfounded, "UI Root/Camera/MeetPanel/MeetList/moneyLabel"), diamonds) << "the price not taken";
    for (const char* fault : {"guild list refused", "guild info refused", "message 24000", "message 30001", "read of"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

} // namespace
