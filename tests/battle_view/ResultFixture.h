#pragma once
// The result window on the sample tables: a logged-in player, the window built as the battle
// scene builds it, the game connection to the sandbox's game server on loopback, and the battle
// ending with the battle controller's result event.
#include "tests/battle/RecordFixture.h"
#include "tests/support/LoopbackGame.h"

#include "src/app/GameData.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/net/NetWorkManager.h"
#include "tools/sandbox/Scenario.h"

#include "engine/backend/TestDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

#include <string>
#include <vector>

namespace Devozaz::test {

class ResultTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        player = NewPlayer();
        player->id = 1;
        player->name = "ours";
        player->physicalMax = 200;
        net = NetWorkManager::instance();
        ASSERT_NE(net, nullptr);
        std::string error;
        ASSERT_TRUE(game.Connect(&error)) << error;
        accounted = net->ReceiveList()->Arrived();
        holder = eng::GameObject::Create("Battle");
        GameUIBattleResult::Ensure(*holder);
        window = GameUIBattleResult::instance();
        ASSERT_NE(window, nullptr);
        driver.Step();
        battle->rewardData = std::make_shared<RewardData>();
        GameData::gameState = GameData::gameNextState = GameState::Battle;
        GameData::gameLastState = GameState::Main;
    }
    void TearDown() override {
        game.Stop();
        eng::Object::DestroyImmediate(holder.Get());
        GameData::gameState = GameData::gameNextState = GameState::Logo;
        RecordTest::TearDown();
    }

    // The sandbox answers request with reply id and body.
    void Reply(int16_t request, int16_t id, const std::vector<uint8_t>& body = {}) {
        game.Server().SetReply(request, {::testsupport::LoopbackGame::WriteStep(id, body)});
        accounted = net->ReceiveList()->Arrived();
    }
    // The battle ends as the battle controller ends it.
    void End(BattleType type, bool win) {
        battle->battleType = type;
        battle->win = win;
        manager->DoEvent(BattleManager::EVENT_BATTLERESULT);
    }
    // What the client sent since the last look, without the reports of opened windows (10011).
    std::vector<sandbox::ReceivedFrame> Sent() {
        std::string error;
        std::vector<sandbox::ReceivedFrame> sent = game.SentFrames(&error);
        EXPECT_TRUE(error.empty()) << error;
        std::erase_if(sent, [](const sandbox::ReceivedFrame& f) { return f.id == 10011; });
        return sent;
    }
    // Body bytes of a frame, in hex.
    static std::string Hex(const sandbox::ReceivedFrame& f) { return ::testsupport::LoopbackGame::BodyHex(f); }
    // Lets the reply arrive (counted since the last answer set) and be dispatched. It counts
    // arrivals, not what is queued: frames run before the call may have dispatched the reply
    // already on a slow machine.
    void Receive() {
        ++accounted;
        ASSERT_TRUE(net->ReceiveList()->WaitForArrived(accounted, testsupport::LoopbackGame::Wait));
        driver.Step();
    }
    eng::GameObject* Part(std::string_view path) const { return window->gameObject()->FindChild(path); }
    bool Shown(std::string_view path) const {
        eng::GameObject* o = Part(path);
        return o && o->activeInHierarchy();
    }
    void Click(std::string_view path) {
        eng::GameObject* o = Part(path);
        ASSERT_NE(o, nullptr) << path;
        eng::ui::EventSystem::ClickObject(o);
    }
    bool Met(std::string_view operation) const {
        for (const std::string& m : NotBuiltMet())
            if (m == operation)
                return true;
        return false;
    }

    eng::TestDriver driver;
    testsupport::LoopbackGame game;
    NetWorkManager* net = nullptr;
    size_t accounted = 0; // the arrivals waited for so far
    std::shared_ptr<PlayerData> player;
    eng::Ref<eng::GameObject> holder;
    GameUIBattleResult* window = nullptr;
};

} // namespace Devozaz::test
