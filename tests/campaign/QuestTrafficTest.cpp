// The quest engine's traffic with the game server: reports (13201) one at a time from a queue,
// the states the server answers (23200), the claim (13202, 23201) and what the award's close
// opens, the list fetch (13200) and its refresh push (23202), byte for byte.
#include "engine/res/Templates.h"
#include "src/campaign/GameUIQuestion.h"
#include "src/data/RewardData.h"
#include "src/guild/MeetPetTaskReward.h"
#include "tests/campaign/QuestFixture.h"

namespace Devozaz::test {
namespace {

using Q = QuestionFinishType;

// Fixture of six quests in which all but quest 5 count the player's level, so one
// SetQuest(Q::TeamLv) can find several reached quests at once. Quest 4 leads on to 5 by its
// backQuest column.
class QuestTrafficTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so its flag is
        // checked before the tables are loaded on a half-built fixture.
        if (HasFatalFailure())
            return;
        // 4 and 6 count the level (6 to 20), 5 follows 4; 7 is a liveness quest; 8 a side quest.
        Quests({{4, 1, Q::TeamLv, "5", {{"backQuest", "5"}, {"dropBagId", "2"}}},
                {5, 1, Q::Pass, "1,0,0,3"},
                {6, 1, Q::TeamLv, "20"},
                {7, 5, Q::TeamLv, "5", {{"dropBagId", "20"}}},
                {8, 1, Q::TeamLv, "5", {{"branch", "1"}}},
                {9, 1, Q::TeamLv, "5", {{"npcID", "2006"}}}});
        // Drop bag 2 is the one quest 4 names in dropBagId. It is worth 1000, the amount the first
        // test's claim reply carries as well.
        LoadTable(XmlType::dropFixedTemplate, {{2, {{"resource", "1|1000"}}}});
    }
    // Scripts the server by request number. The outer array holds one turn per request in order of
    // arrival, and each turn is a list of steps, such as a delayMs object followed by the reply to
    // send.
    static json Turns(json turns) {
        json scenario = Game(json::array());
        scenario["game"]["turns"] = std::move(turns);
        return scenario;
    }
    int32_t Gold() const { return player->GetRes(ResType::Gold); }
};

// Walks the whole chain: SetQuest sends 13201, the state reply makes the client send 13202 by
// itself, the reward reply puts up the award, and closing the award stores the gold and adds quest
// 5.
TEST_F(QuestTrafficTest, AReachedMainQuestIsReportedClaimedAndOpensItsFollowUp) {
    Serve(Turns({{"13201", json::array({json::array({StateReply({{4, 1}})})})},
                 {"13202", json::array({json::array({RewardReply(4, 1, 1000)})})}}));
    Hold(4);
    // Taken before the report, so the later checks measure the gain and do not depend on what the
    // fixture's player starts with.
    const int32_t gold = Gold();
    QuestControl::SetQuest(Q::TeamLv);
    ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_SUBMIT, 1));
    ASSERT_TRUE(StepUntil([&] { return !MessageJumpPanel::awardList.empty(); }));
    ASSERT_EQ(MessageJumpPanel::awardList.size(), 1u);
    EXPECT_TRUE(MessageJumpPanel::awardList[0]->isTaskReward);
    EXPECT_EQ(Gold(), gold) << "the award is stored when its popup closes";
    driver.Advance(0.6f);
    MessageJumpPanel::CloseAward();
    ASSERT_TRUE(StepUntil([&] { return player->questionList.Contains(5); }));
    EXPECT_TRUE(MessageJumpPanel::awardList.empty());
    EXPECT_EQ(Gold(), gold + 1000) << "the award's close put the reward in the bag";
    // A body is printed as hex: eight digits are four bytes, the quest id with its highest byte
    // first, so quest 4 reads 00000004.
    EXPECT_EQ(Bodies(QuestControl::CM_QUEST_FINISH), (std::vector<std::string>{"00000004"}));
    EXPECT_EQ(Bodies(QuestControl::CM_QUEST_SUBMIT), (std::vector<std::string>{"00000004"}));
    std::shared_ptr<QuestionData> done = *player->questionList.Find(4);
    EXPECT_EQ(done->state, 2);
    // The state reply gave no count for quest 4, yet the record ends with its count at the target.
    EXPECT_EQ(done->curNum, done->AllNum);
    std::shared_ptr<QuestionData> next = *player->questionList.Find(5);
    EXPECT_EQ(next->state, 0);
    // The target is the last number of the arguments "1,0,0,3", not the first.
    EXPECT_EQ(next->AllNum, 3);
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::TaskBegin, "5"), 1u);
}

