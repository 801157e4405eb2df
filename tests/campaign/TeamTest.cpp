// The co-op team: the team information and the team notices as the server pushes them, and the
// team stage window's create, quick match, stop and exit against the sandbox's game server.
#include "tests/campaign/WireFixture.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "src/app/GameData.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/campaign/GameUIPeoplePass.h"
#include "src/campaign/TeamControl.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"

namespace Devozaz::test {
namespace {

// Plays team information and numbered team notices to the team controller and checks the player's
// teamData, the tips, the UI events and the requests sent back. TeamTest registers the
// controller's handlers and creates the lobby and message boxes before anything is delivered;
// PeoplePassTest builds on it with a stage table and the stage window. Messages come in directly
// through Deliver, as pushes from the sandbox server, or as answers scripted before the client
// sends its request. The struct below is one member row, which Info turns into bytes.
struct Member {
    int16_t server;
    int32_t id;
    std::string name;
    uint8_t position;
};

class TeamTest : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        player = NewPlayer();
        // The tests' messages refer to this id and server: leader 500 means the player leads, and
        // members of server 1 can inherit the lead.
        player->id = 500;
        player->serverID = 1;
        player->level = 20;
        // The 501 notices name 3 as the inviter, so the friend list holds a friend with that id.
        auto inviter = std::make_shared<FriendData>();
        inviter->id = 3;
        player->friendList.push_back(inviter);
        // An invitation is shown in this state and dropped during a battle. The state is global,
        // so TearDown puts it back for whatever runs next.
        GameData::gameState = GameState::Main;
        TeamControl::InitNetWork();
        RegisterFightChangeTemplate();
        eng::Templates::Instantiate(GameUIFightChange::TemplateName);
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        driver.Step();
    }
    void TearDown() override {
        GameData::gameState = GameState::Logo;
        WireTest::TearDown();
    }
    // The leader is named once by id in the header, not marked in the rows, so a test moves the
    // lead by changing that argument alone. After the position every row gets the same constants,
    // of which 900 comes back as allPower.
    static Body Info(int32_t leader, const std::vector<Member>& members) {
        Body b(TeamControl::SM_TEAM_INFO);
        b.Int(70).Int(1).Byte(1).Int(leader).Byte(static_cast<uint8_t>(members.size()));
        for (const Member& m : members) b.Short(m.server).Int(m.id).Str(m.name).Byte(m.position).Byte(30).Int(10001).Int(900).Byte(1).Int(7);
        return b;
    }
    // Writes only the two-byte code. The caller appends what that code carries: a whole member for
    // 502, one id for 503 and 505, three ints for 501.
    static Body Notice(int16_t code) {
        Body b(NetData::SM_NOTICTION);
        b.Short(code);
        return b;
    }
    // A box in the list counts only if it is active, since a closed one may still be there.
    bool Invited() const {
        for (const auto& b : GameUIMessageBox::instance()->inviteBoxlist)
            if (b && b->gameObject()->activeSelf()) return true;
        return false;
    }
    // An empty slot becomes 0, so the result shows where members sit as well as who they are. It
    // needs a team: teamData must not be null.
    std::vector<int32_t> Slots() const {
        std::vector<int32_t> ids;
        for (const auto& m : player->teamData->teamList) ids.push_back(m ? m->id : 0);
        return ids;
    }

    std::shared_ptr<PlayerData> player;
};

