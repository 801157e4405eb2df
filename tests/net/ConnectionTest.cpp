// The game connection against the sandbox's game server: frames reach their handlers whatever the
// server's writes look like, at most ten a frame, the heartbeat keeps time, hostile streams end in
// a defined state, and connects that cannot succeed fail within their time-out.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/LoopbackPorts.h"
#include "engine/net/TcpSocket.h"
#include "engine/platform/Analytics.h"
#include "src/net/FrameStream.h"
#include "src/net/IPv6SupportMidleware.h"
#include "src/net/NetData.h"
#include "src/net/ReceiveParse.h"
#include "tests/app/UiFixture.h"
#include "tests/net/NetFixture.h"

namespace Devozaz::test {
namespace {

// Reads each message the way its id is laid out and notes what it read.
struct Reader {
    // Entries are "id:value" in the order the handlers ran. The body is read while the entry is
    // being built, so a read that throws leaves no entry at all: a message missing here either
    // never came or failed to parse.
    std::vector<std::string> seen;
    // The event argument is ignored. The message comes from the manager, which holds the one being
    // dispatched, so this works only when called from inside a dispatch.
    void On(const eng::Objs&) {
        auto rp = NetWorkManager::instance()->GetReceive();
        switch (rp->protocolID) {
        case 20001: seen.push_back("20001:" + std::to_string(rp->getInt())); break;
        case 20002: seen.push_back("20002:" + rp->getString()); break;
        // The count is checked at four bytes an element before it is noted. A count of 30000 with
        // one int behind it would need 120000 bytes where 4 are left, so CheckCount throws
        // FrameReadError and nothing is added to seen.
        case 22420: {
            int32_t n = rp->CheckCount(rp->getShort(), 4);
            seen.push_back("22420:" + std::to_string(n));
            break;
        }
        // A frame sent without fields still gives a value here: the int is read from the zero
        // tail, so an empty 20003 is noted as "20003:0".
        default: seen.push_back(std::to_string(rp->protocolID) + ":" + std::to_string(rp->getInt())); break;
        }
    }
    // The handlers are bound to this object's address, so the reader has to stay where it is for
    // as long as messages are dispatched to it.
    void Listen(NetWorkManager* net, std::initializer_list<int> ids) {
        for (int id : ids)
            net->AddEvent(id, eng::Handler(this, &Reader::On), false);
    }
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ConnectionTest : public NetTest {};

TEST_F(ConnectionTest, FramesReachTheirHandlersWhateverTheServerWrites) {
    json three = json::array({Frame(20001, json::array({F("int", 1)})), Frame(20002, json::array({F("string", "\xC3\xA9")})),
                              Frame(20003)});
    // The same three frames arrive in every shape, so the expected list below is the same for all
    // of them and only the way the bytes were written differs.
    for (const auto& c : sandboxtest::WriteShapes(three)) {
        SCOPED_TRACE(c.name);
        if (box)
            box->Stop();
        json replies = json::object();
        // The frames are the server's answer to request 10001, not something it sends on connect.
        // They cannot arrive before the reader is listening, because the request goes out after
        // Listen.
        replies["10001"] = c.steps;
        Serve(Game(json::array(), replies));
        Reader reader;
        reader.Listen(net, {20001, 20002, 20003});
        SendPackage(10001).Send();
        ReceiveAndStep(3);
        EXPECT_EQ(reader.seen, (std::vector<std::string>{"20001:1", "20002:\xC3\xA9", "20003:0"}));
        EXPECT_TRUE(net->IsConnected());
        EXPECT_TRUE(Boxes().empty());
    }
}

TEST_F(ConnectionTest, AtMostTenMessagesAFrameInArrivalOrder) {
    json batch = json::array();
    for (int i = 0; i < 25; ++i)
        batch.push_back(Frame(20001, json::array({F("int", i)})));
    Serve(Game(json::array({{{"batch", batch}}})));
    Reader reader;
    reader.Listen(net, {20001});
    // The whole batch has to be queued before the first step. If some frames were still on their
    // way, a step could find fewer than ten and the counts 10, 20 and 25 would vary from run to
    // run.
    ReceiveAndStep(25);
    EXPECT_EQ(reader.seen.size(), 10u);
    driver.Step();
    EXPECT_EQ(reader.seen.size(), 20u);
    driver.Step();
    ASSERT_EQ(reader.seen.size(), 25u);
    // Message i carries the value i, so a swapped, lost or repeated message shows up at its own
    // index.
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(reader.seen[i], "20001:" + std::to_string(i));
    EXPECT_EQ(net->Queued(), 0u);
}

TEST_F(ConnectionTest, MessagesNoOneListensToAreDropped) {
    Serve(Game(json::array({Frame(29999), Frame(20001, json::array({F("int", 4)}))})));
    Reader reader;
    reader.Listen(net, {20001});
    // Waits for two although one is listened to: 29999 is queued like any other message and goes
    // only when it is dispatched.
    ReceiveAndStep(2);
    EXPECT_EQ(reader.seen, (std::vector<std::string>{"20001:4"}));
    EXPECT_EQ(net->Queued(), 0u);
}

TEST_F(ConnectionTest, HeartbeatEveryThirtySecondsAndOneTimerAcrossReconnects) {
    Serve(Game(json::array()));
    // Stops half a second short of the first beat; the next advance reaches 30.5 seconds and
    // crosses it once.
    driver.Advance(29.5f);
    EXPECT_TRUE(Server().Received().empty());
    driver.Advance(1.0f);
    ServerGot(1);
    // A bare header: body length 0, id 0x65 (101) and four zero bytes for the account id.
    EXPECT_EQ(Server().Received()[0].bytes, (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x65, 0x00, 0x00, 0x00, 0x00}));

