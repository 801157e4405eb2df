// The feature data holders and the player-level messages: registration with the save flag, the
// bodies of 20005, 20007, 20009, 21009, 29070, 29071 and 29100, and the error push's effect on
// the awaited-reply pool.
#include "tests/data/DataFixture.h"

#include "engine/backend/TestDriver.h"
#include "src/app/GameControl.h"
#include "src/net/FrameStream.h"
#include "src/net/NetWorkManager.h"
#include "tests/support/LoopbackGame.h"

namespace Devozaz::test {
namespace {

// Sends hand-built message frames through the network manager and reads what the handlers wrote
// into the data holders. The manager and the holders are reached through shared instances that
// outlive a test, so SetUp first puts back each field the tests look at and then registers the
// handlers. Deliver stands in for the connection: it queues a frame, raises the event of its id
// and takes the frame off again. The tests then compare holder fields, captured log lines,
// recorded tips or, for the outgoing change, the frame a loopback game received.
class HoldersTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        net = NetWorkManager::instance();
        ASSERT_NE(net, nullptr);
        holders = &UserDataManager::Instance();
        PlayerDataManager& p = *holders->mPlayerDataManager;
        p.clientSaveInfo.clear();
        p.luckyBoxZhaoHuanLingNum = p.luckyBoxRmbNum = p.luckyBoxZhaoHuanLingTen = p.luckyBoxRmbTen = 0;
        holders->mHeroDataManager->mHeroLvUpBackMsg = {};
        holders->mItemDataManager->tCombineNum = 0;
        holders->mServerDataManager->tableVersionId.clear();
        holders->mServerDataManager->isNeedUpdateTable = false;
        holders->InitNetwork();
    }

    // Delivers a message as the connection's dispatch does: the frame at the head of the queue,
    // then the handlers of its id.
    void Deliver(int16_t id, Body body) {
        std::shared_ptr<ReceiveParse> frame = body.Parse();
        // The event below carries no arguments, so the handlers can reach the body only through
        // this queue. The push therefore has to come before DoEvent.
        net->ReceiveList()->Push(frame);
        net->DoEvent(id, {});
        // Taken off after the handlers have run, so that the next Deliver finds its own frame at
        // the head and not this one.
        net->ReceiveList()->PopFront(frame);
    }

    eng::TestDriver driver;
    NetWorkManager* net = nullptr;
    UserDataManager* holders = nullptr;
};

TEST_F(HoldersTest, HandlersAreSavedAndSurviveAConnectionReset) {
    const int32_t ids[] = {20005, 20007, 20009, 21009, 29070, 29071, 29100};
    for (int32_t id : ids) {
        // An assertion and not an expectation, because the next line dereferences the pointer.
        ASSERT_NE(net->SavedHandlers(id), nullptr) << id;
        EXPECT_EQ(net->SavedHandlers(id)->size(), 1u) << id;
    }
    holders->InitNetwork(); // a second registration adds nothing
    // The reset has to leave one live handler per id: 0 would mean the saved ones were not put
    // back, 2 that the second InitNetwork had doubled them.
    net->ClearEvent();
    for (int32_t id : ids)
        EXPECT_EQ(net->Handlers(id)->size(), 1u) << id;
    // Four different values pin the order in which the body is read; with equal ones, two swapped
    // fields would go unnoticed.
    Deliver(20009, Body(20009).Int(1).Int(2).Int(3).Int(4));
    PlayerDataManager& p = *holders->mPlayerDataManager;
    EXPECT_EQ(p.luckyBoxZhaoHuanLingNum, 1);
    EXPECT_EQ(p.luckyBoxRmbNum, 2);
    EXPECT_EQ(p.luckyBoxZhaoHuanLingTen, 3);
    EXPECT_EQ(p.luckyBoxRmbTen, 4);
}