TEST_F(TeamTest, TheTeamInformationFillsTheSlotsByPositionAndOpensTheLobby) {
    // Positions count from 1, so 2 fills index 1 and 5 fills index 4. Position 9 is beyond the six
    // slots; that member is logged and left out, which is why the count is 2 and not 3.
    Deliver(TeamControl::SM_TEAM_INFO, Info(500, {{1, 500, "Me", 2}, {2, 600, "Far", 5}, {1, 700, "Lost", 9}}));
    ASSERT_NE(player->teamData, nullptr);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{0, 500, 0, 0, 600, 0}));
    EXPECT_EQ(player->teamData->GetCount(), 2);
    EXPECT_TRUE(player->teamData->isLeader);
    EXPECT_TRUE(player->teamData->isAuto);
    EXPECT_TRUE(player->teamData->teamList[1]->isLeader);
    EXPECT_EQ(player->teamData->teamList[4]->data->serverID, 2);
    EXPECT_EQ(player->teamData->teamList[4]->data->allPower, 900);
    EXPECT_EQ(Tips().back(), "L-20029");
    EXPECT_TRUE(Logged("position 9, which has no slot"));
    EXPECT_TRUE(GameUIFightChange::IsShow());
    EXPECT_EQ(GameUIFightChange::type, static_cast<int32_t>(BattleType::Multiplayer));

    // A second team information replaces the first without a notice in between, and the lead
    // follows the new header.
    Deliver(TeamControl::SM_TEAM_INFO, Info(600, {{1, 500, "Me", 1}, {2, 600, "Far", 2}}));
    EXPECT_FALSE(player->teamData->isLeader);
    EXPECT_EQ(Tips().back(), "L-20030");
}

TEST_F(TeamTest, TheNoticesChangeTheTeam) {
    // Positions 1, 3 and 4 leave index 1 empty between members, so the join below shows that a gap
    // is filled before the end of the row.
    Deliver(TeamControl::SM_TEAM_INFO, Info(600, {{2, 600, "Far", 1}, {1, 500, "Me", 3}, {1, 800, "Near", 4}}));
    // A joined member takes the first free slot.
    Deliver(NetData::SM_NOTICTION, Notice(502).Short(1).Int(900).Str("New").Byte(20).Int(10001).Int(100).Byte(0));
    EXPECT_EQ(Slots(), (std::vector<int32_t>{600, 900, 500, 800, 0, 0}));
    // The leader leaves: the first member of the player's server leads.
    Deliver(NetData::SM_NOTICTION, Notice(503).Int(600));
    // Leaving empties the slot and moves nobody up.
    EXPECT_EQ(Slots(), (std::vector<int32_t>{0, 900, 500, 800, 0, 0}));
    // Slots are searched in order: 900 at index 1 and the player at index 2 are both on server 1,
    // so 900 gets the lead.
    EXPECT_TRUE(player->teamData->teamList[1]->isLeader);
    EXPECT_FALSE(player->teamData->isLeader);
    EXPECT_EQ(Tips().back(), "L-20032");
    // 505: the named member's tip, and the end of matching even for nobody.
    const size_t ends = CountEvent(static_cast<int32_t>(UIManager::MessageInfo::AutoCheckEnd));
    const size_t tips = Tips().size();
    // Nobody in the team has id 42, so no tip appears, yet this notice counts as one of the two
    // AutoCheckEnd events expected below.
    Deliver(NetData::SM_NOTICTION, Notice(505).Int(42));
    EXPECT_EQ(Tips().size(), tips);
    Deliver(NetData::SM_NOTICTION, Notice(505).Int(800));
    EXPECT_EQ(Tips().back(), "L-20078");
    EXPECT_EQ(CountEvent(static_cast<int32_t>(UIManager::MessageInfo::AutoCheckEnd)), ends + 2);
    // An invitation while in a team shows nothing; the player's own removal ends the team.
    Deliver(NetData::SM_NOTICTION, Notice(501).Int(3).Int(1).Int(99));
    EXPECT_FALSE(Invited());
    // Naming the player's own id drops the whole team instead of emptying one slot.
    Deliver(NetData::SM_NOTICTION, Notice(503).Int(500));
    EXPECT_EQ(player->teamData, nullptr);
    EXPECT_EQ(CountEvent(static_cast<int32_t>(UIManager::MessageInfo::LeaveTeam)), 1u);
    // Without a team, during a battle, an invitation is dropped too; in the city it is shown.
    GameData::gameState = GameState::Battle;
    // The team is gone by now, so only the battle state can hold this invitation back. The same
    // bytes are shown once the state is Main again.
    Deliver(NetData::SM_NOTICTION, Notice(501).Int(3).Int(1).Int(99));
    EXPECT_FALSE(Invited());
    GameData::gameState = GameState::Main;
    Deliver(NetData::SM_NOTICTION, Notice(501).Int(3).Int(1).Int(99));
    EXPECT_TRUE(Invited());
}

