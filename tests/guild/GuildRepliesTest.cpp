// The guild pet's reply (24020) and the guild task state (24030) that the guild's data request
// asks for: what each layout fills in, the pet callback run once, and replies that do not read.
#include "tests/campaign/PushFixture.h"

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
    EXPECT_EQ(player->meetData->petLevel, 4);
    EXPECT_EQ(Hurts(), (H{{7, {100, 250}}, {8, {}}}));
    EXPECT_EQ(BossHpSum(), 1200);
    EXPECT_EQ(calls->count, 1);

    AnswerPet(Pet(5, false, {}, 1500));
    EXPECT_EQ(player->meetData->petLevel, 5);
    EXPECT_EQ(Hurts(), (H{{7, {100, 250}}, {8, {}}})) << "no fight running: the last list stays";
    EXPECT_EQ(BossHpSum(), 1500);
    EXPECT_EQ(calls->count, 1) << "the callback is forgotten once run";

    AnswerPet(Pet(0, false, {}, 0));
    EXPECT_EQ(player->meetData->petLevel, 0) << "a guild without a pet: one byte";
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
        EXPECT_EQ(player->meetData->petLevel, 4);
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
    EXPECT_EQ(RootMeetMain::task.flushCount, 2);
    EXPECT_EQ(RootMeetMain::task.finishCount, 1);
    EXPECT_EQ(RootMeetMain::task.offered, (std::array<int32_t, 3>{501, 502, 503}));

    Body taken(RootMeetMain::SM_REC_24030_PROTOCOL);
    taken.Byte(3).Byte(1).Int(502).Byte(4).Byte(1).Long(1767000000123);
    answer(std::move(taken));
    EXPECT_EQ(RootMeetMain::task.questId, 502);
    EXPECT_EQ(RootMeetMain::task.curNum, 4);
    EXPECT_EQ(RootMeetMain::task.state, 1);
    EXPECT_EQ(RootMeetMain::task.createTime, 1767000000123);

    Body cut(RootMeetMain::SM_REC_24030_PROTOCOL);
    cut.Byte(0).Byte(0).Int(0).Int(601).Int(602); // the third card missing
    answer(std::move(cut));
    EXPECT_EQ(RootMeetMain::task.questId, 502) << "a state that does not read keeps the last one";
    EXPECT_TRUE(Logged("guild task state refused, nothing changed: the state runs past the body"));
}

} // namespace
} // namespace Devozaz::test
