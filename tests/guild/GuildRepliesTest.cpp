// The guild pet's reply (24020) and the guild task state (24030) that the guild's data request
// asks for: what each layout fills in, the pet callback run once, and replies that do not read.
#include "tests/campaign/PushFixture.h"

#include "src/data/PlayerData.h"
#include "src/guild/GuildArenaPanel.h"
#include "src/guild/MeetPet.h"
#include "src/guild/RootMeetMain.h"

namespace Devozaz::test {
namespace {

// A callback target counting its calls.
struct Calls {
    void Call(const eng::Objs&) { ++count; }
    int count = 0;
};

class GuildRepliesTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        player = NewPlayer();
        player->meetData->meetId = 55;
    }
    void AnswerPet(Body body) {
        net->AddEvent(MeetPet::SM_REC_24020_PROTOCOL, eng::Handler(&MeetPet::Net24020_CallBack));
        Deliver(MeetPet::SM_REC_24020_PROTOCOL, std::move(body));
    }
    std::vector<std::pair<int32_t, std::vector<int32_t>>> Hurts() const {
        std::vector<std::pair<int32_t, std::vector<int32_t>>> out;
        for (const MeetHurtVO& h : player->meetData->hurtPlayerList) out.emplace_back(h.playerId, h.hurtList);
        return out;
    }
    int32_t& BossHpSum() { return UserDataManager::Instance().mGuildDataManager->bossHpSum; }

    std::shared_ptr<PlayerData> player;
    Calls probe;
    Calls* calls = &probe;
};

// Pet level, feed value, today's feeds and fights and the fight flag; with the flag the fight's
// end, health, best damages and each member's fights; then the feeders and the damage figure.
Body Pet(uint8_t level, bool fighting, const std::vector<std::pair<int32_t, std::vector<int32_t>>>& hurts, int32_t hpSum) {
    Body b(MeetPet::SM_REC_24020_PROTOCOL);
    b.Byte(level);
    if (level == 0) return b;
    b.Int(300).Byte(1).Byte(2).Byte(fighting ? 1 : 0);
    if (fighting) {
        b.Long(1767000000000).Int(9000).Int(800).Int(500).Byte(static_cast<uint8_t>(hurts.size()));
        for (const auto& [id, list] : hurts) {
            b.Int(id).Byte(static_cast<uint8_t>(list.size()));
            for (int32_t v : list) b.Int(v);
        }
    }
    b.Byte(2).Int(7).Short(40).Int(8).Short(60);
    return b.Int(hpSum);
}

// Each layout fills what it carries; a reply without a fight keeps the last damage list, and the
// stored callback runs once, after the reply that reads.
TEST_F(GuildRepliesTest, ThePetReplyFillsTheGuildRecordAndRunsTheCallbackOnce) {
    using H = std::vector<std::pair<int32_t, std::vector<int32_t>>>;
    MeetPet::GetInfo(eng::Handler(calls, &Calls::Call)); // no connection: only the callback is kept
    AnswerPet(Pet(4, true, {{7, {100, 250}}, {8, {}}}, 1200));
    EXPECT_EQ(player->meetData->petId, 4);
    EXPECT_EQ(Hurts(), (H{{7, {100, 250}}, {8, {}}}));
    EXPECT_EQ(BossHpSum(), 1200);
    EXPECT_EQ(calls->count, 1);

    AnswerPet(Pet(5, false, {}, 1500));
    EXPECT_EQ(player->meetData->petId, 5);
    EXPECT_EQ(Hurts(), (H{{7, {100, 250}}, {8, {}}})) << "no fight running: the last list stays";
    EXPECT_EQ(BossHpSum(), 1500);
    EXPECT_EQ(calls->count, 1) << "the callback is forgotten once run";

    AnswerPet(Pet(0, false, {}, 0));
    EXPECT_EQ(player->meetData->petId, 0) << "a guild without a pet: one byte";
    EXPECT_EQ(BossHpSum(), 1500);
    EXPECT_FALSE(Logged("guild pet refused"));
}