TEST_F(TeamTest, ALeaderFromAnotherServerOnlyLeavesNobodyLeading) {
    // The one member left after the leader goes is on server 2 while the player is on server 1, so
    // the search for a new leader finds no one.
    Deliver(TeamControl::SM_TEAM_INFO, Info(600, {{1, 600, "Lead", 1}, {2, 700, "Far", 2}}));
    Deliver(NetData::SM_NOTICTION, Notice(503).Int(600));
    EXPECT_FALSE(player->teamData->teamList[1]->isLeader);
    EXPECT_FALSE(player->teamData->isLeader);
}

// The connection dropped and made again: the team information and the notices still reach the
// controller registered once at start.
TEST_F(TeamTest, TheTeamMessagesArriveAfterAReconnect) {
    using namespace std::chrono_literals;
    for (int32_t connection = 1; connection <= 2; ++connection) {
        // The first round uses the connection the fixture already made; only the second drops it
        // and connects again.
        if (connection == 2) {
            net->DisConnect(NetWorkManager::DisConnectSilent);
            std::string error;
            ASSERT_TRUE(game.Connect(&error)) << error;
        }
        const int32_t joined = 900 + connection;
        // The slots go from {600, 500} to {600, 500, joined}, and then the first one empties. The
        // joined id is 901 or 902 by round, so a leftover member would be noticed.
        game.Server().Push({Written(Info(600, {{1, 600, "Lead", 1}, {1, 500, "Me", 2}})),
                            Written(Notice(502).Short(1).Int(joined).Str("New").Byte(20).Int(10001).Int(100).Byte(0)),
                            Written(Notice(503).Int(600))});
        // A filled third slot with an empty first one exists only after all three messages, so the
        // wait cannot end halfway.
        ASSERT_TRUE(testsupport::StepUntilLoopback(
            driver, [&] { return player->teamData && player->teamData->teamList[2] && !player->teamData->teamList[0]; }, 15s))
            << "connection " << connection;
        EXPECT_EQ(Slots(), (std::vector<int32_t>{0, 500, joined, 0, 0, 0})) << connection;
        EXPECT_TRUE(player->teamData->isLeader) << "the lead passes to the player, first of its server";
        // Without this the second round's wait would be met at once by the first round's team.
        player->teamData.reset();
    }
    for (int32_t id : {static_cast<int32_t>(TeamControl::SM_TEAM_INFO), static_cast<int32_t>(NetData::SM_NOTICTION)}) {
        const auto* saved = net->SavedHandlers(id);
        ASSERT_NE(saved, nullptr) << id;
        // Counts this one callback instead of the list's size, so other handlers saved under the
        // same id would not disturb the check.
        EXPECT_EQ(std::count(saved->begin(), saved->end(),
                             id == TeamControl::SM_TEAM_INFO ? eng::Handler(&TeamControl::Net22050_CallBack)
                                                             : eng::Handler(&TeamControl::Net30000_CallBack)),
                  1)
            << id;
    }
}