// The claim follows a state reply without a call from the test only when the reply has one entry
// and the quest is a main quest with no npcID. The cases break one condition at a time, and the
// second shows that the state in the entry is not among the conditions.
TEST_F(QuestTrafficTest, OnlyAOneEntryReplyOfAMainQuestWithoutCharacterClaimsAtOnce) {
    struct Case {
        const char* what;
        int32_t quest;
        std::vector<Entry> reply;
        bool claims;
    };
    const Case cases[] = {
        {"finished", 4, {{4, 1}}, true},
        {"whatever the state", 4, {{4, 0, 2}}, true},
        {"two entries", 4, {{4, 1}, {6, 0, 1}}, false},
        {"a side quest", 8, {{8, 1}}, false},
        {"a quest handed in at a character", 9, {{9, 1}}, false},
        {"a liveness quest", 7, {{7, 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The claim's answer is scripted for the cases that must not claim too, so a wrong claim
        // would still be answered and then be counted below.
        Serve(Turns({{"13201", json::array({json::array({StateReply(c.reply)})})},
                     {"13202", json::array({json::array({RewardReply(c.quest, 1, 10)})})}}));
        // The player lives through all the cases, so the quests left by the last one are removed
        // before the next is held.
        player->questionList.clear();
        Hold(c.quest);
        // Quest 6 gives the two-entry reply a second held quest. Its target of 20 is not reached
        // at the fixture's level, so it adds no report of its own.
        Hold(6);
        QuestControl::SetQuest(Q::TeamLv);
        ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_FINISH, 1));
        // The reply must have been taken before the submits are counted. Without this wait a count
        // of zero could just mean that the client had not yet reached the point of claiming.
        ASSERT_TRUE(StepUntil([&] { return net->WaitingReplies(QuestControl::SM_QUEST_STATE) == 0; }));
        if (c.claims) {
            ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_SUBMIT, 1));
        }
        ASSERT_TRUE(SentAll());
        EXPECT_EQ(Bodies(QuestControl::CM_QUEST_SUBMIT).size(), c.claims ? 1u : 0u);
        // The connection is closed before box is dropped, and the next case calls Serve again with
        // its own script.
        net->DisConnect(NetWorkManager::DisConnectSilent);
        box.reset();
    }
}

// AskFinishQuest sends the claim directly, with no report before it. For the liveness quest the
// reward reply adds nothing to awardList and leaves the state at 1, where a claimed main quest
// goes to 2.
TEST_F(QuestTrafficTest, ALivenessRewardShowsNoAwardAndLeavesTheQuestUnclaimed) {
    Serve(Turns({{"13202", json::array({json::array({RewardReply(7, 13, 20)})})}}));
    Hold(7, 1);
    QuestControl::AskFinishQuest(7);
    ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_SUBMIT, 1));
    // The expected outcome is that nothing happens, so there is no condition to wait for and the
    // traffic is left to settle instead.
    Settle();
    EXPECT_TRUE(MessageJumpPanel::awardList.empty());
    EXPECT_EQ((*player->questionList.Find(7))->state, 1);
}

