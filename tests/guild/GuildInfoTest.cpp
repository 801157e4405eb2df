// The guild info (24003) and the applicants (24004): what each layout fills in, the member order,
// the stored callback run once with what the reply gave, replies that do not read, and the
// applicant request that only a post allowed to decide applications sends.
#include "tests/campaign/PushFixture.h"

#include "src/app/UIManager.h"
#include "src/data/PlayerData.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/MeetManager.h"
#include "src/guild/RootMeetMain.h"
#include "tests/support/TableWorld.h"
#include "tools/sandbox/Scenario.h"

namespace Devozaz::test {
namespace {

// A callback target keeping the arguments of each call.
struct Calls {
    void Call(const eng::Objs& objs) { got.push_back(objs); }
    std::vector<eng::Objs> got;
};

// One member as the reply carries it; lastSeen 0 is an online member (no time field).
struct Member {
    int32_t id = 0;
    std::string name;
    uint8_t level = 0;
    uint8_t post = 1;
    int64_t lastSeen = 0;
};

// Guild 31 "Tide", level 3, notice and declaration, building levels 2, 1, 4, funds 880, prayed,
// the members, then the admission conditions (level 20 on, power 5000 off).
Body Guild(const std::vector<Member>& members) {
    Body b(GameUIGrp_Meet::SM_REC_24003_PROTOCOL);
    b.Int(31).Str("Tide").Byte(3).Str("notice").Str("declaration").Byte(2).Byte(1).Byte(4).Int(880).Byte(1);
    b.Byte(static_cast<uint8_t>(members.size()));
    for (const Member& m : members) {
        b.Int(m.id).Byte(5).Str(m.name).Byte(m.level).Byte(2).Byte(1).Int(10001).Byte(m.post).Byte(m.lastSeen == 0 ? 1 : 0);
        if (m.lastSeen != 0) b.Long(m.lastSeen);
        b.Int(40).Int(400).Byte(2);
    }
    return b.Byte(1).Int(20).Byte(0).Int(5000);
}

Body NoGuild(int32_t wait) { return std::move(Body(GameUIGrp_Meet::SM_REC_24003_PROTOCOL).Int(0).Int(wait)); }

// Applicants: id, VIP 1, name, level 12, main hero 10003, online, power 900, country 1.
Body Applicants(const std::vector<std::pair<int32_t, std::string>>& list) {
    Body b(GameUIGrp_Meet::SM_REC_24004_PROTOCOL);
    b.Short(static_cast<int16_t>(list.size()));
    for (const auto& [id, name] : list) b.Int(id).Byte(1).Str(name).Byte(12).Int(10003).Byte(1).Int(900).Byte(1);
    return b;
}

class GuildInfoTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        player = NewPlayer();
        player->id = 7;
    }
    void Answer(Body body) {
        net->AddEvent(GameUIGrp_Meet::SM_REC_24003_PROTOCOL, eng::Handler(&GameUIGrp_Meet::Net24003_CallBack));
        Deliver(GameUIGrp_Meet::SM_REC_24003_PROTOCOL, std::move(body));
    }
    void AnswerApplicants(Body body) {
        net->AddEvent(GameUIGrp_Meet::SM_REC_24004_PROTOCOL, eng::Handler(&GameUIGrp_Meet::Net24004_CallBack));
        Deliver(GameUIGrp_Meet::SM_REC_24004_PROTOCOL, std::move(body));
    }
    MeetData& Meet() { return *player->meetData; }
    std::vector<int32_t> MemberIds() const {
        std::vector<int32_t> ids;
        if (player->meetData->playerlist)
            for (const MeetPlayerItemData& m : *player->meetData->playerlist) ids.push_back(m.playerId);
        return ids;
    }

    std::shared_ptr<PlayerData> player;
    Calls probe;
};