// The road's server answers a team's creation with the team and then its notices, as the team road
// plays them: a member joins, matching starts and ends naming him, he leaves, the player is taken
// out, and a friend invites.
TEST_F(TeamTest, TheRoadServersTeamNoticesPlayThroughInOrder) {
    // A removal ends the team only if it names the player, so the player takes the id used by the
    // scenario's notices in place of 500.
    player->id = 100001;
    nlohmann::json scenario;
    // If the file cannot be read, the stream operator throws a parse error and the test fails
    // here.
    std::ifstream(std::string(DEVOZAZ_SOURCE_DIR) + "/tools/sandbox/scenarios/road.json") >> scenario;
    // The steps are played in answer to the create request, so they have to be in place before
    // Create sends it.
    game.Server().SetReply(TeamControl::CM_TEAM_CREATE, sandbox::ParseSteps(scenario["game"]["replies"]["12100"], "12100"));
    // Tips accumulate, so the count before the request marks where this test's own tips begin.
    const size_t tips = Tips().size();
    TeamControl::Create(1);
    using namespace std::chrono_literals;
    // The invitation is the last step and is shown only to a player without a team, so seeing it
    // means the removal before it has been handled.
    ASSERT_TRUE(testsupport::StepUntilLoopback(driver, [&] { return Invited(); }, 15s)) << "no invitation came";
    EXPECT_EQ(Hex(Sent().at(0)), "00000001");
    EXPECT_EQ(player->teamData, nullptr) << "the player was taken out of the team";
    const std::vector<std::string> all = Tips();
    const std::vector<std::string> shown(all.begin() + static_cast<std::ptrdiff_t>(tips), all.end());
    // The lobby's own tip closes the row when the player is taken out.
    EXPECT_EQ(shown, (std::vector<std::string>{"L-20029", "L-20078", "L-20032", "L-20103"}));
    // Some of these events can be raised more than once along the way, so only their occurrence is
    // checked.
    for (UIManager::MessageInfo e : {UIManager::MessageInfo::RefreshTeam, UIManager::MessageInfo::AutoCheckStart,
                                     UIManager::MessageInfo::AutoCheckEnd, UIManager::MessageInfo::LeaveTeam})
        EXPECT_GE(CountEvent(static_cast<int32_t>(e)), 1u) << static_cast<int32_t>(e);
    EXPECT_FALSE(GameUIFightChange::IsShow()) << "the team's lobby closes with the team";
}

class PeoplePassTest : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        // The player's level of 20 lies between the limits 10 and 40. Stage 1 lists three drops,
        // which the first test counts as visible cells, and stage 2 lists none.
        LoadTable(XmlType::teamDuplicateTemplate, {{1, {{"name_i18n", "-40111"}, {"limit", "10"}, {"BossID", "60001"}, {"dropBag1", "1,2,3"}}},
                                                   {2, {{"name_i18n", "-40112"}, {"limit", "40"}, {"BossID", "60001"}}}});
        GameUIPeoplePass::RegisterTemplate();
        eng::Templates::Instantiate(GameUIPeoplePass::TemplateName);
        driver.Step();
        w = GameUIPeoplePass::instance();
        ASSERT_NE(w, nullptr);
        // The analytics records are shared, so they are emptied to let a test count only its own.
        eng::Analytics::Clear();
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Open() {
        GameUIPeoplePass::Open();
        ASSERT_EQ(w->list.size(), 2u);
    }
    bool Shown(const eng::Ref<eng::GameObject>& o) const { return o && o->activeSelf(); }
    GameUIPeoplePass* w = nullptr;
};

