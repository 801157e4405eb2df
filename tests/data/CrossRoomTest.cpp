// The cross room as the snapshot builds it and the pushes change it, and the room's requests: the
// header's requests need the lead, the fight heroes' count fits its byte, the troop names its
// slots.
#include "tests/campaign/PushFixture.h"

#include <bit>
#include <string>
#include <vector>

#include "src/data/CrossModel.h"
#include "src/data/PlayerData.h"
#include "src/data/UserDataManager.h"
#include "tests/support/LoopbackGame.h"
#include "tests/support/LoopbackWait.h"

namespace Devozaz::test {
namespace {

// In hex this is 000186a1, the form in which it appears in the troop request bytes below.
constexpr int32_t Me = 100001;

// A float field as its bits on the wire.
int32_t Bits(float f) { return std::bit_cast<int32_t>(f); }

// One object: a player (type bits with 4) or an item (8) with its unit fields.
void Object(Body& b, int32_t objectId, int32_t type, int32_t playerId = 0) {
    // The calls follow the order of the fields on the wire, so moving one shifts everything read
    // after it.
    b.Int(objectId).Int(type);
    // 12 is 4 | 8: a type with neither bit, such as 1 or 2, ends after its id and type.
    if (!(type & 12)) return;
    b.Str("U" + std::to_string(objectId)).Int(5001).Int(100).Int(90).Int(Bits(1.5f)).Int(Bits(2.5f)).Int(Bits(3.5f)).Int(Bits(90));
    // Bit 4 decides alone, so type 12 also carries the player fields.
    if (type & 4) b.Int(playerId).Int(20).Int(1200).Int(10001);
}

// Snapshot delivers a full room, and Room and Push build the bodies. The tests then look at the
// room and the own player held by the shared CrossDataManager.
class CrossRoomTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        player = NewPlayer();
        player->id = Me;
        // The manager is a singleton, so a room left by an earlier test would otherwise still be
        // there.
        Cross().selfRoom = nullptr;
        Cross().selfPlayer = nullptr;
    }
    static CrossDataManager& Cross() { return *UserDataManager::Instance().mCrossDataManager; }
    void Snapshot(Body body) {
        net->AddEvent(CrossDataManager::SM_CROSS_ENTER, eng::Handler(&Cross(), &CrossDataManager::EnterCross_bak));
        Deliver(CrossDataManager::SM_CROSS_ENTER, std::move(body));
    }
    // Times and stage, two own heroes with one fighting, the objects, then one team of the own
    // player (header) and player 9.
    static Body Room(const std::function<void(Body&)>& objects, int32_t count, bool team = true) {
        Body b(CrossDataManager::SM_CROSS_ENTER);
        b.Long(1000).Byte(2).Long(2000);
        // Two heroes follow their count, 10001 and 10002; the next line names 10002 as the single
        // fighter.
        b.Byte(2).Int(10001).Int(20).Byte(3).Int(0).Int(10002).Int(18).Byte(1).Int(0);
        b.Byte(1).Int(10002);
        // The count is written apart from the objects, so the callback must write exactly that
        // many. A mismatch would make the reader take object bytes for teams or the reverse.
        b.Int(count);
        if (objects) objects(b);
        if (!team) return std::move(b.Int(0));
        // One team with id 7: three strings, the header's player id, then a member count of 2 that
        // includes the header.
        b.Int(1).Int(7).Str("Crew").Str("d").Str("i").Int(Me).Int(2).Int(Me).Int(9);
        return b;
    }
    static Body Push(int16_t id) { return Body(id); }

    std::shared_ptr<PlayerData> player;
};