// A member's reply fills the record; online members come first, then the most recently seen,
// then the higher post and level, ties in the reply's order; the callback gets (0, the members,
// the guild id) once.
TEST_F(GuildInfoTest, AGuildReplyFillsTheRecordInMemberOrderAndRunsTheCallbackOnce) {
    GameUIGrp_Meet::GetMeetInfo(eng::Handler(&probe, &Calls::Call)); // no connection: only the callback is kept
    Answer(Guild({{1, "Old", 30, 4, 1767000000000}, {2, "Fresh", 10, 1, 1767000009000}, {7, "Self", 20, 3, 0},
                  {4, "Peer", 20, 3, 0}, {5, "Lead", 10, 4, 0}}));
    EXPECT_EQ(MemberIds(), (std::vector<int32_t>{5, 7, 4, 2, 1}));
    EXPECT_EQ(Meet().meetId, 31);
    EXPECT_EQ(Meet().name.value_or(""), "Tide");
    EXPECT_EQ(Meet().meetBuildLevel, 3);
    EXPECT_EQ(Meet().GongGao, "notice");
    EXPECT_EQ(Meet().Xuanyan, "declaration");
    EXPECT_EQ((std::vector<int32_t>{Meet().shopBuildLevel, Meet().petBuildLevel, Meet().taskBuildLevel}), (std::vector<int32_t>{2, 1, 4}));
    EXPECT_TRUE(Meet().isPray);
    EXPECT_TRUE(Meet().levelLimit);
    EXPECT_EQ(Meet().levlLimitValue, 20);
    EXPECT_FALSE(Meet().powerLimit);
    EXPECT_EQ(Meet().powerLimitValue, 5000);
    EXPECT_EQ(player->GetRes(ResType::MeetZiJin), 880) << "the guild funds are a resource of the role";
    EXPECT_EQ(CountEvent(static_cast<int32_t>(UIManager::MessageInfo::UpdateRes)), 1u);
    const MeetPlayerItemData* old = Meet().seachByPlayerId(1);
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(old->online);
    EXPECT_EQ(old->lastOnlineTime, 1767000000000) << "an offline member carries the time it was last seen";
    EXPECT_EQ(old->CumulativeContribut, 400) << "the fields after the time read in place";
    EXPECT_EQ(old->country, static_cast<CountryType>(2));

    ASSERT_EQ(probe.got.size(), 1u);
    EXPECT_EQ(std::any_cast<int32_t>(probe.got[0].at(0)), 0);
    EXPECT_EQ(std::any_cast<std::vector<MeetPlayerItemData>>(probe.got[0].at(1)).size(), 5u);
    EXPECT_EQ(std::any_cast<int32_t>(probe.got[0].at(2)), 31);

    Answer(NoGuild(90000));
    EXPECT_EQ(Meet().meetId, 0) << "a role that left has no guild";
    EXPECT_EQ(Meet().GongGao, "notice") << "nothing else changes";
    EXPECT_EQ(probe.got.size(), 1u) << "the callback is forgotten once run";

    GameUIGrp_Meet::GetMeetInfo(eng::Handler(&probe, &Calls::Call));
    Answer(NoGuild(90000));
    ASSERT_EQ(probe.got.size(), 2u);
    EXPECT_EQ(std::any_cast<int32_t>(probe.got[1].at(0)), 90000) << "the wait before joining";
    EXPECT_TRUE(std::any_cast<std::vector<MeetPlayerItemData>>(probe.got[1].at(1)).empty());
    EXPECT_FALSE(Logged("guild info refused"));
}