// The player holds no quest here, so the claim goes out by id alone and the reward reply finds no
// record to update. The award is still shown.
TEST_F(QuestTrafficTest, ARewardForAQuestNotHeldIsShownAndOpensNothing) {
    Serve(Turns({{"13202", json::array({json::array({RewardReply(4, 1, 10)})})}}));
    QuestControl::AskFinishQuest(4);
    ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_SUBMIT, 1));
    Settle();
    EXPECT_EQ(MessageJumpPanel::awardList.size(), 1u);
    EXPECT_FALSE(player->questionList.Contains(5));
}

// The windows that show quests follow a report and its claim: the seven-day window after the
// state reply and after the claim, the guild hall's pet task rewards after the claim, each only
// while shown; the red dots once the queue has drained.
TEST_F(QuestTrafficTest, TheWindowsThatShowQuestsFollowTheReportAndTheClaim) {
    struct Case {
        const char* what;
        bool hallShown;
    };
    // The seven-day window's own redraws are its tests' (tests/shop/SevenDayTest.cpp).
    const Case cases[] = {
        {"not shown", false},
        {"the guild hall shown", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Serve(Turns({{"13201", json::array({json::array({StateReply({{4, 1}})})})},
                     {"13202", json::array({json::array({RewardReply(4, 1, 1000)})})}}));
        player->questionList.clear();
        eng::Ref<eng::GameObject> hallWindow;
        if (c.hallShown) {
            RootMeetMain::RegisterTemplate();
            hallWindow = eng::Templates::Instantiate(RootMeetMain::TemplateName);
            driver.Step();
            RootMeetMain::ButtonOpen();
        }
        // refreshCalls is a static counter that runs on from case to case, so the check takes the
        // difference from here. One refresh is expected over the report and the claim together.
        const int32_t hall = MeetPetTaskReward::refreshCalls;
        Hold(4);
        QuestControl::SetQuest(Q::TeamLv);
        ASSERT_TRUE(StepUntil([&] { return !MessageJumpPanel::awardList.empty(); })) << "claimed";
        driver.Advance(0.6f);
        MessageJumpPanel::CloseAward(); // as the player closes the award
        ASSERT_TRUE(StepUntil([&] { return player->questionList.Contains(5); })) << "claimed and closed";
        EXPECT_EQ(MeetPetTaskReward::refreshCalls - hall, c.hallShown ? 1 : 0);
        net->DisConnect(NetWorkManager::DisConnectSilent);
        box.reset();
        // The hall is destroyed at the end of its case, after the connection is closed, so that it
        // does not stay shown for whatever runs next.
        if (hallWindow) eng::Object::DestroyImmediate(hallWindow.Get());
    }
}

// Two quests of one report: the first goes out now, the second after the first's reply.
TEST_F(QuestTrafficTest, TwoQuestsReachedInOneReportAreReportedOneAfterTheOther) {
    // The 200 ms delay holds back the first reply, which leaves time to see quest 8 waiting in the
    // queue. Both replies have two entries, so neither starts a claim that would mix into the
    // traffic.
    Serve(Turns({{"13201", json::array({json::array({json::object({{"delayMs", 200}}), StateReply({{4, 1}, {8, 0, 0}})}),
                                        json::array({StateReply({{8, 1}, {4, 1}})})})}}));
    Hold(4);
    Hold(8);
    QuestControl::SetQuest(Q::TeamLv);
    // Quest 4 has already left the queue when SetQuest returns, so the queue holds just the quests
    // still to be sent.
    EXPECT_EQ(QuestControl::Get()->askQuestIdList, (std::vector<int32_t>{8}));
    ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_FINISH, 1));
    EXPECT_EQ(Bodies(QuestControl::CM_QUEST_FINISH), (std::vector<std::string>{"00000004"}));
    ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_FINISH, 2));
    EXPECT_EQ(Bodies(QuestControl::CM_QUEST_FINISH), (std::vector<std::string>{"00000004", "00000008"}));
    ASSERT_TRUE(StepUntil([&] { return (*player->questionList.Find(8))->state == 1; }));
    EXPECT_TRUE(QuestControl::Get()->askQuestIdList.empty());
    EXPECT_TRUE(QuestControl::HasFinishQuest()) << "a finished side quest lights the quest dot";
}

