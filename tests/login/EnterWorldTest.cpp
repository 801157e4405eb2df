// From the login window to the main city against the sandbox: the frames the game server
// receives, their fields, the finishing step and the hand-over of the loading scene.
#include "tests/login/LoginFixture.h"

#include "src/app/LoadPanel.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "tests/support/CaseName.h"

namespace Devozaz::test {
namespace {

// The burst as it goes out for a role in no guild, the chained hero list included.
const std::vector<int16_t> Burst{11000, 10103, 10300, 13200, 12000, 12030, 14500, 14500, 12010, 12400,
                                 10008, 13100, 17200, 16020, 16000, 16010, 16700, 14003, 14100};

std::vector<int16_t> Without(std::vector<int16_t> ids, int16_t id) {
    std::erase(ids, id);
    return ids;
}

class EnterWorldTest : public LoginRoad {};

TEST_F(EnterWorldTest, FirstVisitorCreatesARoleAndEntersTheMainCity) {
    NewRoleIntoTheCity();
    ASSERT_TRUE(StepUntil([&] { return CityReports() == 1 && Count(18600) == 1; }));

    std::vector<int16_t> sent = SentIds();
    // The details of the bag's new pieces and the hero list follow the bag's reply; they are not
    // part of the order of the burst itself.
    std::vector<int16_t> expected{10001, 10003, 10002};
    expected.insert(expected.end(), Burst.begin(), Burst.end());
    std::vector<int16_t> head(sent.begin(), sent.begin() + static_cast<long>(std::min(sent.size(), expected.size() + 2)));
    EXPECT_EQ(Without(Without(head, 10006), 11001), expected);
    EXPECT_EQ(Count(10006), 1u);
    EXPECT_EQ(Count(11001), 2u) << "the bag's new pieces are asked for once, the rune the reply left out once more";
    EXPECT_EQ(Count(14020), 0u) << "a role in no guild asks for no guild pet";
    EXPECT_EQ(Count(14009), 0u);
    // 18600 goes out as the finishing step releases the loading screen, into the new role's
    // opening battle: its point logs say when it is prepared and when it is left, and 105 follows
    // once the city is up; the crowd's list request follows the city's start on a frame of its own.
    sent = Without(sent, 13000);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.back(), 105);
    const auto entered = std::find(sent.begin(), sent.end(), 18600);
    const auto left = std::find(sent.rbegin(), sent.rend(), 10012);
    ASSERT_NE(entered, sent.end());
    ASSERT_NE(left, sent.rend());
    EXPECT_LT(entered - sent.begin(), sent.rend() - left - 1) << "the battle is left after the entry";
    std::vector<int32_t> points;
    for (const auto& f : Frames(10012)) {
        const std::vector<uint8_t> b = f.Body();
        if (b.size() >= 4) points.push_back(static_cast<int32_t>(uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3]));
    }
    EXPECT_EQ(points, (std::vector<int32_t>{1001, 2001}));

    ASSERT_TRUE(NetData::playerData);
    EXPECT_TRUE(NetData::playerData->isInit);
    EXPECT_EQ(eng::Settings::Current().GetString("lastServer"), "1");
    EXPECT_NE(RoleListManager::LastPerson(), 0);
}

TEST_F(EnterWorldTest, LoginAndEnterRequestsCarryTheirFields) {
    NewRoleIntoTheCity();

    BodyReader login(Frames(10001).at(0));
    EXPECT_EQ(login.String(), "device-under-test");
    EXPECT_EQ(login.String(), GameUILogin::VisitorPassword());
    EXPECT_EQ(login.Byte(), 1);
    EXPECT_EQ(login.Int(), 1);
    EXPECT_EQ(login.Int(), static_cast<int32_t>(Config::Instance().language()));
    EXPECT_TRUE(login.AtEnd());

    BodyReader create(Frames(10003).at(0));
    EXPECT_EQ(create.String(), "Wanderer");
    create.Int(); // the hero of the first create slot
    EXPECT_EQ(create.Int(), 2) << "the recommended country starts chosen";
    EXPECT_EQ(create.Int(), 1) << "and is flagged as the recommended one";
    EXPECT_EQ(create.Int(), static_cast<int32_t>(Config::Instance().language()));
    EXPECT_TRUE(create.AtEnd());

    BodyReader enter(Frames(10002).at(0));
    EXPECT_EQ(enter.Int(), RoleListManager::LastPerson());
    EXPECT_EQ(enter.String(), "device-under-test");
    enter.Int();    // SDK channel
    EXPECT_EQ(enter.String(), "") << "the role list names no account";
    enter.String(); // device model
    enter.String(); // operating system
    enter.String(); // graphics
    EXPECT_EQ(enter.Byte(), 2);
    EXPECT_EQ(enter.String(), "0");
    EXPECT_EQ(enter.String(), "0");
    EXPECT_EQ(enter.String(), GameData::VERSION_PACKAGE);
    enter.String(); // package name
    EXPECT_EQ(enter.String(), std::to_string(static_cast<int32_t>(Config::Instance().language())));
    EXPECT_EQ(enter.String(), "");
    EXPECT_EQ(enter.String(), "");
    EXPECT_TRUE(enter.AtEnd()) << "fifteen fields";
}