// A reply cut short anywhere, or naming more members than it holds, changes nothing and leaves
// the callback waiting for the next reply that reads.
TEST_F(GuildInfoTest, AGuildReplyThatDoesNotReadChangesNothing) {
    Answer(Guild({{7, "Self", 20, 3, 0}}));
    GameUIGrp_Meet::GetMeetInfo(eng::Handler(&probe, &Calls::Call));
    struct Case {
        const char* name;
        Body body;
        const char* logged;
    };
    Body offlineWithoutTime(GameUIGrp_Meet::SM_REC_24003_PROTOCOL);
    offlineWithoutTime.Int(40).Str("Cut").Byte(3).Str("").Str("").Byte(1).Byte(1).Byte(1).Int(0).Byte(0).Byte(1);
    offlineWithoutTime.Int(9).Byte(1).Str("Gone").Byte(9).Byte(1).Byte(0).Int(10001).Byte(1).Byte(0).Int(1).Int(1).Byte(1);
    offlineWithoutTime.Byte(0).Int(0).Byte(0).Int(0);
    Body tooMany(GameUIGrp_Meet::SM_REC_24003_PROTOCOL);
    tooMany.Int(40).Str("Cut").Byte(3).Str("").Str("").Byte(1).Byte(1).Byte(1).Int(0).Byte(0).Byte(200);
    Body noWait(GameUIGrp_Meet::SM_REC_24003_PROTOCOL);
    noWait.Int(0);
    Case cases[] = {
        {"an offline member without its time", std::move(offlineWithoutTime), "the reply runs past the body"},
        {"more members than the body holds", std::move(tooMany), "count 200"},
        {"no guild and no wait", std::move(noWait), "the reply runs past the body"},
    };
    for (Case& c : cases) {
        engineLog.Clear();
        Answer(std::move(c.body));
        EXPECT_EQ(Meet().meetId, 31) << c.name;
        EXPECT_EQ(MemberIds(), (std::vector<int32_t>{7})) << c.name;
        EXPECT_TRUE(probe.got.empty()) << c.name;
        EXPECT_TRUE(Logged(std::string("guild info refused, nothing changed: ") + c.logged)) << c.name;
    }
    Answer(Guild({{7, "Self", 20, 3, 0}}));
    EXPECT_EQ(probe.got.size(), 1u);
}

// The applicants replace the list whole and light the guild button's dot while any waits; a list
// that does not read keeps the last one.
TEST_F(GuildInfoTest, TheApplicantsReplaceTheListAndDriveTheDot) {
    AnswerApplicants(Applicants({{11, "Ann"}, {12, "Bob"}}));
    ASSERT_EQ(Meet().applyInfolist.size(), 2u);
    EXPECT_EQ(Meet().applyInfolist[1].playerName, "Bob");
    EXPECT_EQ(Meet().applyInfolist[1].fightPower, 900);
    EXPECT_TRUE(Meet().applyInfolist[1].online);
    EXPECT_EQ(Meet().applyInfolist[1].postLevel, 0) << "an applicant holds no post";
    EXPECT_TRUE(MeetManager::RedPoint);

    Body shortList(GameUIGrp_Meet::SM_REC_24004_PROTOCOL);
    shortList.Short(1).Int(13).Byte(1).Str("Cy").Byte(12).Int(10003).Byte(1).Int(900); // the country missing
    AnswerApplicants(std::move(shortList));
    EXPECT_EQ(Meet().applyInfolist.size(), 2u);
    EXPECT_TRUE(Logged("guild applicants refused, nothing changed: the list runs past the body"));

    AnswerApplicants(Applicants({}));
    EXPECT_TRUE(Meet().applyInfolist.empty());
    EXPECT_FALSE(MeetManager::RedPoint) << "no applicant left: the application's part of the dot goes out";
}

