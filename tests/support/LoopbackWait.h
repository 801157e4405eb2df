#pragma once
// Frames for a test that waits on a real peer over loopback (a socket thread, an HTTP transfer, a
// server in another thread). Stepped as fast as the machine allows, the game clock would run far
// ahead of the peer on a busy machine (each frame moves it on by the driver's delta), and the
// game's own time-outs (connect and reply waits, heartbeats, retry timers, tip boxes) would fire
// before the peer had had a chance to answer. So between frames the wait holds the game clock to
// the machine's: a frame runs only once the real time spent in the wait has caught up with the
// game time it has stepped. This paces frames while real I/O is outstanding; it times nothing.
#include <chrono>
#include <functional>

#include "engine/backend/TestDriver.h"

namespace testsupport {

struct LoopbackPace {
    // Called while the next frame is not yet due, with the time until it is; may return early when
    // something arrived (a socket or HTTP poll). Empty: the wait sleeps.
    std::function<void(std::chrono::microseconds)> idle;
    // True while an exchange with the peer is in flight; frames are held to real time only then,
    // and run freely in between (a retry delay, a scene load). Empty: always held.
    std::function<bool()> inFlight;
};

// Steps `driver` until `done` holds (checked before each frame and after each idle wait); false
// once `limit` of real time has passed without it.
bool StepUntilLoopback(eng::TestDriver& driver, const std::function<bool()>& done, std::chrono::milliseconds limit,
                       const LoopbackPace& pace = {});

// True while the client awaits a server: a reply id in the game connection's await pool while the
// connection can still deliver it, or a login-server post without its reply yet.
bool ClientAwaitsReply();

} // namespace testsupport