TEST_F(PeoplePassTest, QuickMatchAndStopFollowTheFocusedStage) {
    Open();
    EXPECT_EQ(w->focusPass.Get(), w->list[0].Get());
    EXPECT_EQ(w->list[0]->passLabel->text(), "L-40111");
    // The window may hold more cells than the stage has drops, so only the active ones are
    // counted.
    int shownDrops = 0;
    for (const auto& cell : w->itemList) shownDrops += cell->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shownDrops, 3);

    // Quick match has no level check; the dots run ".", "..", "...", "".
    player->level = 1;
    // The answer has to be scripted before the button sends the request.
    Answer(GameUIPeoplePass::CM_QUICK, {Ack()});
    w->ButtonQuick();
    Receive();
    EXPECT_EQ(Hex(Sent().at(0)), "00000001");
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::CustomEvent, "manyMatching"), 1u);
    EXPECT_TRUE(w->list[0]->isAuto);
    EXPECT_TRUE(Shown(w->buttonStop));
    EXPECT_FALSE(Shown(w->buttonQuick));
    std::vector<std::string> dots;
    for (int i = 0; i < 4; ++i) {
        driver.Advance(1.0f);
        dots.push_back(w->pipeizhong->text());
    }
    EXPECT_EQ(dots, (std::vector<std::string>{"L-40230.", "L-40230..", "L-40230...", "L-40230"}));

    // The second stage shows quick match; back on the first its own time runs on.
    w->ButtonChoose(w->list[1].Get());
    EXPECT_TRUE(Shown(w->buttonQuick));
    EXPECT_FALSE(Shown(w->buttonStop));
    // The first stage's time keeps running while the second is in focus: 4 seconds from the dots,
    // 3 here and 1 after returning make 00:08.
    driver.Advance(3.0f);
    w->ButtonChoose(w->list[0].Get());
    driver.Advance(1.0f);
    EXPECT_EQ(w->timeLabel->text(), "00:08");

    Answer(GameUIPeoplePass::CM_STOP, {Ack()});
    w->ButtonStop();
    Receive();
    EXPECT_EQ(Hex(Sent().at(0)), "00000001");
    EXPECT_FALSE(w->list[0]->isAuto);

    // Create below the level limit: the tip, no request.
    w->ButtonCreat();
    EXPECT_EQ(Tips().back(), "L-10010");
    // Sent gives only what came since its last call, so the earlier stop request does not appear
    // here.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PeoplePassTest, LeavingWithTwoMatchingStagesStopsBothOnlyAfterYes) {
    Open();
    for (int i = 0; i < 2; ++i) {
        Answer(GameUIPeoplePass::CM_QUICK, {Ack()});
        w->ButtonChoose(w->list[static_cast<size_t>(i)].Get());
        w->ButtonQuick();
        Receive();
    }
    // Takes the two quick match requests out of the record, so the checks below see only what
    // leaving sends.
    Sent();
    w->ButtonExit();
    // The box is reused: the second ButtonExit opens this same object, so the pointer stays good
    // for both answers.
    One_YesNoBox* box = GameUIMessageBox::instance()->yesNoBoxlist.at(0).Get();
    box->ButtonNo();
    EXPECT_TRUE(w->IsShow());
    EXPECT_TRUE(Sent().empty());
    w->ButtonExit();
    box->ButtonYes();
    EXPECT_FALSE(w->IsShow());
    std::vector<sandbox::ReceivedFrame> sent = Sent();
    // One stop goes out for each matching stage, in list order and with the stage's id as its
    // body.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, GameUIPeoplePass::CM_STOP);
    EXPECT_EQ(Hex(sent[0]), "00000001");
    EXPECT_EQ(Hex(sent[1]), "00000002");

    // Reopened: nothing matches, and nothing is said to the server.
    Open();
    EXPECT_FALSE(w->list[0]->isAuto);
    // This call also leaves the record empty, so the list of ids at the end starts with the next
    // quick match.
    EXPECT_TRUE(Sent().empty());

    // A team formed while the window is open clears the marks.
    Answer(GameUIPeoplePass::CM_QUICK, {Ack()});
    w->ButtonQuick();
    Receive();
    // The team arrives as a push of its own, not as an answer to a request of the player.
    game.Server().Push({Written(Info(500, {{1, 500, "Me", 1}}))});
    Receive();
    EXPECT_FALSE(w->list[0]->isAuto);

    // Create at the level limit goes through the team controller.
    player->level = 40;
    Answer(TeamControl::CM_TEAM_CREATE, {{TeamControl::SM_TEAM_CREATE_BACK, {}}});
    w->ButtonCreat();
    Receive();
    // The exact list also shows that forming a team cleared the mark without sending a stop
    // request.
    EXPECT_EQ(SentIds(), (std::vector<int16_t>{GameUIPeoplePass::CM_QUICK, TeamControl::CM_TEAM_CREATE}));
}

} // namespace
} // namespace Devozaz::test