TEST_F(HoldersTest, ErrorTextFormattingCases) {
    // The handler looks its text up under the negated code of the message, so code 101 shows text
    // -101.
    SetNamedLanguageTexts(FirstTextId, LastTextId, {{-100, "plain"}, {-101, "{0} beats {1}"}, {-102, "{0} and {2}"}});
    Debuger::EnableLog = true;
    struct Case {
        int16_t t;
        std::vector<std::string> args;
        std::string shown;
        bool logsFailure;
    };
    // The third case has arguments 0 and 1 but asks for {2}: the raw text is shown and the failure
    // logged. In the fourth, nine arguments leave the text unfilled although {0} and {1} exist,
    // and no failure is logged.
    const std::vector<Case> cases = {
        {100, {}, "plain", false},
        {101, {"Ann", "Bob"}, "Ann beats Bob", false},
        {102, {"Ann", "Bob"}, "{0} and {2}", true},
        {101, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "{0} beats {1}", false},
    };
    for (const Case& c : cases) {
        // A new capture and an emptied event list for each case; otherwise the failure line of the
        // third case would still be found in the fourth.
        eng::LogCapture log;
        uiEvents.clear();
        Body b(20007);
        // The body is the code, one byte with the number of arguments, then that many strings. The
        // byte has to agree with the loop below.
        b.Short(c.t).Byte(static_cast<uint8_t>(c.args.size()));
        for (const auto& a : c.args)
            b.Str(a);
        Deliver(20007, std::move(b));
        // Comparing the whole list also checks that exactly one tip was shown.
        EXPECT_EQ(Tips(), std::vector<std::string>{c.shown}) << c.shown;
        EXPECT_TRUE(log.Contains("msg = " + c.shown)) << c.shown;
        EXPECT_EQ(log.Contains("cannot take its"), c.logsFailure) << c.shown;
    }
}

// Counters instead of flags, so a handler that runs twice fails the test as well.
struct PoolProbe {
    int right = 0, wrong = 0, empty = 0;
    void Right(const eng::Objs&) { ++right; }
    void Wrong(const eng::Objs&) { ++wrong; }
    void Empty(const eng::Objs&) { ++empty; }
};

TEST_F(HoldersTest, ErrorPushEmptiesThePoolWithoutRunningItsSuccessHandler) {
    PoolProbe probe;
    net->AddEvent(NetWorkManager::EVENT_POOL_NONE, eng::Handler(&probe, &PoolProbe::Empty));
    // One registration waits for two replies. The failure handler is still expected once, not once
    // per awaited id.
    net->AddPool(eng::Handler(&probe, &PoolProbe::Right), eng::Handler(&probe, &PoolProbe::Wrong), {20003, 24100});
    ASSERT_EQ(net->waitPool().size(), 2u);
    // 20007 is not one of the awaited ids, so the pool empties because of the error and not
    // because a reply matched.
    Deliver(20007, Body(20007).Short(5).Byte(0));
    EXPECT_TRUE(net->waitPool().empty()) << "the pool is emptied";
    EXPECT_EQ(probe.empty, 1) << "the waiting indicator closes";
    EXPECT_EQ(probe.right, 0) << "the awaited replies did not arrive: no success handler";
    EXPECT_EQ(probe.wrong, 1);
    // The handler points at a local object while the manager lives on, so it must be removed
    // before the probe goes out of scope.
    net->RemoveEvent(NetWorkManager::EVENT_POOL_NONE, eng::Handler(&probe, &PoolProbe::Empty));
}

