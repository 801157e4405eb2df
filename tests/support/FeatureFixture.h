#pragma once
// The world a feature test plays in: the data model with its network manager, the table rows the
// test loads, a player, the main screen as the client makes it, and the game connection to the
// sandbox's game server on loopback. A test's SetUp loads its rows and then enters the world.
#include "tests/campaign/PushFixture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/res/Templates.h"
#include "src/data/PlayerData.h"
#include "src/main/hud/GameUIMain.h"
#include "tests/support/LoopbackGame.h"

namespace Devozaz::test {

class FeatureTest : public PushTest {
protected:
    void TearDown() override;

    // Makes the player (fill gives him the records the main screen reads as it opens), then the
    // main screen, then connects to the game server.
    void EnterWorld(const std::function<void(PlayerData&)>& fill = {});

    // The server answers request with replies, written in order; ask sends it, and frames run
    // until no request waits.
    void Answered(int16_t request, std::vector<Body> replies, const std::function<void()>& ask);
    // A push the server writes ahead of the reply to a request the test sends, so that the push
    // has been handled once the reply has.
    void Pushed(Body push);
    // Registers the window's template and makes the window from it; the made object, null when
    // the template made none.
    template <class Window>
    static eng::Ref<eng::GameObject> MakeWindow() {
        Window::RegisterTemplate();
        return eng::Templates::Instantiate(Window::TemplateName);
    }
    // Frames of 50 ms for this long on the test clock.
    void RunFor(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) driver.Advance(0.05f);
    }

    // The frames the client sent since the last call (kept for SentSoFar too); a read that does
    // not end fails the test.
    std::vector<sandbox::ReceivedFrame> SentNow();
    // The bodies (hex) of the frames of id among frames.
    static std::vector<std::string> BodiesOf(const std::vector<sandbox::ReceivedFrame>& frames, int16_t id);
    // The bodies (hex) of the frames of id the client sent since the last call.
    std::vector<std::string> Sent(int16_t id) { return BodiesOf(SentNow(), id); }
    // The frames the client sent since the last call whose ids keep takes, as (id, body hex).
    std::vector<std::pair<int16_t, std::string>> SentWhere(const std::function<bool(int16_t)>& keep);
    // Those with ids from..to.
    std::vector<std::pair<int16_t, std::string>> Sent(int16_t from, int16_t to) {
        return SentWhere([from, to](int16_t id) { return id >= from && id <= to; });
    }
    // The frames of id among frames.
    static std::vector<sandbox::ReceivedFrame> FramesOf(std::vector<sandbox::ReceivedFrame> frames, int16_t id);
    // The frames of id the client sent since the last call.
    std::vector<sandbox::ReceivedFrame> SentFramesOf(int16_t id) { return FramesOf(SentNow(), id); }
    // Every frame of id the client has sent in the test so far.
    std::vector<sandbox::ReceivedFrame> SentFramesSoFar(int16_t id) {
        SentNow();
        return FramesOf(sentSoFar, id);
    }
    // The bodies (hex) of every frame of id the client has sent in the test so far.
    std::vector<std::string> SentSoFar(int16_t id) {
        SentNow();
        return BodiesOf(sentSoFar, id);
    }

    std::shared_ptr<PlayerData> player;
    GameUIMain* main = nullptr;
    ::testsupport::LoopbackGame game;

private:
    std::vector<sandbox::ReceivedFrame> sentSoFar;
};

} // namespace Devozaz::test