// A reply cut short or with more members than it holds changes nothing, and the callback waits
// for the next reply that reads.
TEST_F(GuildRepliesTest, APetReplyThatDoesNotReadChangesNothing) {
    AnswerPet(Pet(4, true, {{7, {100}}}, 1200));
    MeetPet::GetInfo(eng::Handler(calls, &Calls::Call));
    Body cut(MeetPet::SM_REC_24020_PROTOCOL);
    cut.Byte(6).Int(300).Byte(1).Byte(2).Byte(0).Byte(0); // the damage figure missing
    Body over(MeetPet::SM_REC_24020_PROTOCOL);
    over.Byte(6).Int(300).Byte(1).Byte(2).Byte(1).Long(1).Int(1).Int(1).Int(1).Byte(90);
    for (Body* b : {&cut, &over}) {
        AnswerPet(std::move(*b));
        EXPECT_EQ(player->meetData->petId, 4);
        EXPECT_EQ(Hurts().size(), 1u);
        EXPECT_EQ(BossHpSum(), 1200);
        EXPECT_EQ(calls->count, 0);
    }
    EXPECT_TRUE(Logged("guild pet refused, nothing changed: the reply runs past the body"));
    EXPECT_TRUE(Logged("guild pet refused, nothing changed: count 90"));
    AnswerPet(Pet(6, false, {}, 1300));
    EXPECT_EQ(calls->count, 1);
}

// The task state: a taken task carries its count, state and start; no task, the three cards.
TEST_F(GuildRepliesTest, TheTaskStateReadsBothLayouts) {
    auto answer = [&](Body body) {
        net->AddEvent(RootMeetMain::SM_REC_24030_PROTOCOL, eng::Handler(&RootMeetMain::Net24030_CallBack));
        Deliver(RootMeetMain::SM_REC_24030_PROTOCOL, std::move(body));
    };
    Body offered(RootMeetMain::SM_REC_24030_PROTOCOL);
    offered.Byte(2).Byte(1).Int(0).Int(501).Int(502).Int(503);
    answer(std::move(offered));
    const MeetTaskVO& task = player->meetData->meetTaskVO;
    EXPECT_EQ(task.flushCount, 2);
    EXPECT_EQ(task.finishCount, 1);
    EXPECT_EQ(task.taskIdList, (std::vector<int32_t>{501, 502, 503}));

    Body taken(RootMeetMain::SM_REC_24030_PROTOCOL);
    taken.Byte(3).Byte(1).Int(502).Byte(4).Byte(1).Long(1767000000123);
    answer(std::move(taken));
    EXPECT_EQ(task.currentQuestId, 502);
    ASSERT_TRUE(player->questionList.Contains(502)) << "the taken task is a quest";
    EXPECT_EQ((*player->questionList.Find(502))->curNum, 4);
    EXPECT_EQ((*player->questionList.Find(502))->state, 1);
    EXPECT_EQ(task.createTime, 1767000000123);

    Body cut(RootMeetMain::SM_REC_24030_PROTOCOL);
    cut.Byte(0).Byte(0).Int(0).Int(601).Int(602); // the third card missing
    answer(std::move(cut));
    EXPECT_EQ(task.currentQuestId, 502) << "a state that does not read keeps the last one";
    EXPECT_TRUE(Logged("guild task state refused, nothing changed: the state runs past the body"));
}

