// An unpaced frame loop's wait on the network: none when nothing is awaited, until the bytes come
// when a reply or background work is awaited, and none for the frame right after bytes came.
#include "engine/net/NetWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using eng::net::NetWait;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::chrono::milliseconds Timed(std::chrono::milliseconds limit) {
    auto start = Clock::now();
    NetWait::Wait(limit);
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

TEST(NetWait, WaitsOnlyForWhatIsAwaitedAndEndsWhenItComes) {
    NetWait::Reset();
    EXPECT_FALSE(NetWait::Awaited());
    EXPECT_LT(Timed(5000ms), 1000ms) << "nothing awaited: no wait";

    // Bytes went out: the wait lasts until some come back (from the receive thread).
    NetWait::Sent();
    EXPECT_TRUE(NetWait::Awaited());
    std::thread peer([] { NetWait::Arrived(); });
    EXPECT_LT(Timed(5000ms), 3000ms);
    peer.join();
    EXPECT_FALSE(NetWait::Awaited());

    // Replies still due after some bytes came: the next frame runs at once (the bytes are handled
    // first), the one after waits again, up to its limit.
    NetWait::SetRepliesAwaited(true);
    NetWait::Arrived();
    EXPECT_LT(Timed(5000ms), 1000ms);
    EXPECT_GE(Timed(50ms), 40ms);
    NetWait::SetRepliesAwaited(false);

    // Bytes that nothing answers (a report, a heartbeat) are waited on until the waits have waited
    // UnansweredLimit on them, then no more...
    NetWait::Sent();
    EXPECT_GE(Timed(NetWait::UnansweredLimit - 100ms), NetWait::UnansweredLimit - 200ms);
    EXPECT_TRUE(NetWait::Awaited());
    EXPECT_GE(Timed(200ms), 150ms);
    EXPECT_FALSE(NetWait::Awaited());
    EXPECT_LT(Timed(5000ms), 1000ms);
    // ...but replies the connection's owner still counts go on being waited for.
    NetWait::Sent();
    NetWait::SetRepliesAwaited(true);
    EXPECT_GE(Timed(NetWait::UnansweredLimit), NetWait::UnansweredLimit - 100ms);
    EXPECT_GE(Timed(50ms), 40ms);
    NetWait::SetRepliesAwaited(false);

    // Work on another thread is awaited like a reply.
    NetWait::WorkBegan();
    EXPECT_TRUE(NetWait::Awaited());
    std::thread worker([] { NetWait::WorkEnded(); });
    EXPECT_LT(Timed(5000ms), 3000ms);
    worker.join();
    EXPECT_FALSE(NetWait::Awaited());
    NetWait::Reset();
}

} // namespace
