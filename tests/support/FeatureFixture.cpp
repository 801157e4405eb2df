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
    game.Stop();
    PushTest::TearDown();
}

void FeatureTest::EnterWorld(const std::function<void(PlayerData&)>& fill) {
    player = NewPlayer();
    if (fill) fill(*player);
    main = ::testsupport::MakeMainScreen(driver);
    ASSERT_NE(main, nullptr);
    std::string error;
    ASSERT_TRUE(game.Connect(&error)) << error;
}

void FeatureTest::Answered(int16_t request, std::vector<Body> replies, const std::function<void()>& ask) {
    std::vector<sandbox::Step> steps;
    for (Body& reply : replies) steps.push_back(Written(std::move(reply)));
    game.Server().SetReply(request, std::move(steps));
    ask();
    ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait));
}

void FeatureTest::Pushed(Body push) {
    Answered(SyncRequest, {std::move(push), Body(SyncReply)}, [] { SendAwaitingUnread<SyncReply>(SyncRequest); });
}

} // namespace Devozaz::test