TEST_F(HoldersTest, ClientSavedValues) {
    PlayerDataManager& p = *holders->mPlayerDataManager;
    // A value left from before, so that the push with count 0 has something to clear.
    p.clientSaveInfo.Set("old", 1);
    Deliver(29070, Body(29070).Int(0));
    EXPECT_TRUE(p.clientSaveInfo.empty());
    Deliver(29071, Body(29071).Str("trial").Int(3));
    // 29070 replaces the whole set, while 29071 writes a single key. The earlier "trial" is
    // therefore gone, and the next push turns a from 5 into 7, which leaves two entries.
    Deliver(29070, Body(29070).Int(2).Str("a").Int(5).Str("b").Int(-6));
    Deliver(29071, Body(29071).Str("a").Int(7));
    EXPECT_EQ(p.clientSaveInfo.size(), 2u);
    EXPECT_EQ(*p.clientSaveInfo.Find("a"), 7);
    EXPECT_EQ(*p.clientSaveInfo.Find("b"), -6);
    // A count the body cannot hold is refused and the values stay.
    eng::LogCapture log;
    // The count claims a million pairs and the body holds one. Size 2 afterwards shows that
    // neither the old values were cleared nor "x" was stored.
    Deliver(29070, Body(29070).Int(1000000).Str("x").Int(1));
    EXPECT_EQ(p.clientSaveInfo.size(), 2u);
    EXPECT_TRUE(log.Contains("does not fit"));

    // A change goes to the server as 29070 with the key and the value, awaiting nothing.
    testsupport::LoopbackGame game;
    std::string error;
    ASSERT_TRUE(game.Connect(&error)) << error;
    p.ChangeClientValue("k", 9);
    std::vector<sandbox::ReceivedFrame> frames = game.SentFrames(&error);
    ASSERT_EQ(frames.size(), 1u) << error;
    EXPECT_EQ(frames[0].id, 29070);
    auto sent = ReceiveParse::FromFrame(frames[0].bytes);
    EXPECT_EQ(sent->getString(), "k");
    EXPECT_EQ(sent->getInt(), 9);
    // Nothing may follow the key and the value in the body.
    EXPECT_EQ(sent->BodyRemaining(), 0);
    EXPECT_TRUE(net->waitPool().empty());
}

TEST_F(HoldersTest, TableVersionHeroLevelUpAndGemCombine) {
    Deliver(29100, Body(29100).Byte(1).Str("v42"));
    EXPECT_TRUE(holders->mServerDataManager->isNeedUpdateTable);
    EXPECT_EQ(holders->mServerDataManager->tableVersionId, "v42");
    // The leading byte decides the flag: 1 sets it, 2 clears it. The clearing shows only because
    // the first message had set it.
    Deliver(29100, Body(29100).Byte(2).Str("v43"));
    EXPECT_FALSE(holders->mServerDataManager->isNeedUpdateTable);

    Deliver(20005, Body(20005).Int(1).Int(2).Int(3).Int(4).Int(5));
    // The second push differs in each of the five numbers, so a field that was not overwritten
    // would show its old value, such as 3 in place of 13.
    Deliver(20005, Body(20005).Int(11).Int(12).Int(13).Int(14).Int(15));
    const HeroLvUpBackMsg& m = holders->mHeroDataManager->mHeroLvUpBackMsg;
    EXPECT_EQ(std::vector<int32_t>({m.heroId, m.heroLv, m.itemId, m.itemNum, m.heroExp}),
              std::vector<int32_t>({11, 12, 13, 14, 15}));

    Debuger::EnableLog = true;
    eng::LogCapture log;
    Deliver(21009, Body(21009).Int(6));
    EXPECT_EQ(holders->mItemDataManager->tCombineNum, 6);
    EXPECT_TRUE(log.Contains("6"));
}

TEST_F(HoldersTest, RootHoldsEveryHolder) {
    EXPECT_NE(holders->mFriendDataManager, nullptr);
    EXPECT_EQ(holders->mFriendDataManager->SM_FRIEND_REQUEST_LIST_NEW, 24503);
    EXPECT_EQ(holders->mChatDataManager->SM_CHAT_LOG, 25003);
    EXPECT_EQ(holders->mBattleDataManager->CM_FIGHT_CHECK, 12005);
    // Compares addresses: two calls have to yield one and the same object.
    EXPECT_EQ(&PlatDataManager::Instance(), &PlatDataManager::Instance());
}

} // namespace
} // namespace Devozaz::test