TEST_F(EnterWorldTest, TheStoredRoleIsEnteredOnTheNextLogin) {
    NewRoleIntoTheCity();
    const int32_t created = RoleListManager::LastPerson();

    // Back to login (as the settings window's log-off does) and in again.
    net->DisConnect(NetWorkManager::DisConnectSilent);
    GameControl::instance()->LoadScene(GameState::Login);
    ASSERT_TRUE(StepUntil([] { return GameData::gameState == GameState::Login; }));
    driver.Step(2);
    EXPECT_FALSE(NetData::playerData) << "the loading scene drops the record on the way to login";
    box->Game().SetReply(10003, {}); // no role may be created this time
    VisitorLogin();
    EnterServer();
    ASSERT_TRUE(WaitShown("RoleListPanel/Select/ButtonEnter"));
    ASSERT_TRUE(Click("RoleListPanel/Select/ButtonEnter"));
    ASSERT_TRUE(InMainCity());

    EXPECT_EQ(Count(10003), 1u);
    std::vector<sandbox::ReceivedFrame> enters = Frames(10002);
    ASSERT_EQ(enters.size(), 2u);
    EXPECT_EQ(BodyReader(enters[1]).Int(), created);
}

TEST_F(EnterWorldTest, TheLoadingBarNeverMovesBackAndMixesDownloadAndScene) {
    Serve(RoadScenario());
    OpenLoginScene();
    VisitorLogin();
    EnterServer();
    CreateRole();
    LoadPanel* panel = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        panel = LoadPanel::instance();
        return panel && panel->isBeginPlay;
    }));
    float last = 0;
    bool sawScene = false;
    ASSERT_TRUE(StepUntil([&] {
        if (LoadPanel* p = LoadPanel::instance(); p && p->IsShow()) {
            EXPECT_GE(p->Fill(), last);
            last = p->Fill();
            sawScene = sawScene || last > 0.8f;
        }
        return GameData::gameState == GameState::Battle; // a new role's loading leads into its opening battle
    }));
    EXPECT_TRUE(sawScene) << "the scene's share fills the bar beyond the download share";
}

struct BarCase {
    float start;  // the fill before the step
    float target; // 0.8 x downloads + 0.2 x scene
};

class LoadingBarTest : public LoginRoad, public ::testing::WithParamInterface<BarCase> {};

TEST_P(LoadingBarTest, MovesAFifthOfTheWayAndNeverBack) {
    LoadPanel* panel = LoadPanel::instance();
    ASSERT_NE(panel, nullptr);
    panel->ButtonOpen();
    while (panel->Fill() < GetParam().start) panel->Advance(1.0f);
    const float before = panel->Fill();
    panel->Advance(GetParam().target);
    const float expected = GetParam().target <= before ? before : before + (GetParam().target - before) * 0.2f;
    EXPECT_NEAR(panel->Fill(), expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Steps, LoadingBarTest,
                         ::testing::Values(BarCase{0.0f, 1.0f}, BarCase{0.0f, 0.8f}, BarCase{0.5f, 0.2f},
                                           BarCase{0.9f, 1.0f}),
                         [](const auto& info) { return ::testsupport::CaseName("From", info.param.start, "To", info.param.target); });

TEST_F(LoginRoad, WithNothingToDownloadAndNoSceneLoadTheBarStopsAtTheDownloadShare) {
    LoadPanel* panel = LoadPanel::instance();
    ASSERT_NE(panel, nullptr);
    panel->ButtonOpen();
    panel->BeginProcess();
    driver.Step(300);
    EXPECT_NEAR(panel->Fill(), 0.8f, 1e-3f);
    EXPECT_LE(panel->Fill(), 0.8f + 1e-6f);
}

TEST_F(LoginRoad, ThePercentageIsTruncated) {
    LoadPanel* panel = LoadPanel::instance();
    ASSERT_NE(panel, nullptr);
    panel->ButtonOpen();
    while (panel->Fill() < 0.999f) panel->Advance(0.9999f);
    EXPECT_LT(panel->Fill(), 1.0f);
    EXPECT_EQ(driver.LabelText("UI Root/Camera/LoadPanel/PLabel"), "99%");
}

} // namespace
} // namespace Devozaz::test