TEST_F(CrossRoomTest, TheSnapshotBuildsTheRoom) {
    Snapshot(Room({}, 0, false));
    ASSERT_NE(Cross().selfRoom, nullptr);
    EXPECT_TRUE(Cross().selfRoom->objectDic.empty());
    EXPECT_TRUE(Cross().selfRoom->teamMap.empty());
    EXPECT_EQ(Cross().selfPlayer, nullptr) << "no own object, no own player";

    struct Case {
        int32_t type;
        const char* kind; // none: no object
    };
    // A type with bit 4 becomes a player whatever its other bits, even 12, which also has the item
    // bit. 8 alone gives an item, and 1 and 2 give nothing.
    const Case kinds[] = {{4, "CrossPlayer"}, {5, "CrossPlayer"}, {6, "CrossPlayer"}, {7, "CrossPlayer"}, {12, "CrossPlayer"},
                          {8, "CrossItem"},   {1, nullptr},      {2, nullptr}};
    for (const Case& c : kinds) {
        SCOPED_TRACE(c.type);
        Snapshot(Room([&](Body& b) { Object(b, 50, c.type, 60); }, 1, false));
        const auto& objects = Cross().selfRoom->objectDic;
        // This prefix is logged when a body cannot be read, so its absence shows that types
        // without an object are still read cleanly.
        EXPECT_FALSE(Logged("message 31002: "));
        if (!c.kind) {
            EXPECT_TRUE(objects.empty());
            continue;
        }
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects.begin()->second->ClassName(), c.kind);
        auto unit = std::dynamic_pointer_cast<CrossUnit>(objects.begin()->second);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ((std::vector<float>{unit->x, unit->y, unit->z, unit->o}), (std::vector<float>{1.5f, 2.5f, 3.5f, 90}));
        // Players are listed among the units that can move and items among those that cannot,
        // never in both.
        EXPECT_EQ(Cross().selfRoom->canMoveUnit.size(), c.type == 8 ? 0u : 1u);
        EXPECT_EQ(Cross().selfRoom->noMoveUnit.size(), c.type == 8 ? 1u : 0u);
    }

    Snapshot(Room([](Body& b) {
        Object(b, 1, 4, Me);
        Object(b, 2, 4, 9);
    }, 2));
    // Kept to compare at the end, where the failed snapshot must leave this very object in place.
    const std::shared_ptr<CrossPlayer> self = Cross().selfPlayer;
    ASSERT_NE(self, nullptr);
    // The heroes at the front of the snapshot belong to the object whose player id is the own one.
    EXPECT_EQ(self->herosDic.size(), 2u);
    ASSERT_EQ(self->fightHeros.size(), 1u);
    EXPECT_EQ(self->fightHeros[0]->rid, 10002);
    EXPECT_EQ(self->fightHeros[0]->holdPlayerId, Me);
    EXPECT_TRUE(self->IsTeamHeader());
    // The header is steered by the player, while member 9 follows the header.
    EXPECT_EQ(self->GetMoveType(), MoveType::MOVE_TYPE_PLAYER_CONTROL);
    EXPECT_EQ(Cross().selfRoom->GetPlayer(9)->GetMoveType(), MoveType::MOVE_TYPE_FOLLOW_HEADER);
    EXPECT_EQ(Cross().selfRoom->GetTeam(7)->Count(), 2);
    EXPECT_EQ(Cross().selfRoom->stage, 2);

    // A count that the body cannot hold: logged, and the last room stays.
    Body bad(CrossDataManager::SM_CROSS_ENTER);
    // Times and stage, no heroes, no fighters, then a count of 5000 objects with no bytes behind
    // it.
    bad.Long(1).Byte(1).Long(1).Byte(0).Byte(0).Int(5000);
    Snapshot(std::move(bad));
    EXPECT_TRUE(Logged("message 31002: "));
    EXPECT_EQ(Cross().selfPlayer, self);
}

