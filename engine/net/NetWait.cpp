#include "engine/net/NetWait.h"

#include <condition_variable>
#include <mutex>

#include "engine/net/HttpPump.h"

namespace eng::net {

namespace {

struct State {
    std::mutex mutex;
    std::condition_variable arrived;
    bool awaiting = false;
    int working = 0;
    bool Idle() const { return !awaiting && working == 0; }
};

State& Shared() {
    static State state;
    return state;
}

} // namespace

void NetWait::Sent() {
    std::lock_guard lock(Shared().mutex);
    Shared().awaiting = true;
}

void NetWait::Arrived() {
    {
        std::lock_guard lock(Shared().mutex);
        Shared().awaiting = false;
    }
    Shared().arrived.notify_all();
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
    return !Shared().Idle();
}

void NetWait::Wait(std::chrono::milliseconds timeout) {
    if (HttpPump::Pending() > 0) {
        // Returns as soon as a transfer moves; a socket's reply waits at most the timeout.
        HttpPump::Poll(timeout);
        return;
    }
    std::unique_lock lock(Shared().mutex);
    Shared().arrived.wait_for(lock, timeout, [] { return Shared().Idle(); });
}

void NetWait::Reset() {
    std::lock_guard lock(Shared().mutex);
    Shared().awaiting = false;
    Shared().working = 0;
}

} // namespace eng::net
