// The tower state asked for at every entry to the world, answered by the sandbox's game server:
// the reply fills the player's floors and resets and, while a sweep runs, its start, end time and
// rewards; a reply cut short leaves the tower as it was.
#include "tests/campaign/PushFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "src/app/GameData.h"
#include "src/arena/GameUITower.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"

namespace Devozaz::test {
namespace {

// Serves both as the request passed to GetInfo and as the key under which the server's reply is
// set; the two must agree for Ask to be answered.
constexpr int16_t AskState = 12400;

// Connects a fresh player to the loopback server in the login state, where a reply is stored on
// the player without building the window. The tests that need the window's side switch to the main
// state themselves.
class TowerStateTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        std::vector<TableRow> floors;
        // Floors 1 to 10 take 5 s and floors 11 to 13 take 60 s. A sweep from 10 to 13 therefore
        // lasts 180 s, and counting the start floor by mistake would give 185, outside the
        // tolerance used below.
        for (int32_t f = 1; f <= 13; ++f) floors.push_back({f, {{"sweepTime", f > 10 ? "60" : "5"}}});
        LoadTable(XmlType::trialTowerTemplate, floors);
        player = NewPlayer();
        GameData::gameState = GameState::Login;
        std::string error;
        ASSERT_TRUE(game.Connect(&error)) << error;
    }
    void TearDown() override {
        game.Stop();
        PushTest::TearDown();
    }

    // The reply is set before the request goes out, and the wait ends when no request is pending.
    // Refused replies clear the pending request too, so the bad bodies below also pass through
    // here.
    void Ask(Body reply) {
        game.Server().SetReply(AskState, {Written(std::move(reply))});
        GameUITower::GetInfo(AskState);
        ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait));
    }
    // Writes the part shared by the replies: resets, reward box, floor and best floor. The caller
    // must add the sweep flag, and after a flag of 1 the elapsed seconds and the rewards.
    static Body State(uint8_t resets, int16_t box, int16_t floor, int16_t best) {
        return std::move(Body(GameUITower::SM_TOWER_INFO).Byte(resets).Short(box).Short(floor).Short(best));
    }
    // Seconds from now to the sweep's end.
    int64_t SecondsLeft() const {
        // The cast cuts off the fraction and some time passes between the reply and this call, so
        // compare the result with a tolerance.
        return static_cast<int64_t>(player->towerTime - eng::Time::realtimeSinceStartupAsDouble());
    }

    std::shared_ptr<PlayerData> player;
    ::testsupport::LoopbackGame game;
};

// The start floor and the reward are set beforehand to tell the two apart: a reply without a sweep
// resets the start floor from 4 to 0 but leaves the reward list alone.
TEST_F(TowerStateTest, ClimbingSetsTheFloorsAndKeepsTheSweepRewards) {
    player->towerItemList.push_back(std::make_shared<RewardData>());
    player->towerStartLine = 4;
    ASSERT_NO_FATAL_FAILURE(Ask(std::move(State(2, 5, 7, 9).Byte(0))));
    std::string error;
    std::vector<sandbox::ReceivedFrame> sent = game.SentFrames(&error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().id, AskState);
    EXPECT_TRUE(sent.back().Body().empty());

    EXPECT_EQ(player->towerNum, 2);
    EXPECT_EQ(player->towerRewardPass, 5);
    EXPECT_EQ(player->towerCurLine, 7) << "the tower quest counts this floor";
    EXPECT_EQ(player->towerMaxLine, 9);
    EXPECT_EQ(player->towerStartLine, 0);
    EXPECT_FALSE(player->towerIsAuto);
    EXPECT_EQ(player->towerItemList.size(), 1u);
    EXPECT_FALSE(Logged("not built: GameUITower.Init")) << "at login only the state is stored";
}

