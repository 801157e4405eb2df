/*
 * Checks how the network manager ends a connection and how it keeps track of requests that wait
 * for a reply. The fixture installs a disconnect box the tests can read and confirm: a test calls
 * DisConnect or raises a server event, compares the box ids, then presses the button and looks for
 * a reconnect or a change to the login state. The waiting tests push a raw frame and step the
 * driver, since replies are handled and the waiting flag is updated in a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/NetWait.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "tests/app/AppFixture.h"
#include "tests/support/DisconnectBox.h"

namespace Devozaz::test {
namespace {

struct Reply {
    int calls = 0;
    void On(const eng::Objs&) { ++calls; }
};

class NetWorkManagerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        MakeRoot();
        net = NetWorkManager::instance();
        ASSERT_NE(net, nullptr);
        testsupport::InstallDisconnectBox();
    }
    NetWorkManager* net = nullptr;
    // The disconnect box that is up, by its text id.
    static std::vector<int32_t> Boxes() { return testsupport::DisconnectBoxIds(); }
    // Reconnects started by the box's button: without a login window each is logged.
    int Reconnects() const { return static_cast<int>(reconnectLog.Count("no login window to reconnect with")); }
    eng::LogCapture reconnectLog;
};

TEST_F(NetWorkManagerTest, ServerCloseHandlerSurvivesTheReset) {
    net->Init();
    Reply feature;
    // The last argument, false, makes this an ordinary handler that the reset drops, in contrast
    // to the manager's own close handler.
    net->AddEvent(20002, eng::Handler(&feature, &Reply::On), false);
    NetData::Connected = true;
    net->DoEvent(NetWorkManager::SM_SERVER_CLOSE);
    EXPECT_EQ(net->DisConnectLog(), (std::vector<int32_t>{2}));
    EXPECT_FALSE(NetData::Connected);
    EXPECT_FALSE(net->HasEvent(20002));
    EXPECT_TRUE(net->HasEvent(NetWorkManager::SM_SERVER_CLOSE));
    EXPECT_EQ(Boxes(), (std::vector<int32_t>{-20161}));
}

// Expected outcome for one disconnect type: type 1 offers a reconnect, types 2 and 3 lead to
// login, and type 0 shows no box.
struct BoxCase {
    int32_t type;
    std::vector<int32_t> boxes;
    int reconnects;
    bool toLogin;
};

TEST_F(NetWorkManagerTest, DisconnectBoxByType) {
    const BoxCase cases[] = {
        {0, {}, 0, false}, {1, {-20144}, 1, false}, {2, {-20161}, 0, true}, {3, {-20162}, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        testsupport::ForgetDisconnectBox();
        reconnectLog.Clear();
        // Cleared for each case, or the Login left by type 2 would let type 3 pass without setting
        // it.
        GameData::gameNextState = static_cast<GameState>(0);
        net->DisConnect(c.type);
        EXPECT_EQ(Boxes(), c.boxes);
        testsupport::ConfirmDisconnectBox();
        EXPECT_EQ(Reconnects(), c.reconnects);
        EXPECT_EQ(GameData::gameNextState == GameState::Login, c.toLogin);
        EXPECT_FALSE(net->isShowConnectPanel);
    }
}

TEST_F(NetWorkManagerTest, OneDisconnectBoxAtATime) {
    net->DisConnect(1);
    // The second disconnect is logged but shows no box while the first is up; confirming frees the
    // place for the next.
    net->DisConnect(3);
    EXPECT_EQ(Boxes(), (std::vector<int32_t>{-20144}));
    EXPECT_EQ(net->DisConnectLog(), (std::vector<int32_t>{1, 3}));
    ASSERT_TRUE(testsupport::ConfirmDisconnectBox());
    net->DisConnect(3);
    EXPECT_EQ(Boxes(), (std::vector<int32_t>{-20162}));
}

// An unpaced loop waits on the network while a request waits for its reply, and stops as soon as
// none does: whether the reply came, or the requests were dropped between two frames.
TEST_F(NetWorkManagerTest, TheNetworkIsAwaitedExactlyWhileARequestWaits) {
    using eng::net::NetWait;
    Reply reply;
    const eng::Handler h(&reply, &Reply::On);
    driver.Step();
    EXPECT_FALSE(NetWait::Awaited());
    net->AwaitReply(20002, h);
    driver.Step();
    EXPECT_TRUE(NetWait::Awaited());
    // Bytes 0x4E 0x22 are 0x4E22 = 20002, the id awaited above, high byte first.
    net->ReceiveList()->Push(ReceiveParse::FromFrame(std::vector<uint8_t>{0, 0, 0x4E, 0x22, 0, 0, 0, 0}));
    driver.Step();
    EXPECT_EQ(reply.calls, 1);
    EXPECT_FALSE(NetWait::Awaited());

    net->AwaitReply(20002, h);
    driver.Step();
    EXPECT_TRUE(NetWait::Awaited());
    // Drops the waiting request without running its handler, so the call count stays at 1.
    net->DisConnect(NetWorkManager::DisConnectSilent);
    driver.Step();
    EXPECT_FALSE(NetWait::Awaited());
    EXPECT_EQ(reply.calls, 1);
}

TEST_F(NetWorkManagerTest, NoSocketMeansNotConnected) { EXPECT_FALSE(net->IsConnected()); }

} // namespace
} // namespace Devozaz::test
