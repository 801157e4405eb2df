#include "tests/support/LoopbackWait.h"

#include <thread>

#include "src/login/LoginHttp.h"
#include "src/net/NetWorkManager.h"

namespace testsupport {

bool StepUntilLoopback(eng::TestDriver& driver, const std::function<bool()>& done, std::chrono::milliseconds limit,
                       const LoopbackPace& pace) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + limit;
    // When the next frame may run: the game time stepped so far, laid on the real clock. Frames
    // that run while nothing is in flight move it on with the real clock instead, so that game
    // time gained then is not held against the next exchange.
    Clock::duration stepped{};
    while (!done()) {
        const Clock::time_point now = Clock::now();
        if (now > deadline) return false;
        const bool held = !pace.inFlight || pace.inFlight();
        if (held && now < start + stepped) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(start + stepped - now);
            if (pace.idle)
                pace.idle(left);
            else
                std::this_thread::sleep_for(left);
            continue;
        }
        if (!held) stepped = now - start;
        driver.Step();
        stepped += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(driver.frameDelta()));
    }
    return true;
}

bool ClientAwaitsReply() {
    const Devozaz::NetWorkManager* net = Devozaz::NetWorkManager::existing();
    // Once the connection's reader has ended nothing more can come: what is then awaited is the
    // client's own time-out, and that needs frames, not real time.
    const bool connectionAwaits =
        net && !net->waitPool().empty() && !net->WaitForReceiveEnd(std::chrono::milliseconds{0});
    return connectionAwaits || Devozaz::LoginHttp::Busy();
}

} // namespace testsupport
