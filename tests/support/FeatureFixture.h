#pragma once
// The world a feature test plays in: the data model with its network manager, the table rows the
// test loads, a player, the main screen as the client makes it, and the game connection to the
// sandbox's game server on loopback. A test's SetUp loads its rows and then enters the world.
#include "tests/campaign/PushFixture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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

    std::shared_ptr<PlayerData> player;
    GameUIMain* main = nullptr;
    ::testsupport::LoopbackGame game;
};

} // namespace Devozaz::test