TEST_F(TowerStateTest, ARunningSweepEndsAfterItsFloorsTimeLessWhatHasRun) {
    struct Case {
        const char* name;
        int32_t elapsed;
        std::function<void(Body&)> rewards;
        size_t count;
        int64_t left;
    };
    // The time left is 180 s less the elapsed time: 90 leaves 90, 0 leaves 180, 30 leaves 150. The
    // first body gives one reward with 40 of resource type 2 and one empty reward. A count of -1
    // is taken as no rewards and does not refuse the reply.
    const Case cases[] = {
        {"two rewards", 90, [](Body& b) { b.Short(2).Byte(1).Byte(2).Int(40).Byte(0).Byte(0).Byte(0).Byte(0).Byte(0); }, 2, 90},
        {"no reward yet", 0, [](Body& b) { b.Short(0); }, 0, 180},
        {"a negative count", 30, [](Body& b) { b.Short(-1); }, 0, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three old rewards are put in first, so the expected counts of 2 and 0 prove that a sweep
        // reply replaces the list instead of adding to it.
        player->towerItemList.assign(3, std::make_shared<RewardData>());
        Body b = State(1, 0, 10, 13);
        b.Byte(1).Int(c.elapsed);
        c.rewards(b);
        ASSERT_NO_FATAL_FAILURE(Ask(std::move(b)));
        EXPECT_TRUE(player->towerIsAuto);
        // During a sweep the floor in the reply becomes the start floor, and the current floor
        // stays 0 until the window's tick works it out.
        EXPECT_EQ(player->towerCurLine, 0);
        EXPECT_EQ(player->towerStartLine, 10);
        EXPECT_EQ(player->towerMaxLine, 13);
        EXPECT_NEAR(static_cast<double>(SecondsLeft()), static_cast<double>(c.left), 2.0) << "floors 11 to 13, 60 s each";
        ASSERT_EQ(player->towerItemList.size(), c.count);
        if (c.count == 2) {
            EXPECT_EQ(player->towerItemList[0]->resultRes[static_cast<ResType>(2)], 40);
            EXPECT_EQ(player->towerItemList[1]->Count(), 0);
        }
    }
}

TEST_F(TowerStateTest, AReplyCutShortLeavesTheTowerAsItWas) {
    struct Case {
        const char* name;
        std::function<void(Body&)> body;
    };
    // The fields that are present (1 reset, floor 10, best 13) differ from the good state of 2, 7
    // and 9. Storing any of them before the whole body has been read would show in the checks.
    const Case cases[] = {
        {"the sweep's elapsed time missing", [](Body& b) { b.Byte(1).Short(0).Short(10).Short(13).Byte(1); }},
        {"rewards beyond the body", [](Body& b) { b.Byte(1).Short(0).Short(10).Short(13).Byte(1).Int(5).Short(4).Byte(0).Byte(0).Byte(0); }},
        {"the flag missing", [](Body& b) { b.Byte(1).Short(0).Short(10).Short(13); }},
        {"an empty body", [](Body&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the good state for each case; the log is cleared afterwards so that the refusal
        // found below belongs to this case.
        ASSERT_NO_FATAL_FAILURE(Ask(std::move(State(2, 5, 7, 9).Byte(0))));
        engineLog.Clear();
        Body bad(GameUITower::SM_TOWER_INFO);
        c.body(bad);
        ASSERT_NO_FATAL_FAILURE(Ask(std::move(bad)));
        EXPECT_EQ(player->towerNum, 2);
        EXPECT_EQ(player->towerCurLine, 7);
        EXPECT_EQ(player->towerMaxLine, 9);
        EXPECT_FALSE(player->towerIsAuto);
        EXPECT_TRUE(Logged("tower state refused"));
    }
}

TEST_F(TowerStateTest, OutsideTheLoginTheHiddenWindowHasNothingToRebuild) {
    GameData::gameState = GameState::Main;
    ASSERT_NO_FATAL_FAILURE(Ask(std::move(State(0, 0, 3, 3).Byte(0))));
    EXPECT_EQ(player->towerCurLine, 3);
    EXPECT_FALSE(Logged("not built: GameUITower.Init"));
}

// The sweep's tick on the window: floors 11 to 13 of 60 s each, 90 s run. The end is kept on the
// engine's real-time clock, which the test steps.
TEST_F(TowerStateTest, TheSweepTickWalksTheFloorsAndEndsWithTheCollectButton) {
    LoadTable(XmlType::constantTemplate, {{70, {{"value", "2"}}}});
    GameUITower::RegisterTemplate();
    eng::Templates::Instantiate(GameUITower::TemplateName);
    driver.Step();
    GameUITower* w = GameUITower::instance();
    ASSERT_NE(w, nullptr);
    GameData::gameState = GameState::Main;
    // Opened before the request, so that the reply reaches a window on show and starts the sweep
    // display.
    GameUITower::ButtonOpen();
    Body b = State(1, 0, 10, 13);
    b.Byte(1).Int(90).Short(0);
    ASSERT_NO_FATAL_FAILURE(Ask(std::move(b)));
    EXPECT_EQ(w->allTime, 180);
    EXPECT_EQ(w->haveTimeLabel->text(), "00:01:30");
    // The current floor is the last one finished: floor 11 ends at 60 s and floor 12 at 120 s, so
    // after 90 s it is 11.
    EXPECT_EQ(player->towerCurLine, 11) << "60 <= 90 < 120";
    EXPECT_TRUE(w->buttonQuick->activeSelf());
    EXPECT_FALSE(w->buttonGet->activeSelf());
    EXPECT_EQ(GameUITower::QuickPrice(), 4) << "90 s: two started minutes";

    // Brings the elapsed time to about 120.5 s, just past the end of floor 12. The tick is then
    // called directly, without waiting for the timer.
    driver.Advance(30.5f);
    w->CallBack_TIMEFLOW({});
    EXPECT_EQ(player->towerCurLine, 12);
    EXPECT_TRUE(w->isPlay) << "floor 12 is revealed";

    // About 181 s have now run, past the full 180. The sweep is over, so the collect button takes
    // the place of the quick finish, which costs nothing any more.
    driver.Advance(60.5f);
    w->CallBack_TIMEFLOW({});
    EXPECT_EQ(player->towerCurLine, 13);
    EXPECT_FALSE(w->buttonQuick->activeSelf());
    EXPECT_TRUE(w->buttonGet->activeSelf());
    EXPECT_EQ(GameUITower::QuickPrice(), 0);
    GameUITower::ButtonClose();
}

TEST_F(TowerStateTest, QuickFinishCostsTheConstantForEachStartedMinute) {
    LoadTable(XmlType::constantTemplate, {{70, {{"value", "2"}}}});
    struct Case {
        double left;
        int32_t price;
    };
    // Whole seconds are rounded up to minutes, at 2 for each. 125.2 s gives three minutes and 6,
    // but 120.2 s gives 4, because the fraction of a second does not start a third minute. A time
    // already past costs 0.
    for (const Case& c : {Case{125.2, 6}, Case{120.2, 4}, Case{59.5, 2}, Case{-3, 0}}) {
        SCOPED_TRACE(c.left);
        player->towerTime = eng::Time::realtimeSinceStartupAsDouble() + c.left;
        EXPECT_EQ(GameUITower::QuickPrice(), c.price);
    }
}

} // namespace
} // namespace Devozaz::test