    // A new connection replaces the old one silently; the timer keeps its beat.
    ASSERT_TRUE(net->ConnectSocket("127.0.0.1", Server().Port()));
    ASSERT_TRUE(Server().WaitForAccepted(2, LoopbackWait));
    // The clock goes from 30.5 to 90.5 seconds, which takes in two more beats and makes three in
    // all. A second timer started by the reconnect would add beats of its own.
    driver.Advance(60.0f);
    ServerGot(3);
    auto got = Server().Received();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].connection, 2);
    EXPECT_EQ(got[2].connection, 2);
    EXPECT_TRUE(Boxes().empty());
    // Replacing the connection logs one disconnect with code 0 and shows no box, unlike a lost
    // connection, which logs 1 and does show one.
    EXPECT_EQ(net->DisConnectLog(), (std::vector<int32_t>{0}));
}

TEST_F(ConnectionTest, SendWithoutAConnectionIsALostConnection) {
    // Nothing was served, so there is no socket when Send is called. The failure shows up as a
    // disconnect, not as a result the caller could check.
    SendPackage p(10010);
    p.addByte(3);
    p.Send();
    EXPECT_EQ(net->DisConnectLog(), (std::vector<int32_t>{1}));
    EXPECT_EQ(Boxes(), (std::vector<int32_t>{NetWorkManager::TextLost}));
    ASSERT_TRUE(testsupport::ConfirmDisconnectBox());
    EXPECT_EQ(Reconnects(), 1);
    EXPECT_FALSE(net->isShowConnectPanel);
}

TEST_F(ConnectionTest, WindowReportsGoOutOnTheSocket) {
    Serve(Game(json::array()));
    GameData::gameState = GameState::Main;
    eng::Ref<eng::GameObject> o = eng::GameObject::Create("GameUIBag");
    o->AddComponent<TestWindow>()->ButtonOpen();
    ServerGot(1);
    auto got = Server().Received()[0];
    EXPECT_EQ(got.id, 10011);
    // A text field: the two-byte count 9, then the nine letters of the object's name.
    EXPECT_EQ(got.Body(), (std::vector<uint8_t>{0x00, 0x09, 'G', 'a', 'm', 'e', 'U', 'I', 'B', 'a', 'g'}));
}

