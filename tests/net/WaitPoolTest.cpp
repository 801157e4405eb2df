// The awaited-reply pool and the waiting indicator: what a player sees while the client waits for
// replies, how a wait ends (a reply, an error reply, 30 seconds), and the pool's stored handlers.
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "src/net/ReceiveParse.h"
#include "tests/net/NetFixture.h"

namespace Devozaz::test {
namespace {

// Gives the tests a waiting indicator next to the network fixture, so they can compare what the
// pool holds with what the player sees.
class WaitPoolTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        panel = MakePanel();
        // A fatal failure here keeps the test body from running, so the tests use panel without
        // checking it.
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // The time scale is global and would otherwise carry over into the next test.
        eng::Time::SetTimeScale(1.0f);
        NetTest::TearDown();
    }

    // Request id with the indicator, awaiting reply.
    void Ask(int16_t request, int16_t reply, const eng::Handler& h, bool show = true) {
        // With show false the handler is still registered for the reply, but the reply id stays
        // out of waitPool and the indicator stays down.
        SendPackage p(request);
        p.Send(reply, h, show);
    }

    ConnectPanel* panel = nullptr;
};

TEST_F(WaitPoolTest, AReplyAwaitedTwiceKeepsTheIndicatorUpUntilTheSecond) {
    Serve(Game(json::array(), {{"13002", json::array({Frame(23002)})}}));
    Recorder none;
    net->AddEvent(NetWorkManager::EVENT_POOL_NONE, none.H(), false);
    std::vector<std::pair<size_t, bool>> during; // pool size and indicator while each reply is handled
    Recorder reply;
    // Samples from inside the handler, because the state after both replies would not show when
    // each entry leaves the pool.
    reply.body = [&](Recorder&) { during.emplace_back(net->waitPool().size(), panel->IsShow()); };
    net->AddEvent(23002, reply.H(), false);

    // The requests carry no handler of their own; the listener above does the recording.
    Ask(13002, 23002, {});
    Ask(13002, 23002, {});
    // The pool holds one entry per request, duplicates included. Were the id stored once, the
    // first reply would already hide the indicator.
    EXPECT_EQ(net->waitPool(), (std::vector<int16_t>{23002, 23002}));
    EXPECT_TRUE(panel->IsShow());
    ReceiveAndStep(2);
    // An entry leaves the pool only after its reply has been handled: the first reply still sees 2
    // entries, the second sees 1, and then the pool is empty.
    EXPECT_EQ(during, (std::vector<std::pair<size_t, bool>>{{2, true}, {1, true}}));
    EXPECT_TRUE(net->waitPool().empty());
    EXPECT_FALSE(panel->IsShow());
    // The event marks the pool running empty, so the first of the two replies does not raise it.
    EXPECT_EQ(none.calls, 1);
}

TEST_F(WaitPoolTest, TheSuccessHandlerRunsOnceAfterTheLastAwaitedReply) {
    Serve(Game(json::array(), {{"13200", json::array({Frame(23200)})}, {"12000", json::array({Frame(22000)})}}));
    std::vector<std::string> order;
    Recorder a{&order, "23200"}, b{&order, "22000"}, right{&order, "right"}, wrong{&order, "wrong"};
    Ask(13200, 23200, a.H());
    Ask(12000, 22000, b.H());
    // With an empty id list this adds nothing to wait for; it only stores the handlers for the two
    // replies already pending.
    net->AddPool(right.H(), wrong.H(), {});
    ReceiveAndStep(2);
    // The success handler comes after the last reply's own handler, so it can rely on what both
    // replies brought.
    EXPECT_EQ(order, (std::vector<std::string>{"23200", "22000", "right"}));
}

TEST_F(WaitPoolTest, AReplyToARequestWithoutTheIndicatorLeavesThePoolAlone) {
    Serve(Game(json::array(), {{"10008", json::array({Frame(20008, json::array({F("byte", 0)}))})}}));
    Recorder none, reply;
    net->AddEvent(NetWorkManager::EVENT_POOL_NONE, none.H(), false);
    Ask(10008, 20008, reply.H(), false);
    EXPECT_TRUE(net->waitPool().empty());
    EXPECT_FALSE(panel->IsShow());
    ReceiveAndStep(1);
    EXPECT_EQ(reply.calls, 1);
    // The pool was empty all along, so this reply does not count as emptying it.
    EXPECT_EQ(none.calls, 0);
}

struct TimeOutCase {
    const char* name;
    float timeScale;
    std::vector<float> opensAt; // seconds of real time at which the indicator (re)opens
    float quietUntil;           // no box before this
    float boxBy;                // the box by this
};

