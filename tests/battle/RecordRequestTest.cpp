// Asking the game server for a stored record: the request, its reply starting the replay, and a
// refusal that starts nothing. The sandbox's game server answers on loopback.
#include "tests/battle/RecordFixture.h"
#include "tests/support/LoopbackGame.h"

#include "src/app/GameData.h"
#include "src/app/ScreenFade.h"
#include "src/data/RewardData.h"
#include "src/net/NetWorkManager.h"
#include "tools/sandbox/Scenario.h"

#include "engine/backend/TestDriver.h"

namespace Devozaz::test {
namespace {

class RecordRequestTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        net = NetWorkManager::instance();
        ASSERT_NE(net, nullptr);
        std::string error;
        ASSERT_TRUE(game.Connect(&error)) << error;
        accounted = net->ReceiveList()->Arrived();
    }
    void TearDown() override {
        game.Stop();
        GameData::gameState = GameData::gameNextState = GameState::Logo;
        RecordTest::TearDown();
    }

    void Answer(int16_t id, const std::vector<uint8_t>& body) {
        game.Server().SetReply(BattleManager::CM_BATTLE_REPLAYER, {::testsupport::LoopbackGame::WriteStep(id, body)});
        accounted = net->ReceiveList()->Arrived();
    }
    // Lets the reply arrive (counted since the last answer set) and be dispatched. It counts
    // arrivals, not what is queued: frames run before the call may have dispatched the reply
    // already on a slow machine.
    void Receive() {
        ++accounted;
        ASSERT_TRUE(net->ReceiveList()->WaitForArrived(accounted, testsupport::LoopbackGame::Wait));
        driver.Step();
    }

    eng::TestDriver driver;
    testsupport::LoopbackGame game;
    NetWorkManager* net = nullptr;
    size_t accounted = 0; // the arrivals waited for so far
};

std::vector<uint8_t> Short() {
    using T = RecordTest;
    return RecordWriter::Pvp(31, true, {T::Ours({T::Hero(1, 10001, 1000)}), T::Theirs({T::Hero(1, 10003, 900)})},
                             {{T::Strike(1, 1000, {T::Hit(101, -400, 500)})}, {T::Strike(101, 500, {T::Hit(1, -5, 995)})}});
}

TEST_F(RecordRequestTest, AStoredRecordIsAskedForByIdAndItsReplyIsReplayed) {
    Answer(BattleManager::SM_BATTLE_INFO, Short());
    auto reward = std::make_shared<RewardData>();
    GameData::gameState = GameState::Main;
    manager->GoFight(31, BattleType::Record, reward);
    std::string error;
    std::vector<sandbox::ReceivedFrame> sent = game.SentFrames(&error);
    ASSERT_EQ(sent.size(), 1u) << error;
    EXPECT_EQ(sent[0].id, BattleManager::CM_BATTLE_REPLAYER);
    auto request = ReceiveParse::FromFrame(sent[0].bytes);
    EXPECT_EQ(request->getInt(), 31);
    EXPECT_EQ(request->BodyRemaining(), 0) << "the request is the record id alone";
    EXPECT_EQ(net->WaitingReplies(BattleManager::SM_BATTLE_INFO), 1u);

    Receive();
    EXPECT_EQ(net->WaitingReplies(BattleManager::SM_BATTLE_INFO), 0u);
    ASSERT_NE(BattleManager::battleData, battle) << "outside the battle the reply starts GoFight";
    EXPECT_EQ(BattleManager::battleData->battleType, BattleType::Record);
    EXPECT_EQ(BattleManager::battleData->rewardData, reward);
    EXPECT_EQ(GameData::gameNextState, GameState::Battle);
    // This test has no scenes to load: the loading scene's part is played by hand below.
    root->GetComponent<GameControl>()->StopRoutine("LoadAfterFade");
    ASSERT_TRUE(driver.StepUntil([&] { return !root->GetComponent<ScreenFade>(); }, 600)) << "the fade ends";

    // What the loading scene does next: the battle is prepared from the kept reply and played.
    BattleManager::PrepareData();
    ASSERT_NE(BattleManager::battleData->record, nullptr);
    EXPECT_EQ(BattleManager::battleData->record->battleID, 31);
    manager->StartRoutine(manager->PrepareBattleWait(), "PrepareBattleWait");
    RunUntil();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Hp(1), 995);
    EXPECT_EQ(Hp(101), 500);

    // Inside the battle scene the same reply starts the battle again in place.
    Answer(BattleManager::SM_BATTLE_INFO, Short());
    GameData::gameState = GameState::Battle;
    GameData::gameNextState = GameState::Battle;
    const std::shared_ptr<BattleData> ended = BattleManager::battleData;
    trace.events.clear();
    manager->GoFight(31, BattleType::Record, nullptr);
    Receive();
    ASSERT_NE(BattleManager::battleData, ended);
    EXPECT_TRUE(BattleManager::battleData->again) << "GoFightAgain, without a scene change";
    RunUntil();
    EXPECT_TRUE(Ended());
}