// Replies of 23200 go to the requests that asked, in order: two reports, then the list fetch
// that the refresh push starts while they wait.
TEST_F(QuestTrafficTest, EachStateReplyReachesTheRequestThatAskedForItOnce) {
    // Quest 6 is in both report replies but is never held. A report's reply does not add unknown
    // quests, so finding 6 in the list would mean the list fetch had taken one of these.
    json scenario = Turns({{"13201", json::array({json::array({json::object({{"delayMs", 150}}), StateReply({{4, 1}, {6, 0, 1}})}),
                                                  json::array({StateReply({{6, 0, 1}, {4, 1}})})})}});
    scenario["game"]["replies"]["13200"] = json::array({StateReply({{4, 1}, {5, 0, 2}})});
    // The server sends 23202 when a 13201 arrives, so the push comes while the reports are still
    // unanswered.
    scenario["game"]["hostile"] = json::array({json::object({{"at", 13201}, {"steps", json::array({Frame(23202)})}})});
    Serve(scenario);
    UserDataManager::Instance().InitNetwork();
    Hold(4);
    QuestControl::SetQuest(Q::TeamLv);
    Hold(8);
    // Quest 4 is still in state 0, so the second scan finds it again and sends it at once, without
    // waiting for the first reply.
    QuestControl::SetQuest(Q::TeamLv);
    ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_FINISH, 2)) << "two scans before any reply send two reports";
    ASSERT_TRUE(UntilFrames(GameUIQuestion::CM_QUEST_LIST, 1)) << "the push asks for the list";
    EXPECT_EQ(Bodies(GameUIQuestion::CM_QUEST_LIST), (std::vector<std::string>{""}));
    ASSERT_TRUE(StepUntil([&] { return player->questionList.Contains(5) && net->WaitingReplies(23200) == 0; }));
    EXPECT_EQ((*player->questionList.Find(4))->state, 1);
    EXPECT_EQ((*player->questionList.Find(5))->curNum, 2) << "the list reply reached the list fetch";
    EXPECT_FALSE(player->questionList.Contains(6)) << "the reports' replies never reached the list fetch";
    // The size is tested before indexing, because an expectation that fails earlier does not stop
    // the test. The second body is quest 4 again, not the newly held 8.
    EXPECT_EQ(Bodies(QuestControl::CM_QUEST_FINISH).size() >= 2 ? Bodies(QuestControl::CM_QUEST_FINISH)[1] : "", "00000004");
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::TaskCompleted, "4"), 1u)
        << "sent once, when the server first said finished";
}

// A refusal uses up the waiting reply but does not move the queue on, so 8 stays queued. The next
// scan sends 8 first and then 4, which it found again, giving the order 4, 8, 4.
TEST_F(QuestTrafficTest, ARefusedReportSendsNothingMoreUntilTheNextReport) {
    Serve(Turns({{"13201", json::array({json::array({Refusal(23200)}), json::array({StateReply({{4, 1}, {8, 1}})})})}}));
    Hold(4);
    Hold(8);
    QuestControl::SetQuest(Q::TeamLv);
    ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_FINISH, 1));
    ASSERT_TRUE(StepUntil([&] { return net->WaitingReplies(QuestControl::SM_QUEST_STATE) == 0; }));
    // Quest 8 must be shown not to follow the refusal, so the frames are compared only after the
    // reply is taken and the sending is through.
    ASSERT_TRUE(SentAll());
    EXPECT_EQ(Bodies(QuestControl::CM_QUEST_FINISH), (std::vector<std::string>{"00000004"}));
    EXPECT_EQ((*player->questionList.Find(4))->state, 0) << "stays at its target in progress";
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::TaskCompleted), 0u) << "nothing completed at sending";
    QuestControl::SetQuest(Q::TeamLv);
    ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_FINISH, 3));
    EXPECT_EQ(Bodies(QuestControl::CM_QUEST_FINISH), (std::vector<std::string>{"00000004", "00000008", "00000004"}));
}