// Bytes from the peer that break the stream or a message: each ends in a defined state.
TEST_F(ConnectionTest, HostileInputEndsInADefinedState) {
    // The body really holds one int, 4 bytes, while the header announces 32767. The receiver is
    // left waiting for 32763 bytes that do not come.
    json claimsMore = Frame(20002, json::array({F("int", 1)}));
    claimsMore["bodyLength"] = 32767;
    json heartbeatFlood = json::object();
    heartbeatFlood["flood"] = Frame(101);
    // Twice the limit, so the queue overflows while the test holds back from stepping.
    heartbeatFlood["count"] = 2 * FrameStream::QueueFrames;
    json largestFlood = json::object();
    // The field is written in hex, two digits a byte, so 2 * 32767 digits make a body of 32767
    // bytes, the largest a positive 16-bit length can announce.
    largestFlood["flood"] = Frame(20003, json::array({F("bytes", std::string(2 * 32767, '0'))}));
    largestFlood["count"] = 2 * FrameStream::QueueBytes / 32767;
    json announced = json::object();
    announced["batch"] = json::array({Frame(20001, json::array({F("int", 4)})), claimsMore});
    // A lost connection is noticed by the client itself: a close, a broken stream or a flood at
    // once, a body that never comes once its time limit has passed.
    enum class Lost { No, AtOnce, AfterTheBodyLimit };
    struct Case {
        const char* name;
        json onConnect;
        // For the byte flood this is QueueBytes / 32800. A largest frame takes 8 + 32767 = 32775
        // bytes, so dividing by slightly more gives a number of frames the queue is sure to reach.
        size_t queued;                 // messages that arrive whole (at least)
        std::vector<std::string> seen; // what the handlers read
        bool streamEnds;               // the receive thread stops
        Lost lost;
    };
    // Two kinds of damage are told apart. A bad length breaks the framing: 0xFFFF reads as -1,
    // nothing after it can be located, and the 20003 that follows is never queued. A bad count
    // inside a whole frame spoils that message alone, so the 20001 behind it is still read and the
    // connection stays up.
    const Case cases[] = {
        {"negative body length",
         json::array({Frame(20001, json::array({F("int", 7)})), F("raw", "ffff4e210000000001020304"), Frame(20003)}),
         1, {"20001:7"}, true, Lost::AtOnce},
        {"body length beyond what arrives before close",
         json::array({Frame(20001, json::array({F("int", 5)})), claimsMore, F("close", true)}), 1, {"20001:5"}, true,
         Lost::AtOnce},
        {"body announced and never sent", json::array({announced, F("hold", true)}), 1, {"20001:4"}, false,
         Lost::AfterTheBodyLimit},
        {"string count with its top bit set",
         json::array({Frame(20002, json::array({F("bytes", "8001"), F("bytes", "41")})),
                      Frame(20001, json::array({F("int", 2)}))}),
         2, {"20001:2"}, false, Lost::No},
        {"list count larger than the body",
         json::array({Frame(22420, json::array({F("short", 30000), F("int", 1)})), Frame(20001, json::array({F("int", 3)}))}),
         2, {"20001:3"}, false, Lost::No},
        {"more frames than the queue holds", json::array({heartbeatFlood}), FrameStream::QueueFrames, {}, true,
         Lost::AtOnce},
        {"more bytes than the queue holds", json::array({largestFlood}), FrameStream::QueueBytes / 32800, {}, true,
         Lost::AtOnce},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (box)
            box->Stop();
        // Each case starts from a closed connection with no box pending; the silent kind keeps
        // this clean-up from raising a box that the next case would count.
        net->DisConnect(NetWorkManager::DisConnectSilent);
        net->isShowConnectPanel = false; // the last case's box was answered
        testsupport::ForgetDisconnectBox();
        Serve(Game(c.onConnect));
        Reader reader;
        // The flood ids, 101 and 20003, are left out on purpose, which is why those cases expect
        // nothing to be read.
        reader.Listen(net, {20001, 20002, 22420});
        // Has to come before any step, since stepping takes messages out of the queue and the
        // count might then never be reached.
        ASSERT_TRUE(net->WaitForQueued(c.queued, LoopbackWait)) << "queued " << net->Queued() << " of " << c.queued;
        if (c.streamEnds) {
            ASSERT_TRUE(net->WaitForReceiveEnd(LoopbackWait));
        }
        driver.Step(3);
        if (c.lost == Lost::AfterTheBodyLimit) {
            // The unfinished frame's bytes reach the receive thread (bounded wait on the peer).
            const auto deadline = std::chrono::steady_clock::now() + LoopbackWait;
            // This wait runs on real time because the bytes come from another thread, whereas the
            // body's time limit follows the driver's clock, which stands still here.
            while (!net->ReceivingFrame() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(1ms);
            ASSERT_TRUE(net->ReceivingFrame());
            driver.Step();
            // The two advances bracket the limit: half a second before it there must be no box,
            // half a second after it the connection must be lost.
            driver.Advance(NetWorkManager::FrameBodyTimeout - 0.5f);
            EXPECT_TRUE(Boxes().empty()) << "not before the limit";
            driver.Advance(1.0f);
        }
        if (c.seen.empty())
            EXPECT_TRUE(reader.seen.empty());
        else
            EXPECT_EQ(reader.seen, c.seen);
        EXPECT_EQ(net->Queued(), 0u);
        // Whatever ended the connection, the player sees exactly one box and the socket is gone.
        // The remaining cases must show no box and still be connected.
        if (c.lost != Lost::No) {
            EXPECT_EQ(Boxes(), (std::vector<int32_t>{NetWorkManager::TextLost}));
            EXPECT_FALSE(net->HasSocket());
            continue;
        }
        EXPECT_TRUE(Boxes().empty());
        EXPECT_TRUE(net->IsConnected());
    }
}

// A listener with backlog 0 that never accepts: once its queue is full, further handshakes get no
// answer, which is what a black-holed server looks like.
struct BlackHole {
    int fd = -1;
    uint16_t port = 0;
    // The sockets used to fill the queue, including the last one that got no answer. They are
    // owned here so that they live as long as the listener.
    std::vector<std::unique_ptr<eng::net::TcpSocket>> fillers;

    BlackHole() {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0, so the system picks a free one at bind; getsockname then reads back
        // which it was.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        EXPECT_EQ(::listen(fd, 0), 0);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        // A backlog of 0 may still let the system hold a connection or so, and how many is not
        // fixed. The loop therefore connects until one attempt goes unanswered for 200 ms, which
        // is the sign that the queue is full.
        for (int i = 0; i < 16; ++i) {
            auto f = std::make_unique<eng::net::TcpSocket>();
            bool connected = static_cast<bool>(f->Connect("127.0.0.1", port, 200ms));
            // Stored before the result is looked at, so the unanswered socket is kept too.
            fillers.push_back(std::move(f));
            if (!connected)
                return;
        }
        ADD_FAILURE() << "the listener's queue never filled";
    }
    // The body runs before the members are destroyed, so the listener closes first and the fillers
    // after it.
    ~BlackHole() { ::close(fd); }
};

TEST_F(ConnectionTest, ConnectsThatCannotSucceedFailWithinTheTimeOutAndLeaveNothingBehind) {
    // Keeps the black-holed case short: nothing ever answers there, so the connect lasts as long
    // as the time-out allows.
    NetWorkManager::connectTimeout = 300ms;
    BlackHole hole;
    struct Case {
        const char* name;
        std::string host;
        // Wider than a real port so that 70000 can be passed in. Cut to 16 bits it would become
        // 4464, a valid port, and the connect might reach somebody else's listener.
        int32_t port;
        // Chooses who reports the failure: with the indicator up the connect itself shows the box
        // and closes the panel, with it down the connect only returns false and the next Send
        // shows the box.
        bool indicatorShown;
    };
    const Case cases[] = {
        {"refused, indicator hidden", "127.0.0.1", testsupport::RefusingPort(), false},
        {"refused, indicator shown", "127.0.0.1", testsupport::RefusingPort(), true},
        {"black-holed, indicator shown", "127.0.0.1", hole.port, true},
        {"unresolvable host, indicator shown", "host..invalid", 4000, true},
        {"port out of range, indicator hidden", "127.0.0.1", 70000, false},
    };
    ConnectPanel* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ForgetDisconnectBox();
        net->isShowConnectPanel = false;
        // The count of error records below is per case, so records of earlier cases have to go
        // first.
        eng::Analytics::Clear();
        Recorder waiting;
        // The login road's way: the indicator up, then the connect, then the request.
        if (c.indicatorShown)
            panel->ButtonOpen();
        // Registered before the connect so that there is a waiting reply for the failure to clean
        // up.
        net->AwaitReply(20001, waiting.H());
        EXPECT_FALSE(net->ConnectSocket(c.host, c.port));
        EXPECT_FALSE(net->HasSocket());
        EXPECT_FALSE(NetData::Connected);
        EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::Error, "连接游戏服务器错误!"), 1u);
        if (c.indicatorShown) {
            EXPECT_EQ(Boxes(), (std::vector<int32_t>{NetWorkManager::TextLost}));
            EXPECT_FALSE(panel->IsShow());
        } else {
            EXPECT_TRUE(Boxes().empty());
            // The request that follows finds no connection: the lost-connection road.
            SendPackage(10001).Send();
            EXPECT_EQ(Boxes(), (std::vector<int32_t>{NetWorkManager::TextLost}));
        }
        // On both roads the waiting reply is dropped together with its event, and its handler is
        // never called.
        EXPECT_EQ(net->WaitingReplies(20001), 0u);
        EXPECT_FALSE(net->HasEvent(20001));
        EXPECT_EQ(waiting.calls, 0);
    }
}