TEST_F(WaitPoolTest, AWaitOfThirtySecondsEndsInTheLostConnectionBox) {
    // The bounds lie 0.2 seconds either side of the last opening plus 30: reopening at 20 gives
    // 49.8 and 50.2.
    const TimeOutCase cases[] = {
        {"one opening", 1.0f, {0.0f}, 29.8f, 30.2f},
        {"opening again at 20 restarts the wait", 1.0f, {0.0f, 20.0f}, 49.8f, 50.2f},
        {"time scale 2: still 30 seconds of real time", 2.0f, {0.0f}, 29.8f, 30.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ended with its connection lost and a box shown, so its server and the
        // box state are cleared before the next one starts.
        if (box)
            box->Stop();
        testsupport::ForgetDisconnectBox();
        net->isShowConnectPanel = false;
        Serve(Game(json::array()));
        eng::Time::SetTimeScale(c.timeScale);
        eng::LogCapture log;
        float now = 0;
        // now is the real time already played. In the second case it goes from 0 to 20, and the
        // advance to 49.8 below is then 29.8 seconds.
        for (float at : c.opensAt) {
            if (at > now)
                driver.Advance(at - now);
            now = at;
            // The server has no reply scripted for either request, so both stay awaited until the
            // wait gives up.
            Ask(12002, 22001, {});
            Ask(10006, 20003, {});
        }
        driver.Advance(c.quietUntil - now);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_TRUE(panel->IsShow());
        driver.Advance(c.boxBy - c.quietUntil);
        EXPECT_EQ(Boxes(), (std::vector<int32_t>{NetWorkManager::TextLost}));
        EXPECT_FALSE(panel->IsShow());
        EXPECT_EQ(net->DisConnectLog().back(), NetWorkManager::DisConnectLost);
        EXPECT_FALSE(net->HasSocket());
        // One line per reply still awaited when the wait gave up.
        EXPECT_EQ(log.Count("waiting for reply 22001 timed out"), c.opensAt.size());
        EXPECT_EQ(log.Count("waiting for reply 20003 timed out"), c.opensAt.size());
        eng::Time::SetTimeScale(1.0f);
    }
}

TEST_F(WaitPoolTest, ATimeOutThatFindsTheIndicatorHiddenDoesNothing) {
    Serve(Game(json::array()));
    panel->ButtonOpen();
    panel->ButtonClose();
    // One second beyond the 30 second limit, so a timeout left over from the opening would have
    // fired by now.
    driver.Advance(31.0f);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(net->IsConnected());
}

TEST_F(WaitPoolTest, TheLoadingIconTurnsWhileShown) {
    ASSERT_TRUE(panel->loading);
    panel->ButtonOpen();
    driver.Step(2);
    // Two steps turn the icon by 12 degrees in all. The same angle after two more steps below
    // shows that it stands still while hidden.
    EXPECT_NEAR(panel->loading->transform().localEulerAngles().z, -12.0f, 0.01f);
    panel->ButtonClose();
    driver.Step(2);
    EXPECT_NEAR(panel->loading->transform().localEulerAngles().z, -12.0f, 0.01f);
}

// The error reply names the reply id that failed: the failed request's handler goes, the id's
// listeners stay, the player sees the server's text, and 20000 itself reaches no handler.
TEST_F(WaitPoolTest, AnErrorReplyDropsTheFailedRequestAndTipsItsText) {
    // The first short is the code of the text to show, the second the id of the reply that will
    // not come.
    json refuse = json::array({Frame(20000, json::array({F("short", -20001), F("short", 20008)}))});
    Serve(Game(json::array(), {{"10010", refuse}}));
    Recorder request, listener, error, wrong;
    // Listener and request share the id 20008, so the test can tell whether the error reply
    // removes only the request's handler.
    net->AddEvent(20008, listener.H(), true);
    net->AddEvent(NetWorkManager::SM_PROTOCOL, error.H(), true);
    SendPackage p(10010);
    p.addByte(3);
    p.Send(20008, request.H(), true);
    net->AddPool({}, wrong.H(), {});
    ReceiveAndStep(1);
    EXPECT_EQ(request.calls, 0);
    EXPECT_EQ(error.calls, 0);
    // The failed reply was the last one awaited, so the pool empties through a failure and the
    // failure handler runs.
    EXPECT_EQ(wrong.calls, 1);
    EXPECT_TRUE(net->waitPool().empty());
    EXPECT_FALSE(panel->IsShow());
    EXPECT_EQ(net->WaitingReplies(20008), 0u);
    // Must be fatal: events.back() below needs at least one event.
    ASSERT_EQ(EventCount(static_cast<int32_t>(UIManager::MessageInfo::HeadInfo)), 1u);
    EXPECT_EQ(std::any_cast<std::string>(events.back().objs.at(0)), "-20001");

    // A later 20008 reaches the listener, not the dropped request.
    Server().Push(sandbox::ParseStep(Frame(20008, json::array({F("byte", 0)})), "push"));
    ReceiveAndStep(1);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(request.calls, 0);
}

TEST_F(WaitPoolTest, ClearAllPoolRunsTheSuccessHandlerElseTheFailureHandler) {
    struct Case {
        const char* name;
        bool withRight;
        bool runRight;
        std::vector<std::string> ran;
    };
    // The failure handler runs in two situations: no success handler is stored, or runRight is
    // false even though one is. The pool-empty event comes before either handler.
    const Case cases[] = {
        {"success stored", true, true, {"none", "right"}},
        {"only failure stored", false, true, {"none", "wrong"}},
        {"the caller knows it failed", true, false, {"none", "wrong"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> ran;
        Recorder right{&ran, "right"}, wrong{&ran, "wrong"}, none{&ran, "none"};
        net->AddEvent(NetWorkManager::EVENT_POOL_NONE, none.H(), false);
        // Passing ids fills the pool and raises the indicator directly, so no server or request is
        // needed here.
        net->AddPool(c.withRight ? right.H() : eng::Handler(), wrong.H(), {20003, 20004});
        EXPECT_TRUE(panel->IsShow());
        net->ClearAllPool(c.runRight);
        EXPECT_EQ(ran, c.ran);
        EXPECT_TRUE(net->waitPool().empty());
        EXPECT_FALSE(panel->IsShow());
        // The recorders live for one pass of the loop, so the listener has to go before the next
        // case raises the event again.
        net->RemoveEvent(NetWorkManager::EVENT_POOL_NONE, none.H());
    }
}

} // namespace
} // namespace Devozaz::test
