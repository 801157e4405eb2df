#pragma once
// NetWait: lets a frame loop that is not paced by the clock sleep while it waits on the network,
// instead of spinning through frames (and through the time-outs they count) before a reply could
// have come. The network is awaited while an HTTP transfer is in flight, while bytes went out on
// a TCP socket and none came back since, while the owner of a connection says replies are still
// due, or while what a transfer brought is still being handled off the frame thread (checked and
// written to disk). Bytes that came in end the wait of the next frame at once.
#include <atomic>
#include <chrono>

namespace eng::net {

class NetWait {
public:
    // Bytes went out on a socket (any thread): a reply is awaited, until bytes come or the waits
    // have waited UnansweredLimit on them (a send that nothing answers).
    static void Sent();
    static constexpr std::chrono::milliseconds UnansweredLimit{3000};
    // Bytes came in on a socket, or its receiving ended (any thread).
    static void Arrived();
    // The owner of a connection: whether requests of its still wait for their replies. Said every
    // frame and changed seldom: inline, the lock only for a change.
    static void SetRepliesAwaited(bool awaited) {
        if (repliesAwaited.load(std::memory_order_relaxed) != awaited)
            ChangeRepliesAwaited(awaited);
    }
    // Work on what a transfer brought began or ended on another thread (any thread).
    static void WorkBegan();
    static void WorkEnded();
    // Whether a reply, a transfer or such work is awaited.
    static bool Awaited();
    // Waits up to timeout for the awaited network to move; returns at once when nothing is awaited.
    static void Wait(std::chrono::milliseconds timeout);
    // Forgets an awaited reply (a fresh run or test).
    static void Reset();

private:
    static void ChangeRepliesAwaited(bool awaited);
    // As the connection's owner says; written by its thread only (under the wait's lock), so it
    // may look without the lock.
    static inline std::atomic<bool> repliesAwaited = false;
};

} // namespace eng::net