// Over a real connection, as at the world's entry: the guild info's callback asks for the
// applicants only for a member whose post may decide them (row 35: deputy bosses and up), and
// their reply reaches the list.
TEST_F(GuildInfoTest, OnlyAPostThatMayDecideApplicationsAsksForThem) {
    LoadTable(XmlType::constantTemplate, {{35, {{"value", "1,1,5,3"}}}});
    testsupport::LoopbackGame game;
    std::string error;
    ASSERT_TRUE(game.Connect(&error)) << error;
    game.Server().SetReply(GameUIGrp_Meet::SM_SEND_14009_PROTOCOL, {Written(Applicants({{11, "Ann"}}))});
    struct Case {
        const char* name;
        std::vector<Member> members;
        bool asks;
    };
    const Case cases[] = {
        {"a deputy boss", {{7, "Self", 20, 3, 0}}, true},
        {"the leader", {{7, "Self", 20, 4, 0}}, true},
        {"an elite", {{7, "Self", 20, 2, 0}}, false},
        {"not among the members", {{8, "Other", 20, 4, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Meet().applyInfolist.clear();
        Meet().playerlist.reset();
        game.Server().SetReply(GameUIGrp_Meet::SM_SEND_14003_PROTOCOL, {Written(Guild(c.members))});
        GameUIGrp_Meet::GetMeetInfo(eng::Handler(&GameUIGrp_Meet::CallBack_GetData));
        EXPECT_TRUE(testsupport::StepUntilLoopback(
            driver, [&] { return Meet().playerlist && (!c.asks || Meet().applyInfolist.size() == 1); }, game.Wait));
        std::vector<int32_t> ids;
        for (const sandbox::ReceivedFrame& f : game.SentFrames(&error)) ids.push_back(f.id);
        ASSERT_TRUE(error.empty()) << error;
        if (c.asks) {
            EXPECT_EQ(ids, (std::vector<int32_t>{14003, 14009}));
        } else {
            EXPECT_EQ(ids, (std::vector<int32_t>{14003}));
        }
    }
}

// The sandbox's own guild replies, as the road's scenarios write them: the road's role without a
// guild (id 0, then the wait) and the guild member's (the online leader, then an offline member
// whose last-seen time stands between the online byte and the contribution, and the funds).
TEST_F(GuildInfoTest, TheSandboxsGuildRepliesReadByteForByte) {
    testsupport::LoopbackGame game;
    std::string error;
    ASSERT_TRUE(game.Connect(&error)) << error;
    auto reply = [](const char* scenario) {
        return sandbox::Scenario::Load(std::string(DEVOZAZ_SOURCE_DIR) + "/tools/sandbox/scenarios/" + scenario)
            .game.replies.at(GameUIGrp_Meet::SM_SEND_14003_PROTOCOL);
    };
    game.Server().SetReply(GameUIGrp_Meet::SM_SEND_14003_PROTOCOL, reply("road.json"));
    Meet().meetId = 5;
    GameUIGrp_Meet::GetMeetInfo(eng::Handler(&probe, &Calls::Call));
    ASSERT_TRUE(testsupport::StepUntilLoopback(driver, [&] { return !probe.got.empty(); }, game.Wait));
    EXPECT_EQ(Meet().meetId, 0);
    EXPECT_EQ(std::any_cast<int32_t>(probe.got[0].at(0)), 7) << "the one int after the guild id";

    game.Server().SetReply(GameUIGrp_Meet::SM_SEND_14003_PROTOCOL, reply("guild-member.json"));
    uiEvents.clear();
    GameUIGrp_Meet::GetMeetInfo(eng::Handler(&probe, &Calls::Call));
    ASSERT_TRUE(testsupport::StepUntilLoopback(driver, [&] { return probe.got.size() == 2; }, game.Wait));
    EXPECT_EQ(Meet().meetId, 31);
    EXPECT_EQ(MemberIds(), (std::vector<int32_t>{100001, 9}));
    const MeetPlayerItemData* ann = Meet().seachByPlayerId(9);
    ASSERT_NE(ann, nullptr);
    EXPECT_FALSE(ann->online);
    EXPECT_EQ(ann->lastOnlineTime, 1767000000000);
    EXPECT_EQ(ann->CumulativeContribut, 5);
    EXPECT_EQ(player->GetRes(ResType::MeetZiJin), 880);
    EXPECT_EQ(CountEvent(static_cast<int32_t>(UIManager::MessageInfo::UpdateRes)), 1u) << "-89998 once";
    EXPECT_FALSE(Logged("guild info refused"));
}

} // namespace
} // namespace Devozaz::test