TEST_F(CrossRoomTest, ThePushesChangeTheRoom) {
    // Me and 9 form team 7, with Me as header, and 11 is in the room without a team. Each case
    // starts from this room, so no change carries over.
    auto fresh = [&] {
        Snapshot(Room([](Body& b) {
            Object(b, 1, 4, Me);
            Object(b, 2, 4, 9);
            Object(b, 3, 4, 11);
        }, 3));
    };
    struct Case {
        const char* name;
        int16_t id;
        Body body;
        std::function<void(CrossRoom&)> check;
        const char* logged; // none: nothing logged
    };
    std::vector<Case> cases;
    cases.push_back({"a join request", 31005, std::move(Push(31005).Int(11)),
                     [](CrossRoom& r) { EXPECT_EQ(r.GetTeam(7)->requestEnterPlayerSet.count(11), 1u); },
                     "玩家申请加入自己的队伍 playerId=11"});
    // The second number names the new header; it is 0 here because the header stays.
    cases.push_back({"a member leaves", 31006, std::move(Push(31006).Int(9).Int(0)),
                     [](CrossRoom& r) {
                         EXPECT_EQ(r.GetTeam(7)->Count(), 1);
                         // Without a team there is no header to follow, so the movement type
                         // changes too.
                         EXPECT_EQ(r.GetPlayer(9)->GetMoveType(), MoveType::MOVE_TYPE_CLIENT_RANDOM);
                     },
                     "离开队伍成功 playerId=9"});
    cases.push_back({"the header leaves naming a new one", 31006, std::move(Push(31006).Int(Me).Int(9)),
                     [](CrossRoom& r) {
                         EXPECT_EQ(r.GetTeam(7)->header->playerId, 9);
                         EXPECT_TRUE(r.GetTeam(7)->requestEnterPlayerSet.empty());
                         // The former header keeps control of its own player even outside the
                         // team.
                         EXPECT_EQ(r.GetPlayer(Me)->GetMoveType(), MoveType::MOVE_TYPE_PLAYER_CONTROL);
                     },
                     "离开队伍成功"});
    // The loop first delivers a join request from 11. Answer 2 leaves that request in the set, and
    // answer 1 in the next case removes it.
    cases.push_back({"an answer of 2", 31012, std::move(Push(31012).Int(11).Int(2)),
                     [](CrossRoom& r) { EXPECT_EQ(r.GetTeam(7)->requestEnterPlayerSet.size(), 1u); }, nullptr});
    cases.push_back({"an accepted invitation", 31012, std::move(Push(31012).Int(11).Int(1)),
                     [](CrossRoom& r) { EXPECT_TRUE(r.GetTeam(7)->requestEnterPlayerSet.empty()); }, "同意了你的邀请"});
    cases.push_back({"a new team", 31004, std::move(Push(31004).Int(11).Int(8).Str("B").Str("d").Str("i")),
                     [](CrossRoom& r) { EXPECT_EQ(r.GetTeam(8)->header->playerId, 11); }, "创建队伍成功 playerId=11 teamId=8"});
    cases.push_back({"a movement", 31013, std::move(Push(31013).Int(9).Long(5).Int(Bits(1)).Int(Bits(2)).Int(Bits(3)).Int(Bits(4))),
                     [](CrossRoom& r) {
                         std::optional<CrossMovement> m = r.GetPlayer(9)->GetNextMovement();
                         ASSERT_TRUE(m);
                         EXPECT_EQ(m->orientation, 4);
                     },
                     nullptr});
    Body troop = Push(31014);
    // Two entries follow: position 1 for player 9, whose next byte marks the main hero, and
    // position 7 for player 11.
    troop.Byte(2).Byte(1).Int(9).Byte(1).Int(10003).Str("Lead").Int(20).Byte(2).Int(0);
    troop.Byte(7).Int(11).Byte(0).Int(10004).Str("Far").Int(20).Byte(2).Int(0);
    cases.push_back({"a troop with a position out of 1-6", 31014, std::move(troop),
                     [](CrossRoom& r) {
                         const auto& slots = r.GetTeam(7)->troopHeros;
                         // Positions count from 1 and slots from 0, so position 1 lands in
                         // slots[0]. Position 7 fits no slot, which leaves five of the six empty.
                         ASSERT_NE(slots[0], nullptr);
                         EXPECT_TRUE(slots[0]->isMainHero);
                         EXPECT_EQ(std::count(slots.begin(), slots.end(), nullptr), 5);
                         // The hero with the bad position is still added to its player's fight
                         // heroes; just the slot is refused.
                         EXPECT_EQ(r.GetPlayer(11)->fightHeros.size(), 1u) << "owned all the same";
                     },
                     "pos=7 heroTemplateId=10004 playerId=11 name=Far"});
    cases.push_back({"a player leaves the room", 31003, std::move(Push(31003).Int(11)),
                     [](CrossRoom& r) { EXPECT_EQ(r.GetPlayer(11), nullptr); }, "玩家离开跨服服务器 playerId=11"});
    cases.push_back({"a stage change", 31017, std::move(Push(31017).Int(3).Long(9000)),
                     [](CrossRoom& r) { EXPECT_EQ(r.stage, 3); }, "阶段改变，当前阶段:3"});
    Body arrival = Push(31018);
    // An arrival carries a single object with no count before it.
    Object(arrival, 40, 4, 41);
    cases.push_back({"a player arrives", 31018, std::move(arrival),
                     [](CrossRoom& r) { EXPECT_NE(r.GetPlayer(41), nullptr); }, "进入跨服服务器 objectId=40 type=CrossPlayer"});
    cases.push_back({"an unknown player joins an unknown team", 31010, std::move(Push(31010).Int(99).Int(98)),
                     [](CrossRoom& r) { EXPECT_EQ(r.GetTeam(98), nullptr); }, "玩家加入队伍 playerId=99"});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        if (c.id == 31012) Deliver(31005, std::move(Push(31005).Int(11)));
        // Cleared after the setup deliveries, so the checks below see just what this case logs.
        engineLog.Clear();
        Deliver(c.id, std::move(c.body));
        EXPECT_FALSE(Logged("message " + std::to_string(c.id) + ": "));
        c.check(*Cross().selfRoom);
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        } else if (c.id == 31012) {
            // Answer 2 is the one case that gets here, and it must log nothing about an
            // invitation.
            EXPECT_FALSE(Logged("邀请"));
        }
    }

    // The last member's leave removes the team.
    fresh();
    // When 9 goes the team survives with its header; the next leave empties it.
    Deliver(31006, std::move(Push(31006).Int(9).Int(0)));
    Deliver(31006, std::move(Push(31006).Int(Me).Int(0)));
    EXPECT_EQ(Cross().selfRoom->GetTeam(7), nullptr);
    EXPECT_TRUE(Logged("删除队伍 id=7"));
    // A troop count the body cannot hold.
    Deliver(31014, std::move(Push(31014).Byte(200)));
    // The body claims 200 entries and holds none, so the read fails and is logged.
    EXPECT_TRUE(Logged("message 31014: "));
}

