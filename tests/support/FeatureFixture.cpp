/*
 * Plays a feature test against the loopback server: EnterWorld builds the player and main screen
 * and then connects, Answered scripts a reply before running the request that needs it, and Pushed
 * rides on that path with a sync request. SentNow is the one place that drains the server's
 * record, and the filters work on what it returns.
 */
#include "tests/support/FeatureFixture.h"

#include <string>
#include <utility>

#include "src/net/UnreadReply.h"
#include "tests/support/LoopbackWait.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

// A request no feature sends, whose reply follows the push on the connection.
constexpr int16_t SyncRequest = 12999, SyncReply = 22999;

} // namespace

void FeatureTest::TearDown() {
    // Goes first because Stop drops the connection through the network manager that still exists.
    game.Stop();
    PushTest::TearDown();
}

void FeatureTest::EnterWorld(const std::function<void(PlayerData&)>& fill) {
    player = NewPlayer();
    if (fill) fill(*player);
    main = ::testsupport::MakeMainScreen(driver);
    ASSERT_NE(main, nullptr);
    std::string error;
    // A failed assertion leaves only this function; the calling SetUp runs on unless it checks for
    // the failure.
    ASSERT_TRUE(game.Connect(&error)) << error;
}

void FeatureTest::Answered(int16_t request, std::vector<Body> replies, const std::function<void()>& ask) {
    std::vector<sandbox::Step> steps;
    for (Body& reply : replies) steps.push_back(Written(std::move(reply)));
    // Set before ask runs, so the request cannot reach the server ahead of its reply.
    game.Server().SetReply(request, std::move(steps));
    ask();
    ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait));
}

void FeatureTest::Pushed(Body push) {
    Answered(SyncRequest, {std::move(push), Body(SyncReply)}, [] { SendAwaitingUnread<SyncReply>(SyncRequest); });
}

std::vector<sandbox::ReceivedFrame> FeatureTest::SentNow() {
    std::string error;
    std::vector<sandbox::ReceivedFrame> sent = game.SentFrames(&error);
    EXPECT_EQ(error, "");
    // Reading consumes frames: after Sent(5), Sent(6) misses a 6 sent before the first call, while
    // SentSoFar(6) still finds it here.
    sentSoFar.insert(sentSoFar.end(), sent.begin(), sent.end());
    return sent;
}

std::vector<std::string> FeatureTest::BodiesOf(const std::vector<sandbox::ReceivedFrame>& frames, int16_t id) {
    std::vector<std::string> out;
    for (const sandbox::ReceivedFrame& f : frames)
        if (f.id == id) out.push_back(::testsupport::LoopbackGame::BodyHex(f));
    return out;
}

std::vector<sandbox::ReceivedFrame> FeatureTest::FramesOf(std::vector<sandbox::ReceivedFrame> frames, int16_t id) {
    std::erase_if(frames, [id](const sandbox::ReceivedFrame& f) { return f.id != id; });
    return frames;
}

std::vector<std::pair<int16_t, std::string>> FeatureTest::SentWhere(const std::function<bool(int16_t)>& keep) {
    std::vector<std::pair<int16_t, std::string>> out;
    for (const sandbox::ReceivedFrame& f : SentNow())
        if (keep(f.id)) out.emplace_back(f.id, ::testsupport::LoopbackGame::BodyHex(f));
    return out;
}

} // namespace Devozaz::test