// The arena state: the horns, the guild's state (with the match type signed up for in state 1, the
// battle page read past in states 2 and 3) and the schedule, which the schedule push also sets.
TEST_F(GuildRepliesTest, TheArenaStateKeepsTheHornsTheStateAndTheSchedule) {
    GuildArenaPanel::nowState = 0;
    GuildArenaPanel::chooseType = 0;
    using Times = std::vector<int32_t>;
    auto times = [] {
        const GuildWorldDataManager& w = *UserDataManager::Instance().mGuildWorldDataManager;
        return Times{w.tMatchStartTime, w.tMatchEndTime, w.tTroopStartTime, w.tTroopEndTime, w.tBattleStartTime, w.tBattleEndTime};
    };
    auto answer = [&](Body body) {
        net->AddEvent(GuildArenaPanel::SM_WORKDGUILD_INFO, eng::Handler(&GuildArenaPanel::RefreshInfo));
        Deliver(GuildArenaPanel::SM_WORKDGUILD_INFO, std::move(body));
    };
    // Horns, the match page's number, the rank, the state, then what the state carries.
    auto head = [](int32_t horns, uint8_t state) {
        Body b(GuildArenaPanel::SM_WORKDGUILD_INFO);
        b.Int(horns).Int(3).Int(12).Byte(state);
        return b;
    };
    auto schedule = [](Body& b, int32_t from) {
        for (int32_t k = 0; k < 6; ++k) b.Int(from + k);
    };
    struct Case {
        const char* name;
        Body body;
        int32_t horns;
        uint8_t state;
        int32_t chosen;
        Times times;
    };
    Body idle = head(5, 0);
    schedule(idle, 100);
    Body signedUp = head(4, 1).Byte(2);
    schedule(signedUp, 200);
    // The battle page: two ints, the opposing guild, two scores, one own member with one hero, no
    // opposing member.
    Body battle = head(3, 3).Int(1).Int(9).Str("Rivals").Int(40).Int(30).Byte(1);
    battle.Int(7).Str("Self").Byte(1).Short(20).Byte(2).Int(10001).Int(900).Byte(1).Int(10001).Short(20).Byte(2).Byte(0);
    battle.Byte(1).Byte(0).Short(5).Byte(0).Byte(0);
    schedule(battle, 300);
    Case cases[] = {
        {"no contest", std::move(idle), 5, 0, 0, {100, 101, 102, 103, 104, 105}},
        {"signed up", std::move(signedUp), 4, 1, 2, {200, 201, 202, 203, 204, 205}},
        {"in battle", std::move(battle), 3, 3, 2, {300, 301, 302, 303, 304, 305}},
    };
    for (Case& c : cases) {
        answer(std::move(c.body));
        EXPECT_EQ(player->GetRes(ResType::Horn), c.horns) << c.name;
        EXPECT_EQ(GuildArenaPanel::nowState, c.state) << c.name;
        EXPECT_EQ(GuildArenaPanel::chooseType, c.chosen) << c.name;
        EXPECT_EQ(times(), c.times) << c.name;
    }
    EXPECT_FALSE(Logged("guild arena state refused"));

    Body cut = head(9, 2).Int(1).Int(9).Str("Rivals").Int(40).Int(30).Byte(1).Int(7); // the member cut short
    answer(std::move(cut));
    EXPECT_EQ(player->GetRes(ResType::Horn), 3) << "a state that does not read changes nothing";
    EXPECT_EQ(GuildArenaPanel::nowState, 3);
    EXPECT_EQ(times(), (Times{300, 301, 302, 303, 304, 305}));
    EXPECT_TRUE(Logged("guild arena state refused, nothing changed"));

    Body pushed(GuildWorldDataManager::SM_WORLDGUILD_TIME);
    schedule(pushed, 400);
    Deliver(GuildWorldDataManager::SM_WORLDGUILD_TIME, std::move(pushed));
    EXPECT_EQ(times(), (Times{400, 401, 402, 403, 404, 405})) << "the schedule push, heard from the start";
    Deliver(GuildWorldDataManager::SM_WORLDGUILD_TIME, std::move(Body(GuildWorldDataManager::SM_WORLDGUILD_TIME).Int(1)));
    EXPECT_EQ(times(), (Times{400, 401, 402, 403, 404, 405})) << "a push cut short";
    GuildArenaPanel::nowState = 0;
    GuildArenaPanel::chooseType = 0;
}

} // namespace
} // namespace Devozaz::test