// The queue holds ids, not records, so a quest can disappear between being queued and being sent.
// Here 8 is queued behind 4 and then erased, and the next frame must be 6.
TEST_F(QuestTrafficTest, AQueuedReportWhoseQuestIsGoneIsDroppedAndTheNextGoesOut) {
    Serve(Turns({{"13201", json::array({json::array({json::object({{"delayMs", 100}}), StateReply({{4, 1}})})})}}));
    Hold(4);
    Hold(8);
    QuestControl::SetQuest(Q::TeamLv);
    player->questionList.Erase(8); // a new list came without it
    (*player->questionList.Find(4))->state = 1;
    Hold(6);
    // Reaching level 20 fulfils quest 6. Quest 4 was set to state 1 above, so this scan does not
    // queue it a second time.
    player->level = 20;
    QuestControl::SetQuest(Q::TeamLv);
    ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_FINISH, 2));
    ASSERT_TRUE(StepUntil([&] { return net->WaitingReplies(QuestControl::SM_QUEST_STATE) == 0; }));
    ASSERT_TRUE(SentAll());
    EXPECT_EQ(Bodies(QuestControl::CM_QUEST_FINISH), (std::vector<std::string>{"00000004", "00000006"}));
    EXPECT_TRUE(QuestControl::Get()->askQuestIdList.empty());
}

// The list reply adds the quests that are missing and leaves a held record as it is: 8 keeps state
// 1 and count 5 although the reply says 0 and 1.
TEST_F(QuestTrafficTest, TheListFetchBuildsARecordPerEntryAndKeepsHeldOnes) {
    Serve(Turns({{"13200", json::array({json::array({StateReply({{4, 0, 3}, {5, 3}, {6, 1}, {8, 0, 1}})})})}}));
    // Hold takes the id, the state and the count.
    Hold(8, 1, 5);
    GameUIQuestion::GetInfo(false);
    ASSERT_TRUE(StepUntil([&] { return player->questionList.size() == 4; }));
    EXPECT_EQ(Bodies(GameUIQuestion::CM_QUEST_LIST), (std::vector<std::string>{""}));
    struct Want {
        int32_t id, state, count;
    };
    // Quest 6 arrives finished and without a count, so its count is filled up to its target of 20.
    // Quest 5 in state 3 has no count either and stays at 0.
    for (const Want& w : {Want{4, 0, 3}, Want{5, 3, 0}, Want{6, 1, 20}, Want{8, 1, 5}}) {
        SCOPED_TRACE(w.id);
        std::shared_ptr<QuestionData> q = *player->questionList.Find(w.id);
        EXPECT_EQ(q->state, w.state);
        EXPECT_EQ(q->curNum, w.count);
    }
    // The list is checked right after the call, with no step in between, so it is the request that
    // clears it and not the reply.
    GameUIQuestion::GetInfo(true);
    EXPECT_TRUE(player->questionList.empty()) << "a fetch that clears starts empty";
}

TEST_F(QuestTrafficTest, AListCountLargerThanTheBodyEndsTheHandler) {
    // The frame announces 400 entries but has the bytes of one, quest 4 in state 1. The handler
    // runs out of data, and not even that entry may end up in the list.
    Serve(Turns({{"13200", json::array({json::array({Frame(23200, json::array({F("short", 400), F("int", 4), F("byte", 1)}))})})}}));
    GameUIQuestion::GetInfo(false);
    // With no reply waiting, the frame has been taken, so the empty list below is its result and
    // not a sign that it is still on the way.
    ASSERT_TRUE(StepUntil([&] { return net->WaitingReplies(23200) == 0; }));
    EXPECT_TRUE(player->questionList.empty());
}

} // namespace
} // namespace Devozaz::test
