// The frame pacing that every wait on a loopback peer goes through: while a peer is awaited the
// game clock never gets ahead of the machine's, and frames run freely once nothing is in flight.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/backend/TestDriver.h"
#include "engine/time/Time.h"
#include "tests/support/LoopbackWait.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct PaceCase {
    const char* name;
    float frameDelta;
    std::chrono::milliseconds peerAnswersAfter; // 0: never, the wait runs out instead
};

TEST(LoopbackWait, GameTimeStaysWithinAFrameOfTheRealTimeWaited) {
    const PaceCase cases[] = {
        {"an answer at 60 frames a second", 1.0f / 60.0f, 150ms},
        {"an answer with long frames", 0.1f, 150ms},
        {"no answer", 1.0f / 60.0f, 0ms},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::TestDriver driver(c.frameDelta);
        const Clock::time_point start = Clock::now();
        const double game0 = eng::Time::timeAsDouble();
        // The peer: an answer that comes after some real time, whatever the frames do.
        auto answered = [&] { return c.peerAnswersAfter > 0ms && Clock::now() - start >= c.peerAnswersAfter; };
        // An answer is waited for as long as a loaded machine may take; no answer only briefly.
        const bool ok = testsupport::StepUntilLoopback(driver, answered, c.peerAnswersAfter > 0ms ? 15000ms : 150ms);
        const double real = Seconds(Clock::now() - start);
        const double game = eng::Time::timeAsDouble() - game0;
        EXPECT_EQ(ok, c.peerAnswersAfter > 0ms);
        EXPECT_GT(eng::Time::frameCount(), 0);
        EXPECT_LE(game, real + c.frameDelta + 1e-6) << "game " << game << " s, real " << real << " s";
    }
}

TEST(LoopbackWait, FramesRunFreelyWhileNothingIsInFlight) {
    eng::TestDriver driver;
    // Ten seconds of game time, waited for with no exchange out: no real ten seconds are spent.
    testsupport::LoopbackPace idleLink;
    idleLink.inFlight = [] { return false; };
    const Clock::time_point start = Clock::now();
    ASSERT_TRUE(testsupport::StepUntilLoopback(driver, [] { return eng::Time::time() >= 10.0f; }, 5s, idleLink));
    EXPECT_LT(Seconds(Clock::now() - start), 5.0);
}

TEST(LoopbackWait, AnExchangeStartedLaterIsPacedFromItsOwnStart) {
    eng::TestDriver driver;
    // Game time gained while nothing was out is not held against the exchange that follows: its
    // frames go on at once (paying back five seconds would outlast the wait), and are paced.
    bool out = false;
    testsupport::LoopbackPace link;
    link.inFlight = [&] { return out; };
    int64_t sentFrame = 0;
    double sentAt = 0;
    Clock::time_point sentReal;
    auto done = [&] {
        if (!out && eng::Time::time() >= 5.0f) {
            out = true;
            sentFrame = eng::Time::frameCount();
            sentAt = eng::Time::timeAsDouble();
            sentReal = Clock::now();
        }
        return out && eng::Time::frameCount() - sentFrame >= 3;
    };
    ASSERT_TRUE(testsupport::StepUntilLoopback(driver, done, 15s, link));
    const double gameSinceSent = eng::Time::timeAsDouble() - sentAt;
    const double realSinceSent = Seconds(Clock::now() - sentReal);
    EXPECT_LE(gameSinceSent, realSinceSent + driver.frameDelta() + 1e-6);
}

} // namespace
