// The TCP client socket and its receive thread, against listeners on loopback that the test owns.
#include "engine/net/ReceiveThread.h"
#include "engine/net/TcpSocket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace eng::net;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// A loopback listener; accepts only when asked.
struct Listener {
    int fd = -1;
    uint16_t port = 0;

    explicit Listener(int backlog = 8) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        EXPECT_EQ(::listen(fd, backlog), 0);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~Listener() { ::close(fd); }

    // Blocking accept; the peer has already connected when this is called.
    int Accept() { return ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC); }
};

// A port that refuses: bound once, then released.
uint16_t RefusingPort() {
    Listener l;
    return l.port;
}

} // namespace

TEST(TcpSocketTest, ConnectsSendsAndReceives) {
    Listener l;
    TcpSocket s;
    AddressFamily family = AddressFamily::IPv6;
    auto r = s.Connect("127.0.0.1", l.port, 2000ms, &family);
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(family, AddressFamily::IPv4);
    EXPECT_STREQ(AddressFamilyName(family), "InterNetwork");
    EXPECT_TRUE(s.Connected());
    int peer = l.Accept();
    ASSERT_GE(peer, 0);

    std::vector<uint8_t> out = {1, 2, 3, 4};
    ASSERT_TRUE(s.Send(out));
    uint8_t got[4] = {};
    ASSERT_EQ(::recv(peer, got, 4, MSG_WAITALL), 4);
    EXPECT_EQ(std::vector<uint8_t>(got, got + 4), out);

    ASSERT_EQ(::send(peer, "xy", 2, 0), 2);
    uint8_t in[16];
    EXPECT_EQ(s.Receive(in), 2);

    // The peer closing reads as end of stream and the socket stops reporting itself connected.
    ::close(peer);
    EXPECT_EQ(s.Receive(in), 0);
    EXPECT_FALSE(s.Connected());
}

TEST(TcpSocketTest, FailedConnectsReportAndNeverThrow) {
    struct Case {
        const char* name;
        std::string host;
        uint16_t port;
        ConnectError expected;
    };
    const Case cases[] = {
        {"refusing port", "127.0.0.1", RefusingPort(), ConnectError::Refused},
        {"unresolvable host", "host..invalid", 80, ConnectError::Unresolved},
        {"empty host", "", 80, ConnectError::Unresolved},
    };
    for (const auto& c : cases) {
        TcpSocket s;
        ConnectResult r;
        auto start = Clock::now();
        ASSERT_NO_THROW(r = s.Connect(c.host, c.port, 3000ms)) << c.name;
        EXPECT_FALSE(r) << c.name;
        EXPECT_EQ(r.error, c.expected) << c.name << ": " << r.message;
        EXPECT_FALSE(r.message.empty()) << c.name;
        EXPECT_LT(Clock::now() - start, 3000ms) << c.name;
        EXPECT_FALSE(s.Connected());
        std::vector<uint8_t> bytes = {1};
        EXPECT_FALSE(s.Send(bytes)) << c.name;
    }
}

// A listener with backlog 0 that never accepts: once its queue is full, further handshakes get no
// answer, which is what a black-holed server looks like.
TEST(TcpSocketTest, ConnectToABlackHoleGivesUpAtItsTimeout) {
    Listener l(0);
    std::vector<std::unique_ptr<TcpSocket>> fillers;
    bool full = false;
    for (int i = 0; i < 16 && !full; ++i) {
        auto f = std::make_unique<TcpSocket>();
        full = !f->Connect("127.0.0.1", l.port, 200ms);
        fillers.push_back(std::move(f));
    }
    ASSERT_TRUE(full) << "the listener's queue never filled";

    TcpSocket s;
    auto start = Clock::now();
    auto r = s.Connect("127.0.0.1", l.port, 300ms);
    auto took = Clock::now() - start;
    EXPECT_EQ(r.error, ConnectError::TimedOut) << r.message;
    EXPECT_GE(took, 290ms);
    EXPECT_LT(took, 3000ms);
    EXPECT_FALSE(s.Connected());
}

TEST(TcpSocketTest, CloseFromAnotherThreadWakesABlockedReceive) {
    Listener l;
    auto s = std::make_shared<TcpSocket>();
    ASSERT_TRUE(s->Connect("127.0.0.1", l.port, 2000ms));
    int peer = l.Accept();
    std::atomic<std::ptrdiff_t> result{99};
    std::thread reader([&] {
        uint8_t buf[64];
        result = s->Receive(buf);
    });
    s->Close(); // whether the reader is already blocked or not, it must come back
    reader.join();
    EXPECT_EQ(result.load(), -1);
    EXPECT_TRUE(s->Closed());
    EXPECT_FALSE(s->Connected());
    std::vector<uint8_t> bytes = {1};
    EXPECT_FALSE(s->Send(bytes));
    s->Close(); // twice is harmless
    ::close(peer);
}

TEST(ReceiveThreadTest, HandsOverEveryChunkAndReportsHowItEnded) {
    struct Case {
        const char* name;
        bool refuse;      // the sink refuses the first chunk
        bool peerCloses;  // otherwise the owner stops the thread
        ReceiveThread::End expected;
    };
    const Case cases[] = {
        {"peer closes", false, true, ReceiveThread::End::ClosedByPeer},
        {"owner stops", false, false, ReceiveThread::End::ClosedLocally},
        {"sink refuses", true, false, ReceiveThread::End::Refused},
    };
    for (const auto& c : cases) {
        Listener l;
        auto s = std::make_shared<TcpSocket>();
        ASSERT_TRUE(s->Connect("127.0.0.1", l.port, 2000ms));
        int peer = l.Accept();
        std::vector<uint8_t> got; // written by the receive thread, read after it ended
        std::atomic<int> ends{0};
        ReceiveThread t(
            s, 4,
            [&](std::span<const uint8_t> bytes) {
                got.insert(got.end(), bytes.begin(), bytes.end());
                return !c.refuse;
            },
            [&](ReceiveThread::End, const std::string&) { ++ends; });
        ASSERT_EQ(::send(peer, "abcdefghij", 10, 0), 10);
        if (c.peerCloses) {
            ::shutdown(peer, SHUT_WR);
            ASSERT_TRUE(t.WaitEnded(15s)) << c.name;
        } else if (c.refuse) {
            ASSERT_TRUE(t.WaitEnded(15s)) << c.name;
        } else {
            t.Stop();
        }
        EXPECT_EQ(t.Ended(), c.expected) << c.name;
        EXPECT_EQ(ends.load(), 1) << c.name;
        EXPECT_FALSE(s->Connected()) << c.name;
        if (c.refuse) {
            EXPECT_EQ(got.size(), 4u) << c.name; // nothing read after the refusal
        }
        if (c.peerCloses) {
            EXPECT_EQ(std::string(got.begin(), got.end()), "abcdefghij") << c.name;
        }
        ::close(peer);
    }
}