TEST_F(CrossRoomTest, TheRequests) {
    Snapshot(Room([](Body& b) {
        Object(b, 1, 4, Me);
        Object(b, 2, 4, 9);
    }, 2, false));
    CrossDataManager& c = Cross();
    engineLog.Clear();
    c.Msg_AgreeEnter(9);
    // Msg_AgreeEnter stops at the missing team, before any connection is open.
    EXPECT_TRUE(Logged("没有队伍，不能执行这个操作"));
    // Player 9 creates team 8 and the own player joins it, so the own player is a member but not
    // the header.
    Deliver(31004, std::move(Push(31004).Int(9).Int(8).Str("B").Str("d").Str("i")));
    Deliver(31010, std::move(Push(31010).Int(Me).Int(8)));
    testsupport::LoopbackGame game;
    std::string error;
    ASSERT_TRUE(game.Connect(&error)) << error;
    engineLog.Clear();
    // All four requests are reserved for the header. The log line shows that a refusal happened;
    // the frame count further down shows that none of the four was sent.
    for (auto send : {&CrossDataManager::Msg_KickOutPlayer, &CrossDataManager::Msg_RefuseEnter,
                      &CrossDataManager::Msg_InvitationPlayerEnterTeam, &CrossDataManager::Msg_AgreeEnter})
        (c.*send)(9);
    EXPECT_TRUE(Logged("不是队长，不能执行这个操作"));
    // The count travels in one byte, so 300 heroes cannot be announced and the list is cut to 255.
    std::vector<int32_t> many(300, 10001);
    c.Msg_SetFightHero(many);
    std::array<std::shared_ptr<CrossHero>, 6> troop{};
    // The array index gives the position: index 1 is sent as 2 and index 4 as 5.
    troop[1] = std::make_shared<CrossHero>(9, 10003, 20, 2, 0, 0);
    troop[4] = std::make_shared<CrossHero>(Me, 10001, 20, 2, 0, 0);
    c.Msg_SetTroop(troop);
    ASSERT_TRUE(game.Server().WaitForReceived(2, game.Wait));
    std::vector<sandbox::ReceivedFrame> got = game.Server().Received();
    // Frames with id 101 also reach the server and are not part of this check, so they are dropped
    // before counting.
    std::erase_if(got, [](const sandbox::ReceivedFrame& f) { return f.id == 101; });
    ASSERT_EQ(got.size(), 2u) << "no header request went";
    EXPECT_EQ(got[0].id, CrossDataManager::CM_CROSS_SET_FIGHT_HERO);
    // One count byte plus 255 ids of four bytes: 1021 bytes.
    EXPECT_EQ(got[0].Body().size(), 1u + 255 * 4);
    EXPECT_EQ(got[0].Body()[0], 255);
    EXPECT_TRUE(Logged("fight heroes cut from 300 to 255"));
    // Count 02, then per hero the owner, the template and the position: 9, 10003 (2713) and 02,
    // then 100001 (186a1), 10001 (2711) and 05. The four empty slots are not sent, and numbers go
    // high byte first.
    EXPECT_EQ(sandbox::ToHex(got[1].Body()), "02" "00000009" "00002713" "02" "000186a1" "00002711" "05");
    net->DisConnect(NetWorkManager::DisConnectSilent);
}

} // namespace
} // namespace Devozaz::test
