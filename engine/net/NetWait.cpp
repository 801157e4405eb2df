#include "engine/net/NetWait.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "engine/net/HttpPump.h"

namespace eng::net {

namespace {

struct State {
    std::mutex mutex;
    std::condition_variable arrived;
    bool awaiting = false;        // bytes went out, none came back yet
    // How long the waits have waited on those bytes so far.
    std::chrono::milliseconds unanswered{0};
    bool fresh = false;           // bytes came in since the last wait
    int working = 0;
    bool Idle(bool repliesAwaited) const { return !awaiting && !repliesAwaited && working == 0; }
};

State& Shared() {
    static State state;
    return state;
}

} // namespace

void NetWait::Sent() {
    std::lock_guard lock(Shared().mutex);
    Shared().awaiting = true;
    Shared().unanswered = std::chrono::milliseconds{0};
}

void NetWait::Arrived() {
    {
        std::lock_guard lock(Shared().mutex);
        Shared().awaiting = false;
        Shared().fresh = true;
    }
    Shared().arrived.notify_all();
}

void NetWait::ChangeRepliesAwaited(bool awaited) {
    std::lock_guard lock(Shared().mutex);
    repliesAwaited = awaited;
}

void NetWait::WorkBegan() {
    std::lock_guard lock(Shared().mutex);
    ++Shared().working;
}

void NetWait::WorkEnded() {
    {
        std::lock_guard lock(Shared().mutex);
        if (Shared().working > 0)
            --Shared().working;
    }
    Shared().arrived.notify_all();
}

bool NetWait::Awaited() {
    if (HttpPump::Pending() > 0)
        return true;
    std::lock_guard lock(Shared().mutex);
    return !Shared().Idle(repliesAwaited);
}

void NetWait::Wait(std::chrono::milliseconds timeout) {
    {
        std::lock_guard lock(Shared().mutex);
        if (std::exchange(Shared().fresh, false))
            return; // what came is handled first
    }
    if (HttpPump::Pending() > 0) {
        // Returns as soon as a transfer has something to do, which the frame's poll then does;
        // a socket's reply waits at most the timeout.
        HttpPump::WaitForActivity(timeout);
        return;
    }
    std::unique_lock lock(Shared().mutex);
    const bool moved =
        Shared().arrived.wait_for(lock, timeout, [] { return Shared().fresh || Shared().Idle(repliesAwaited); });
    // Bytes sent that no request waits on and that nothing answers for a while (a report, a
    // heartbeat) are not waited on any longer: an idle world would otherwise run at the clock's pace.
    if (!moved && Shared().awaiting) {
        Shared().unanswered += timeout;
        if (Shared().unanswered >= UnansweredLimit) Shared().awaiting = false;
    }
    Shared().fresh = false;
}

void NetWait::Reset() {
    std::lock_guard lock(Shared().mutex);
    Shared().awaiting = false;
    Shared().unanswered = std::chrono::milliseconds{0};
    repliesAwaited = false;
    Shared().fresh = false;
    Shared().working = 0;
}

} // namespace eng::net