// What the team room does with the push that starts a co-op stage.
void StartTeamStage(const eng::Objs&) { BattleManager::GoFight(1, BattleType::Multiplayer, 0, nullptr); }

TEST_F(RecordRequestTest, APushedTeamRecordStartsTheCoopStage) {
    net->AddEvent(22053, eng::Handler(&StartTeamStage));
    W::Member m;
    m.site = 2;
    // Team stage 1 fights fight position 1: monsters at sites 1, 3 and 5.
    sandbox::Step push =
        ::testsupport::LoopbackGame::WriteStep(22053, W::Pve(true, {m}, {{Strike(2, 1000, {Hit(105, -30, 70)})}}, {0}));
    GameData::gameState = GameData::gameNextState = GameState::Main;
    game.Server().Push({push});
    Receive();
    net->RemoveEvent(22053, eng::Handler(&StartTeamStage));
    ASSERT_NE(BattleManager::battleData, battle);
    EXPECT_EQ(BattleManager::battleData->battleType, BattleType::Multiplayer);
    EXPECT_EQ(GameData::gameNextState, GameState::Battle);
    root->GetComponent<GameControl>()->StopRoutine("LoadAfterFade");
    ASSERT_TRUE(driver.StepUntil([&] { return !root->GetComponent<ScreenFade>(); }, 600));
    BattleManager::PrepareData();
    ASSERT_NE(BattleManager::battleData->record, nullptr);
    EXPECT_EQ(BattleManager::battleData->levelName, "Map_Team");
    manager->StartRoutine(manager->PrepareBattleWait(), "PrepareBattleWait");
    RunUntil();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Hp(105), 70);
    EXPECT_EQ(Hp(2), 1000);
}

TEST_F(RecordRequestTest, ARefusalOrABadRecordStartsNothing) {
    struct Case {
        const char* name;
        int16_t id;
        std::vector<uint8_t> body;
    };
    const std::vector<uint8_t> cut = RecordWriter::Cut(Short(), 6);
    // 20000: the error code, then the reply id of the refused request.
    const Case cases[] = {
        {"a refusal naming the record reply", NetWorkManager::SM_PROTOCOL, {0x4E, 0x20, 0x56, 0x58}},
        {"a record cut short", BattleManager::SM_BATTLE_INFO, cut},
    };
    GameData::gameState = GameData::gameNextState = GameState::Main;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(c.id, c.body);
        manager->GoFight(9, BattleType::Arena, nullptr);
        Receive();
        EXPECT_EQ(net->WaitingReplies(BattleManager::SM_BATTLE_INFO), 0u) << "the request left the line";
        EXPECT_EQ(BattleManager::battleData, battle) << "the battle in place stays";
        EXPECT_EQ(GameData::gameNextState, GameState::Main) << "the client stays where it was";
        EXPECT_TRUE(net->IsConnected());
    }
}

} // namespace
} // namespace Devozaz::test
