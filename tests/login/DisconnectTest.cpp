// A connection that the game server drops at each step of the road ends in the reconnect box;
// confirming it gets the player back in, and no handler is left registered twice.
#include "tests/login/LoginFixture.h"

#include "src/app/DevozazTools.h"
#include "src/app/LoadPanel.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "tests/support/DisconnectBox.h"
#include "tests/support/LoopbackGame.h"

namespace Devozaz::test {
namespace {

// Ids whose handlers the road registers and removes again.
const std::vector<int32_t> RoadIds{NetWorkManager::EVENT_NETCONNECTED, NetWorkManager::EVENT_HTTPRECEIVE,
                                   NetWorkManager::EVENT_POOL_HAVE,    NetWorkManager::EVENT_POOL_NONE,
                                   20001, 20002, 20006, 21000, 20003, 24003, 27200, 28600, 30003};

class DisconnectTest : public LoginRoad {
protected:
    std::map<int32_t, size_t> HandlerCounts() const {
        std::map<int32_t, size_t> out;
        for (int32_t id : RoadIds) {
            const auto* list = net->Handlers(id);
            out[id] = list ? list->size() : 0;
        }
        return out;
    }
    // Closes the game server's side and waits for the reconnect box (the client notices the
    // loss when its wait for a reply, or its heartbeat, finds the connection gone).
    void DropAndAwaitBox() {
        box->Game().Push(sandbox::Step{sandbox::Step::Kind::Close, 0, {}, {}});
        ASSERT_TRUE(StepUntil([&] { return Shown("MessageBox/0/ButtonOK"); }, 30s));
        EXPECT_EQ(testsupport::DisconnectBoxText(), DevozazTools::GetLanguage(-20144));
    }
    void ConfirmBox() { ASSERT_TRUE(Click("MessageBox/0/ButtonOK")); }
    void EnterWithNewRole() {
        VisitorLogin();
        EnterServer();
        CreateRole();
        ThroughTheOpeningBattle();
        ASSERT_TRUE(InMainCity());
        ASSERT_TRUE(StepUntil([&] { return Count(18600) >= 1; }));
        driver.Step(5);
    }
    static std::vector<sandbox::Step> Reply(int16_t id, std::vector<uint8_t> body = {}) {
        return {::testsupport::LoopbackGame::WriteStep(id, body)};
    }
};

TEST_F(DisconnectTest, BeforeTheRoleListTheBoxReturnsToTheLoginScene) {
    json scenario = RoadScenario();
    scenario["game"]["replies"]["10001"] = json::array(); // the login goes unanswered
    Serve(scenario);
    OpenLoginScene();
    VisitorLogin();
    ASSERT_TRUE(Click("LoginPanel/Enter/ButtonEnter"));
    ASSERT_TRUE(StepUntil([&] { return Count(10001) == 1; }));
    DropAndAwaitBox();
    EXPECT_EQ(GameData::gameState, GameState::Login);
    box->Game().SetReply(10001, Reply(20001, box->Roles()->RoleListBody("device-under-test")));
    ConfirmBox();
    // Still in the Login state: the box brings the login scene back, and the player logs in again.
    ASSERT_TRUE(StepUntil([] { return GameData::gameState == GameState::Load; }));
    ASSERT_TRUE(StepUntil([&] { return GameData::gameState == GameState::Login && Shown("LoginPanel"); }));
    EnterWithNewRole();
    EXPECT_EQ(Count(10001), 2u);
}

TEST_F(DisconnectTest, DuringTheBurstTheBoxReconnectsAndEntersAgain) {
    json scenario = RoadScenario();
    scenario["game"]["replies"]["17200"] = json::array(); // the burst cannot finish
    Serve(scenario);
    OpenLoginScene();
    VisitorLogin();
    EnterServer();
    CreateRole();
    ASSERT_TRUE(StepUntil([&] { return Count(17200) == 1 && GameData::gameState == GameState::Load; }));
    const int32_t role = RoleListManager::LastPerson();
    DropAndAwaitBox();
    EXPECT_FALSE(NetData::playerData->isInit) << "the loading screen still waits";
    box->Game().SetReply(17200, Reply(27200));
    ConfirmBox();
    ASSERT_TRUE(InMainCity());
    EXPECT_TRUE(NetData::playerData->isInit);
    EXPECT_EQ(Count(10001), 2u);
    std::vector<sandbox::ReceivedFrame> enters = Frames(10002);
    ASSERT_EQ(enters.size(), 2u);
    EXPECT_EQ(BodyReader(enters[1]).Int(), role) << "the reconnect enters the role entered before";
    EXPECT_EQ(Count(10003), 1u) << "no second role";
    ASSERT_TRUE(StepUntil([&] { return Count(18600) >= 1; }));
    for (const auto& [id, n] : HandlerCounts()) EXPECT_LE(n, 1u) << "handlers of " << id;
}

TEST_F(DisconnectTest, InTheMainCityTheBoxReconnectsWithoutTheRoleWindow) {
    Serve(RoadScenario());
    OpenLoginScene();
    EnterWithNewRole();
    const std::map<int32_t, size_t> before = HandlerCounts();
    DropAndAwaitBox();
    ConfirmBox();
    ASSERT_TRUE(StepUntil([&] { return Count(10002) == 2; }));
    EXPECT_FALSE(Shown("RoleListPanel")) << "the reconnect goes straight to entering the world";
    ASSERT_TRUE(StepUntil([] { return GameData::gameState == GameState::Main && NetData::playerData->isInit; }));
    ASSERT_TRUE(StepUntil([&] { return Count(18600) == 2; }));
    driver.Step(5);
    EXPECT_EQ(Count(10001), 2u);
    EXPECT_EQ(HandlerCounts(), before) << "no handler is left registered twice";
    EXPECT_FALSE(Shown("MessageBox"));
}

TEST_F(DisconnectTest, ASecondReconnectBeforeTheRoleListReturnsToLogin) {
    json scenario = RoadScenario();
    scenario["game"]["replies"]["10001"] = json::array(); // answered by the test below
    Serve(scenario);
    box->Game().SetReply(10001, Reply(20001, box->Roles()->RoleListBody("device-under-test")));
    OpenLoginScene();
    EnterWithNewRole();
    box->Game().SetReply(10001, {}); // the reconnect's login goes unanswered
    DropAndAwaitBox();
    ConfirmBox();
    ASSERT_TRUE(StepUntil([&] { return Count(10001) == 2; }));
    DropAndAwaitBox();
    ConfirmBox();
    ASSERT_TRUE(StepUntil([] { return GameData::gameState == GameState::Login; }, 20s));
    EXPECT_FALSE(NetData::playerData);
    EXPECT_EQ(Count(10002), 1u);
    EXPECT_TRUE(Shown("LoginPanel"));
}

// A connection lost in the half second of fading into the loading scene: the loading scene's window
// refresh closes every window it does not open, and the box host only when no box is up, so the
// disconnect box survives it and still leads back.
TEST_F(DisconnectTest, ABoxShownWhileFadingIntoTheLoadingSceneStaysUp) {
    Serve(RoadScenario());
    OpenLoginScene();
    EnterWithNewRole();
    GameControl::instance()->LoadScene(GameState::Login);
    ASSERT_TRUE(StepUntil([] { return LoadPanel::instance() && LoadPanel::instance()->IsShow(); }));
    EXPECT_NE(GameData::gameState, GameState::Load) << "still fading";
    net->DisConnect(NetWorkManager::DisConnectServerClose);
    ASSERT_TRUE(testsupport::DisconnectBoxText());
    ASSERT_TRUE(StepUntil([] { return GameData::gameState == GameState::Load; }));
    driver.Step(2);
    EXPECT_TRUE(Shown("MessageBox/0/ButtonOK")) << "the loading scene's refresh closed the box";
    ConfirmBox();
    ASSERT_TRUE(StepUntil([&] { return GameData::gameState == GameState::Login && Shown("LoginPanel"); }));
}

} // namespace
} // namespace Devozaz::test
