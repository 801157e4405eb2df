// The four kinds of disconnect as the player meets them: the box each shows (exactly one at a
// time), where its button leads, and what survives the reset of the connection.
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "src/app/GameData.h"
#include "src/app/TimeManager.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "tests/net/NetFixture.h"

namespace Devozaz::test {
namespace {

// Provokes disconnects by a direct call, a send after the server has stopped, a 30003 frame from
// the server and a jump in real time, then compares what is left with the expected state. A test
// scripts the loopback server or calls the manager directly, registers handlers, causes the
// disconnect and then presses the box's button to see where it leads. Game and connection state is
// static, so the table test sets it again on every pass.
class DisconnectTest : public NetTest {};

enum class Cause { Asked, LostOnSend, ServerClose, ClockGap };

// One row of the table: kind is the number expected in the disconnect log, boxes the texts shown,
// and the two flags say what confirming the box must cause. An empty boxes list means no box at
// all.
struct KindCase {
    const char* name;
    Cause cause;
    int32_t kind;
    std::vector<int32_t> boxes;
    bool reconnects;
    bool toLogin;
};

TEST_F(DisconnectTest, EachKindShowsItsOneBoxAndKeepsOnlyTheSavedHandlers) {
    const KindCase cases[] = {
        {"asked for by the client", Cause::Asked, 0, {}, false, false},
        {"send on a lost connection", Cause::LostOnSend, 1, {NetWorkManager::TextLost}, true, false},
        {"server close 30003", Cause::ServerClose, 2, {NetWorkManager::TextServerClose}, false, true},
        {"clock gap over 300 seconds", Cause::ClockGap, 3, {NetWorkManager::TextTimeGap}, false, true},
    };
    ConnectPanel* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (box)
            box->Stop();
        testsupport::ForgetDisconnectBox();
        reconnectLog.Clear();
        // Compared with exactly 1 on each pass; without this reset the second pass would end at 2.
        closeAlls = 0;
        GameData::gameState = GameState::Main;
        // Cleared so that a Login left by the server close pass cannot satisfy the clock gap pass
        // after it.
        GameData::gameNextState = static_cast<GameState>(0);
        // The close frame is tied to 10001, which is sent only after the handlers are registered,
        // so the disconnect finds them in place.
        json onConnect = json::array();
        if (c.cause == Cause::ServerClose)
            onConnect.push_back(Frame(30003));
        Serve(Game(json::array(), {{"10001", onConnect}}));
        NetData::playerData = std::make_shared<PlayerData>();

        Recorder saved, listener, request;
        // Both handlers share one id and differ in the last argument: true survives the reset,
        // false does not.
        net->AddEvent(21003, saved.H(), true);
        net->AddEvent(21003, listener.H(), false);
        SendPackage(10001).Send(20001, request.H(), true);
        // The indicator must be showing now, or finding it hidden later would prove nothing.
        ASSERT_TRUE(panel->IsShow());
        size_t before = net->DisConnectLog().size();
        OpenBox();

        switch (c.cause) {
        case Cause::Asked: net->DisConnect(NetWorkManager::DisConnectSilent); break;
        case Cause::LostOnSend:
            Server().Stop();
            // A send made before the receive side has ended could still be accepted by the socket,
            // and no loss would be noticed.
            ASSERT_TRUE(net->WaitForReceiveEnd(LoopbackWait));
            SendPackage(101).Send();
            break;
        case Cause::ServerClose: ReceiveAndStep(1); break;
        case Cause::ClockGap:
            ASSERT_NE(TimeManager::instance(), nullptr);
            TimeManager::instance()->saveTime = eng::Time::realtimeSinceStartup(); // its last pass: now
            // One second over the limit of 300, counted from the saveTime just set.
            driver.SetRealTimeGap(301.0f);
            driver.Step();
            break;
        }
        // The log grows over the passes, so growth by exactly one is checked; it also guards
        // back() against an empty log.
        ASSERT_EQ(net->DisConnectLog().size(), before + 1);
        EXPECT_EQ(net->DisConnectLog().back(), c.kind);
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_EQ(closeAlls, 1);
        // The connection is reset: no socket, nothing queued or awaited, the indicator hidden.
        EXPECT_FALSE(net->HasSocket());
        EXPECT_FALSE(NetData::Connected);
        EXPECT_EQ(net->Queued(), 0u);
        EXPECT_TRUE(net->waitPool().empty());
        EXPECT_EQ(net->WaitingReplies(20001), 0u);
        EXPECT_FALSE(panel->IsShow());
        // Saved handlers survive; the others are gone.
        ASSERT_NE(net->Handlers(21003), nullptr);
        EXPECT_EQ(net->Handlers(21003)->size(), 1u);
        EXPECT_EQ(net->Handlers(21003)->front(), saved.H());
        EXPECT_TRUE(net->HasEvent(NetWorkManager::SM_SERVER_CLOSE));
        EXPECT_TRUE(net->HasEvent(NetWorkManager::EVENT_POOL_HAVE));

        // The result is not asserted here because the silent kind has no box to confirm.
        testsupport::ConfirmDisconnectBox();
        GameControl::instance()->StopRoutine("LoadAfterFade"); // the scene change is not under test
        EXPECT_EQ(Reconnects(), c.reconnects ? 1 : 0);
        EXPECT_EQ(GameData::gameNextState == GameState::Login, c.toLogin);
        EXPECT_FALSE(net->isShowConnectPanel);
        NetData::playerData.reset();
    }
}

TEST_F(DisconnectTest, OnlyOneBoxUntilThePlayerAnswersIt) {
    Serve(Game(json::array({Frame(30003)})));
    ReceiveAndStep(1);
    EXPECT_EQ(Boxes(), (std::vector<int32_t>{NetWorkManager::TextServerClose}));
    closeAlls = 0;
    OpenBox();
    net->DisConnect(NetWorkManager::DisConnectLost);
    net->DisConnect(NetWorkManager::DisConnectTimeGap);
    net->DisConnect(NetWorkManager::DisConnectSilent);
    EXPECT_EQ(Boxes(), (std::vector<int32_t>{NetWorkManager::TextServerClose}));
    EXPECT_EQ(closeAlls, 0); // the pending box stays
    ASSERT_TRUE(testsupport::ConfirmDisconnectBox());
    net->DisConnect(NetWorkManager::DisConnectLost);
    // The answered box is no longer listed, so a new disconnect may show its own.
    EXPECT_EQ(Boxes(), (std::vector<int32_t>{NetWorkManager::TextLost}));
}

TEST_F(DisconnectTest, TheLostConnectionBoxInTheLoginStateReloadsTheLoginScene) {
    // The same kind of loss reconnects from Main in the table above; only the state differs here.
    GameData::gameState = GameState::Login;
    net->DisConnect(NetWorkManager::DisConnectLost);
    ASSERT_TRUE(testsupport::ConfirmDisconnectBox());
    EXPECT_EQ(Reconnects(), 0);
    EXPECT_EQ(GameData::gameNextState, GameState::Login);
}

TEST_F(DisconnectTest, AHandlerThatDisconnectsEndsTheFramesDispatch) {
    json batch = json::array({Frame(20001), Frame(20002), Frame(20003)});
    Serve(Game(json::array({{{"batch", batch}}})));
    std::vector<std::string> order;
    Recorder first{&order, "20001"}, second{&order, "20002"}, third{&order, "20003"};
    second.body = [this](Recorder&) { net->DisConnect(NetWorkManager::DisConnectSilent); };
    net->AddEvent(20001, first.H(), true);
    net->AddEvent(20002, second.H(), true);
    // Registered as saved, so it outlives the reset: its silence comes from the dropped frame, not
    // from a removed handler.
    net->AddEvent(20003, third.H(), true);
    ReceiveAndStep(3);
    // Two more steps give a frame wrongly left in the queue the chance to reach its handler.
    driver.Step(2);
    EXPECT_EQ(order, (std::vector<std::string>{"20001", "20002"}));
    EXPECT_EQ(net->Queued(), 0u);
}

} // namespace
} // namespace Devozaz::test
