// What the road shows when the login server, the game server or the player's input refuses a
// step, and where the road stays.
#include "tests/login/LoginFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"

namespace Devozaz::test {
namespace {

class RefusalTest : public LoginRoad {
protected:
    // The text of the last floating tip given as text (the error reply's).
    std::string LastTextTip() const {
        // Searches from the newest event back. The pointer form of any_cast gives null for another
        // type instead of throwing, so a tip whose first argument is not a string is passed over
        // and does not hide an older text.
        for (auto it = raised.rbegin(); it != raised.rend(); ++it)
            if (it->id == static_cast<int32_t>(UIManager::MessageInfo::HeadInfo) && !it->objs.empty())
                if (const auto* s = std::any_cast<std::string>(&it->objs[0])) return *s;
        // With no text tip yet the result is empty, so a StepUntil that searches it for a number
        // simply goes on waiting.
        return {};
    }
    // Logs in as a visitor without expecting any outcome, so that refused, stopped and unreadable
    // replies can all go through it. A message box that comes up is answered with No.
    void Visit() {
        ASSERT_TRUE(Click("LoginPanel/LoginSDK/Login/ButtonVisitor"));
        if (Shown("MessageBox/0/ButtonNo")) {
            ASSERT_TRUE(Click("MessageBox/0/ButtonNo"));
        }
        // Once the request is no longer busy, one more step is run before the tests look at the
        // views.
        ASSERT_TRUE(StepUntil([] { return !LoginHttp::Busy(); }));
        driver.Step();
    }
};

// ---- the login server's reply

struct ReplyCase {
    const char* name;
    json login;           // the scenario's "login" section
    int32_t tip;          // 0: none
    bool entersChoice;    // the server-choice view comes up
    const char* notice;   // the notice shown, or null
    // Whether the notice offers its Get button; read only when notice is set.
    bool noticeCloses;
};

class LoginReplyTest : public RefusalTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(LoginReplyTest, ShowsItsTextAndStaysWhereTheReplySays) {
    const ReplyCase& c = GetParam();
    json scenario = RoadScenario();
    // Replaces the whole login section, so each case states everything the login server says
    // beyond the usual scenario.
    scenario["login"] = c.login;
    Serve(scenario);
    OpenLoginScene();
    Visit();
    if (c.tip != 0) {
        EXPECT_TRUE(Tipped(c.tip));
    } else {
        EXPECT_TRUE(Tips().empty());
    }
    // The login view and the server-choice view exclude each other: whichever the reply leads to,
    // the other one must be hidden.
    EXPECT_EQ(Shown("LoginPanel/Enter"), c.entersChoice);
    EXPECT_EQ(Shown("LoginPanel/LoginSDK"), !c.entersChoice);
    if (c.notice) {
        ASSERT_TRUE(Shown("NoticePanel"));
        EXPECT_EQ(driver.LabelText("UI Root/Camera/NoticePanel/Scroll/Label"), c.notice);
        EXPECT_EQ(Shown("NoticePanel/Get"), c.noticeCloses);
    } else {
        EXPECT_FALSE(Shown("NoticePanel"));
    }
    EXPECT_EQ(box->Game().Accepted(), 0) << "no game connection before a server is entered";
}

// An unknown id such as 7 keeps the login view and shows no tip. An announcement appears beside a
// refusal, but a stopped login server's own description takes its place. That last notice comes up
// over the server-choice view and has no Get button, so it cannot be closed like the others.
INSTANTIATE_TEST_SUITE_P(
    Replies, LoginReplyTest,
    ::testing::Values(
        ReplyCase{"Refused1", json{{"id", 1}}, -20057, false, nullptr, false},
        ReplyCase{"Refused2", json{{"id", 2}}, -20058, false, nullptr, false},
        ReplyCase{"Refused4", json{{"id", 4}}, -20161, false, nullptr, false},
        ReplyCase{"OtherIdShowsNothing", json{{"id", 7}}, 0, false, nullptr, false},
        ReplyCase{"RefusedStillAnnounces", json{{"id", 1}, {"announce", "maintenance at noon"}}, -20057, false,
                  "maintenance at noon", true},
        ReplyCase{"StoppedLoginServer",
                  json{{"server_is_stop", 1}, {"server_stop_desc", "closed for the update"}, {"announce", "ignored"}}, 0,
                  true, "closed for the update", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RefusalTest, AReplyThatIsNoJsonLeavesTheViewAndClosesTheWaitingIndicator) {
    json scenario = RoadScenario();
    // The reply is an HTML page where JSON is expected. The failed parse must still end the
    // request: the indicator goes away and Busy clears, or the player could not try again.
    scenario["login"] = json{{"raw", "<html>bad gateway</html>"}};
    Serve(scenario);
    OpenLoginScene();
    Visit();
    EXPECT_TRUE(Shown("LoginPanel/LoginSDK"));
    EXPECT_FALSE(Shown(ConnectPanel::TemplateName));
    EXPECT_FALSE(LoginHttp::Busy()) << "the next login may be posted";
}

// ---- the chosen server

TEST_F(RefusalTest, AStoppedServerShowsItsNoticeAndIsNotEntered) {
    json scenario = RoadScenario();
    // Here only one server is stopped, not the login server, so the choice view opens as usual and
    // the refusal comes when Enter is pressed.
    scenario["login"] = json{{"servers", json::array({json{{"id", 3}, {"name", "North"}, {"tIsStop", 1},
                                                            {"tStopDesc", "North is resting"}}})}};
    Serve(scenario);
    OpenLoginScene();
    Visit();
    ASSERT_TRUE(Shown("LoginPanel/Enter"));
    ASSERT_TRUE(Click("LoginPanel/Enter/ButtonEnter"));
    // A few extra steps give a connection that was started by mistake the time to be accepted,
    // which makes the zero count below mean something.
    driver.Step(5);
    EXPECT_TRUE(Shown("NoticePanel"));
    EXPECT_EQ(driver.LabelText("UI Root/Camera/NoticePanel/Scroll/Label"), "North is resting");
    EXPECT_TRUE(Shown("NoticePanel/Get")) << "a stopped server's notice can be closed";
    EXPECT_TRUE(Shown("LoginPanel/Enter")) << "the server-choice view stays";
    EXPECT_EQ(box->Game().Accepted(), 0);
}

TEST_F(RefusalTest, AClosedServerIsMarkedAndAllClosedMeansTheFirstIsRecommended) {
    json scenario = RoadScenario();
    // Both servers are closed, so neither can be recommended for being open. The two roles then
    // fall to different servers: B, the newest, is chosen for entering, and A, the first, is
    // recommended.
    scenario["login"] = json{{"servers", json::array({json{{"id", 1}, {"name", "A"}, {"state", 1}},
                                                      json{{"id", 2}, {"name", "B"}, {"state", 1}}})}};
    Serve(scenario);
    OpenLoginScene();
    Visit();
    // The newest server is the chosen one; closed and new: the "New" badge wins.
    EXPECT_EQ(driver.LabelText("UI Root/Camera/LoginPanel/Enter/Server/Name"), "B");
    EXPECT_TRUE(Shown("LoginPanel/Enter/Server/New"));
    ASSERT_TRUE(Click("LoginPanel/Enter/ButtonChoose"));
    ASSERT_TRUE(Shown("ServerListPanel"));
    EXPECT_EQ(driver.LabelText("UI Root/Camera/ServerListPanel/Left/Name"), "A");
    // The badge depends on the place: A's recommended cell shows New, while its cell in the server
    // list shows Close.
    EXPECT_TRUE(Shown("ServerListPanel/Left/New"));
    EXPECT_TRUE(Shown("ServerListPanel/Servers/0/Close")) << "A: closed, shown with its badge";
    EXPECT_FALSE(Shown("ServerListPanel/Servers/0/Hot"));
}

TEST_F(RefusalTest, AnEmptyServerListHidesTheCellAndEnteringTips) {
    json scenario = RoadScenario();
    // An empty array is a valid reply, so the choice view still opens; with no server to stand
    // for, its cell is hidden and Enter has nothing to connect to.
    scenario["login"] = json{{"servers", json::array()}};
    Serve(scenario);
    OpenLoginScene();
    Visit();
    ASSERT_TRUE(Shown("LoginPanel/Enter"));
    EXPECT_FALSE(Shown("LoginPanel/Enter/Server"));
    ASSERT_TRUE(Click("LoginPanel/Enter/ButtonEnter"));
    EXPECT_TRUE(Tipped(-20059));
    EXPECT_TRUE(Shown("LoginPanel/Enter"));
}

// ---- the role window

class CreateRefusalTest : public RefusalTest {
protected:
    // Needs an account without roles, since the role window otherwise opens on the select view and
    // the wait for the create button fails. The scenario is served before the scene that logs in
    // against it.
    void ToCreateView(json scenario) {
        Serve(std::move(scenario));
        OpenLoginScene();
        VisitorLogin();
        EnterServer();
        ASSERT_TRUE(WaitShown("RoleListPanel/Creat/RootButtonCreat"));
    }
    // The backspaces clear a name already standing in the field, such as one the server suggested.
    // SetValue then puts the whole name in at once instead of key by key.
    void TypeName(const std::string& name) {
        ASSERT_TRUE(driver.Type("UI Root/Camera/RoleListPanel/Creat/RootName/Name", "\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b"));
        auto* field = driver.Find("UI Root/Camera/RoleListPanel/Creat/RootName/Name")->GetComponent<eng::ui::InputField>();
        field->SetValue(name);
    }
    std::string Name() {
        return driver.Find("UI Root/Camera/RoleListPanel/Creat/RootName/Name")->GetComponent<eng::ui::InputField>()->value();
    }
};

struct NameCase {
    const char* label;
    std::string typed;
    int32_t tip;       // 0: the create request goes out
    std::string after; // the name shown afterwards
};

class RoleNameTest : public CreateRefusalTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(RoleNameTest, IsCheckedBeforeAnythingIsSent) {
    const NameCase& c = GetParam();
    json scenario = RoadScenario();
    // An answered create would carry the road on into the game, and the create view and name
    // checked at the end would be gone.
    scenario["game"]["replies"]["10003"] = json::array(); // a sent create stays unanswered
    ToCreateView(std::move(scenario));
    TypeName(c.typed);
    ASSERT_TRUE(Click("RoleListPanel/Creat/RootButtonCreat/ButtonCreat"));
    driver.Step();
    if (c.tip != 0) {
        EXPECT_TRUE(Tipped(c.tip));
        // Time for a request sent in spite of the tip to reach the game server, so that a count of
        // zero shows it was held back.
        driver.Step(10);
        EXPECT_EQ(Count(10003), 0u);
        EXPECT_FALSE(UserDataManager::Instance().mPlayerDataManager->isCreateRole);
    } else {
        ASSERT_TRUE(StepUntil([&] { return Count(10003) == 1; }));
        // The name is the first field of the create request's body; it must arrive byte for byte
        // as typed, wide characters included.
        EXPECT_EQ(BodyReader(Frames(10003)[0]).String(), c.typed);
    }
    EXPECT_EQ(Name(), c.after);
    EXPECT_TRUE(Shown("RoleListPanel/Creat")) << "the create view stays";
}

// The limit is 14 columns, a wide character taking two: seven wide ones (7 * 2 = 14) pass, an
// eighth is cut, and of fifteen letters fourteen stay. It does not count bytes, as those seven
// wide characters are 21 bytes in UTF-8. Cutting and quote removal change the field and share one
// tip. Punctuation has another tip and leaves the text alone, and a symbol such as + is allowed.
INSTANTIATE_TEST_SUITE_P(
    Names, RoleNameTest,
    ::testing::Values(NameCase{"SevenWideCharacters", "\xe5\xbc\xa0\xe4\xb8\x89\xe6\x9d\x8e\xe5\x9b\x9b\xe7\x8e\x8b\xe4\xba\x94\xe5\x85\xad", 0,
                               "\xe5\xbc\xa0\xe4\xb8\x89\xe6\x9d\x8e\xe5\x9b\x9b\xe7\x8e\x8b\xe4\xba\x94\xe5\x85\xad"},
                      NameCase{"EightWideCharactersAreCut",
                               "\xe5\xbc\xa0\xe4\xb8\x89\xe6\x9d\x8e\xe5\x9b\x9b\xe7\x8e\x8b\xe4\xba\x94\xe5\x85\xad\xe4\xb8\x83", -20097,
                               "\xe5\xbc\xa0\xe4\xb8\x89\xe6\x9d\x8e\xe5\x9b\x9b\xe7\x8e\x8b\xe4\xba\x94\xe5\x85\xad"},
                      NameCase{"FifteenLettersAreCut", "abcdefghijklmno", -20097, "abcdefghijklmn"},
                      NameCase{"AQuoteIsRemoved", "Ann\"a", -20097, "Anna"},
                      NameCase{"ADotIsPunctuation", "Ann.a", -20105, "Ann.a"},
                      NameCase{"ADashIsPunctuation", "Ann-a", -20105, "Ann-a"},
                      NameCase{"AWideCommaIsPunctuation", "Ann\xef\xbc\x8c", -20105, "Ann\xef\xbc\x8c"},
                      NameCase{"ASymbolIsNoPunctuation", "Ann+1", 0, "Ann+1"},
                      NameCase{"AnEmptyNameIsSent", "", 0, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CreateRefusalTest, FourRolesLeaveNoRoomToCreate) {
    json scenario = RoadScenario();
    json roles = json::array();
    // Four roles fill slots 0 to 3, the number the select view has.
    for (int i = 0; i < 4; ++i)
        roles.push_back(json{{"name", "R" + std::to_string(i)}, {"id", 500 + i}, {"rid", 10001}, {"level", 3}});
    // Accounts are keyed by the device id that a visitor logs in with; under another key the
    // account would have no roles and the create view would open.
    scenario["roles"]["accounts"] = json{{"device-under-test", roles}};
    Serve(scenario);
    OpenLoginScene();
    VisitorLogin();
    EnterServer();
    ASSERT_TRUE(WaitShown("RoleListPanel/Select"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Shown("RoleListPanel/Select/Right/" + std::to_string(i) + "/Head"));
        EXPECT_FALSE(Shown("RoleListPanel/Select/Right/" + std::to_string(i) + "/Add"));
    }
    // The button can still be pressed with all slots filled; the refusal is a tip, and the view
    // does not change.
    ASSERT_TRUE(Click("RoleListPanel/Select/ButtonCreate"));
    EXPECT_TRUE(Tipped(-20099));
    EXPECT_TRUE(Shown("RoleListPanel/Select"));
    EXPECT_FALSE(Shown("RoleListPanel/Creat"));
}

TEST_F(CreateRefusalTest, AnErrorReplyToTheCreationShowsTheServersTextAndKeepsTheView) {
    json scenario = RoadScenario();
    // Makes the server answer the create with error 20110. The tip's wording is the server's, so
    // the wait below looks only for that number in it.
    scenario["roles"]["createError"] = 20110;
    ToCreateView(scenario);
    TypeName("Hero");
    ASSERT_TRUE(Click("RoleListPanel/Creat/RootButtonCreat/ButtonCreat"));
    // The server names the text; the tip shows it.
    ASSERT_TRUE(StepUntil([&] { return LastTextTip().find("20110") != std::string::npos; }));
    // Leaves time for an enter request to follow the refused create; the count of 10002 below must
    // still be zero.
    driver.Step(10);
    EXPECT_TRUE(Shown("RoleListPanel/Creat"));
    EXPECT_EQ(Name(), "Hero");
    EXPECT_EQ(Count(10002), 0u) << "nothing is entered";
    EXPECT_FALSE(UserDataManager::Instance().mPlayerDataManager->isCreateRole)
        << "a refused create leaves no created role for the next entry to report";
    EXPECT_FALSE(Shown(ConnectPanel::TemplateName));
}

// What the next entry tells the account SDK after a create: a created role only when the server
// made one.
struct CreateReportCase {
    const char* name;
    bool refused;    // the server answers the create with an error reply
    int32_t report;  // the entry's role report: 0 created, 1 entered
};

class CreateReportTest : public CreateRefusalTest, public ::testing::WithParamInterface<CreateReportCase> {};

TEST_P(CreateReportTest, TheEntryReportsACreatedRoleOnlyWhenTheServerMadeIt) {
    const CreateReportCase& c = GetParam();
    // Must exist before the entry, as it is the report's log line that is checked at the end.
    eng::LogCapture log; // without an account SDK the entry's role report is logged
    json scenario = RoadScenario();
    // The account already has a role for two reasons: the window opens on the select view, and
    // after a refused create there is still a role to enter with.
    scenario["roles"]["accounts"] = json{{"device-under-test", json::array({json{{"name", "Old"}, {"id", 42}, {"rid", 10001}}})}};
    if (c.refused) scenario["roles"]["createError"] = 20110;
    Serve(scenario);
    OpenLoginScene();
    VisitorLogin();
    EnterServer();
    ASSERT_TRUE(WaitShown("RoleListPanel/Select/ButtonCreate"));
    ASSERT_TRUE(Click("RoleListPanel/Select/ButtonCreate"));
    ASSERT_TRUE(WaitShown("RoleListPanel/Creat/RootButtonCreat"));
    TypeName("Hero");
    ASSERT_TRUE(Click("RoleListPanel/Creat/RootButtonCreat/ButtonCreat"));
    // Only the refused case needs more clicks. After a successful create the road goes on into the
    // game by itself.
    if (c.refused) {
        ASSERT_TRUE(StepUntil([&] { return LastTextTip().find("20110") != std::string::npos; }));
        // Back to the roles, and in with the one the account already had.
        ASSERT_TRUE(Click("RoleListPanel/Creat/ButtonBack"));
        ASSERT_TRUE(WaitShown("RoleListPanel/Select/ButtonEnter"));
        ASSERT_TRUE(Click("RoleListPanel/Select/ButtonEnter"));
    }
    ASSERT_TRUE(StepUntil([] { return NetData::playerData && NetData::playerData->isInit; }));
    // Both kinds are looked for, so the test fails on a wrong report and also on both being
    // logged: for Created, report 0 must be there and report 1 must not.
    for (int32_t kind : {0, 1})
        EXPECT_EQ(log.Contains("role report " + std::to_string(kind) + " has no account SDK to go to"), kind == c.report)
            << kind;
    // Either way leads to a single enter request, and the created-role flag is down afterwards, so
    // a later entry does not report the same creation again.
    EXPECT_EQ(Count(10002), 1u);
    EXPECT_FALSE(UserDataManager::Instance().mPlayerDataManager->isCreateRole);
}

INSTANTIATE_TEST_SUITE_P(Reports, CreateReportTest,
                         ::testing::Values(CreateReportCase{"Created", false, 0}, CreateReportCase{"Refused", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreateRefusalTest, AnErrorReplyToTheEnterRequestLeavesTheRoleWindow) {
    json scenario = RoadScenario();
    scenario["roles"]["accounts"] = json{{"device-under-test", json::array({json{{"name", "Old"}, {"id", 42}, {"rid", 10001}}})}};
    // Answers the enter request with error message 20000, which carries two numbers: the text to
    // show, 20120, and 20002, the message whose waiting handlers are to be dropped.
    scenario["game"]["replies"]["10002"] = json::array({json{{"id", 20000}, {"fields", json::array({json{{"short", 20120}}, json{{"short", 20002}}})}}});
    Serve(scenario);
    OpenLoginScene();
    VisitorLogin();
    EnterServer();
    ASSERT_TRUE(WaitShown("RoleListPanel/Select/ButtonEnter"));
    ASSERT_TRUE(Click("RoleListPanel/Select/ButtonEnter"));
    ASSERT_TRUE(StepUntil([&] { return LastTextTip().find("20120") != std::string::npos; }));
    // The steps let a late reaction show itself: no player data may appear and no 11000 may be
    // sent after the error.
    driver.Step(10);
    EXPECT_TRUE(Shown("RoleListPanel/Select"));
    EXPECT_FALSE(NetData::playerData);
    EXPECT_EQ(net->Handlers(GameUIRoleList::SM_PLAYER_INFO), nullptr) << "every handler of 20002 dropped";
    EXPECT_EQ(Count(11000), 0u);
}

} // namespace
} // namespace Devozaz::test