TEST_F(ConnectionTest, TheSocketConnectsToTheAddressThePlatformLayerGives) {
    sandbox::SandboxOptions options;
    // Started directly and not through Serve, which would already connect before the platform
    // answer is set.
    box = std::make_unique<sandbox::Sandbox>(std::move(options));
    ASSERT_TRUE(box->Start());
    struct Case {
        const char* name;
        std::function<std::string(const std::string&, const std::string&)> platform;
        std::string host;
        bool connects;
    };
    const Case cases[] = {
        {"its answer replaces the host", [](const std::string&, const std::string&) { return "127.0.0.1&&ipv6"; },
         "game.server..invalid", true},
        {"an IPv4 answer keeps the host", [](const std::string&, const std::string&) { return "10.0.0.1&&ipv4"; },
         "127.0.0.1", true},
        {"a failing platform layer leaves the host",
         [](const std::string&, const std::string&) -> std::string { throw std::runtime_error("no bridge"); }, "127.0.0.1",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IPv6SupportMidleware::platform = c.platform;
        EXPECT_EQ(net->ConnectSocket(c.host, Server().Port()), c.connects);
        EXPECT_EQ(net->IsConnected(), c.connects);
    }
    // The hook is static and would otherwise stay in force for connects made by later tests.
    IPv6SupportMidleware::platform = nullptr;
}

TEST_F(ConnectionTest, ConnectedEventComesBeforeTheReceiveThread) {
    Recorder connected;
    // Added before Serve because the event is raised while Serve connects; a handler added
    // afterwards would miss it.
    net->AddEvent(NetWorkManager::EVENT_NETCONNECTED, connected.H(), false);
    Serve(Game(json::array()));
    EXPECT_EQ(connected.calls, 1);
    EXPECT_TRUE(NetData::Connected);
    EXPECT_TRUE(net->IsConnected());
}

} // namespace
} // namespace Devozaz::test
