// The friend manager as the entry to the world and the notices drive it through the sandbox's
// game server: the friend list fills the player record (past the fields that only some entries
// carry), the friend notices keep it, and the request flag lights the main screen's friend dot;
// a reply cut short changes nothing.
#include "tests/support/FeatureFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "src/app/UIManager.h"
#include "src/data/PlayerData.h"
#include "src/main/hud/GameUIMain.h"
#include "src/social/ChatManger.h"
#include "src/net/NetData.h"
#include "src/social/FriendControl.h"
#include "src/social/GameUIFriend.h"

namespace Devozaz::test {
namespace {

// One friend as the scripted server sends him. The defaults describe an online friend without a
// gift, so a test that needs no more can write {71, "Ann"}.
struct Entry {
    int32_t id = 0;
    std::string name;
    bool online = true;
    int64_t lastTime = 0; // written when offline
    bool given = false;
    bool received = false;
    uint8_t amount = 0; // written when received
};

// Writes one entry in the order the client reads it, with fixed values for the fields the tests do
// not vary: level 30, hero 1901, star 4, wake 1, vip 2, power 5000 and country 3. The last time
// and the amount are written only when their flag calls for them, so an entry grows by eight
// bytes, by one or by both. The entry carries no length of its own, and a reader that misjudges a
// flag loses its place in the entries that follow.
Body& Write(Body& b, const Entry& e) {
    b.Int(e.id).Str(e.name).Byte(30).Int(1901).Byte(4).Byte(1).Byte(2).Int(5000).Byte(e.online ? 1 : 0).Byte(3);
    if (!e.online) b.Long(e.lastTime);
    b.Byte(e.given ? 1 : 0).Byte(e.received ? 1 : 0);
    if (e.received) b.Byte(e.amount);
    return b;
}

// Builds a whole friend list reply: the takes left, the number of entries in one byte, then the
// entries. The cast would wrap above 255 entries.
Body List(uint8_t takesLeft, const std::vector<Entry>& entries) {
    Body b(FriendControl::SM_FRIEND_LIST);
    b.Byte(takesLeft).Byte(static_cast<uint8_t>(entries.size()));
    for (const Entry& e : entries) Write(b, e);
    return b;
}

// Tests call Enter to load a list through the real requests, Notice to push a change from the
// server, and then read the result from the player record and the main screen's dot.
class FriendListTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // The table's country is 2 while the entries send 3, so a test can tell which of the two
        // ended up in the friend.
        LoadTable(XmlType::heroBaseTemplate, {{1901, {{"headImg", "head_1901"}, {"country", "2"}}}});
        // The manager is a static instance holding the red flags, and a new one keeps the flags of
        // an earlier test out of this one.
        ChatManger::instance = std::make_shared<ChatManger>();
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
    }
    void TearDown() override {
        FeatureTest::TearDown();
    }

    // The entry to the world's friend requests: its two list requests (one id) answered, the first
    // with the list and the second with the flag, so no answer is left over for the next entry.
    void Enter(Body list, Body flag) {
        // Both requests carry the same id, so a reply chosen by id alone could not tell them
        // apart. The second step ties the flag to the next frame with that id.
        sandbox::Step second;
        second.kind = sandbox::Step::Kind::Next;
        second.nextId = FriendControl::CM_FRIEND_LIST;
        second.nextSteps = {Written(std::move(flag))};
        game.Server().SetReply(FriendControl::CM_FRIEND_LIST, {Written(std::move(list)), second});
        GameUIFriend::GetInfo();
        // An empty wait pool means both requests have been settled. Checks made before that would
        // look at the player record while replies are still under way.
        ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait));
    }
    // Byte hands back a reference to the temporary Body, and std::move lets the return value take
    // over its contents instead of copying them. The temporary lives until the return value is
    // built.
    static Body Flag(uint8_t pending) { return std::move(Body(FriendControl::SM_FRIEND_COMMON_LIST).Byte(pending)); }
    void Notice(Body body) { Pushed(std::move(body)); }
    // Keeps the order of the list, so comparing the result checks order and duplicates as well as
    // membership.
    std::vector<int32_t> Friends() const {
        std::vector<int32_t> ids;
        for (const auto& f : player->friendList) ids.push_back(f->id);
        return ids;
    }
    // Reads the sprite object's own active flag, whatever its parents are set to. Without a sprite
    // the dot counts as unlit.
    bool Dot() const { return main->friendRed && main->friendRed->gameObject()->activeSelf(); }
};

TEST_F(FriendListTest, TheEntryReadsTheFriendListAndTheRequestFlag) {
    // The three entries differ in length: Ann is online with a gift and carries one extra byte, Bo
    // is offline without one and carries eight, Cy is offline with a gift and carries nine. Bo and
    // Cy can only come out right if the extra bytes before them were consumed exactly.
    ASSERT_NO_FATAL_FAILURE(Enter(List(3, {{71, "Ann", true, 0, true, true, 6},
                                            {72, "Bo", false, 1767000000000, false, false, 0},
                                            {73, "Cy", false, 5, true, true, 0}}),
                                  Flag(1)));
    std::string error;
    std::vector<sandbox::ReceivedFrame> sent = game.SentFrames(&error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(sent.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(sent[k].id, FriendControl::CM_FRIEND_LIST);
        // The single body byte selects what is asked for, 0 and then 1, which here equals the loop
        // index.
        EXPECT_EQ(sent[k].Body(), std::vector<uint8_t>{static_cast<uint8_t>(k)}) << "friends, then requests";
    }

    EXPECT_EQ(player->friendGetNum, 3);
    ASSERT_EQ(Friends(), (std::vector<int32_t>{71, 72, 73}));
    const FriendData& ann = *player->friendList[0];
    EXPECT_EQ(ann.name, "Ann");
    EXPECT_EQ(ann.level, 30);
    EXPECT_EQ(ann.rid(), 1901);
    EXPECT_EQ(ann.icon, "head_1901") << "the look comes from the hero table";
    EXPECT_EQ(ann.country, CountryType::Wu) << "the country sent replaces the table's";
    EXPECT_EQ(ann.star, 4);
    EXPECT_EQ(ann.wake, 1);
    EXPECT_EQ(ann.vip, 2);
    EXPECT_EQ(ann.allPower, 5000);
    // Online carries no last time, offline eight bytes more; received one amount byte more.
    EXPECT_TRUE(ann.isOnline);
    EXPECT_EQ(ann.lastTime, 0);
    EXPECT_TRUE(ann.isPut);
    EXPECT_TRUE(ann.isGet);
    EXPECT_EQ(ann.getNum, 6);
    EXPECT_FALSE(player->friendList[1]->isOnline);
    // This time does not fit in 32 bits, so a value narrowed on the way would fail here.
    EXPECT_EQ(player->friendList[1]->lastTime, 1767000000000);
    EXPECT_FALSE(player->friendList[1]->isGet);
    EXPECT_EQ(player->friendList[2]->getNum, 0) << "received with an amount of 0";
    // Each entry starts where the fields of the one before end, whichever of them it carried.
    EXPECT_EQ(player->friendList[1]->name, "Bo");
    EXPECT_EQ(player->friendList[2]->name, "Cy");
    EXPECT_EQ(player->friendList[2]->allPower, 5000);
    EXPECT_TRUE(player->IsMyFriend(72));

    EXPECT_TRUE(ChatManger::instance->isRequestRed);
    EXPECT_TRUE(Dot());
}

TEST_F(FriendListTest, TheFriendDotFollowsTheRequestFlag) {
    // The value 2 shows that anything but zero counts as pending, not just 1.
    for (uint8_t pending : {0, 1, 2}) {
        SCOPED_TRACE(static_cast<int>(pending));
        // Without a new manager the flag set by the pass with 1 would still be there in the pass
        // with 2, which could then succeed without reading its reply.
        ChatManger::instance = std::make_shared<ChatManger>();
        ASSERT_NO_FATAL_FAILURE(Enter(List(3, {{71, "Ann"}}), Flag(pending)));
        EXPECT_EQ(ChatManger::instance->isRequestRed, pending != 0);
        EXPECT_EQ(Dot(), pending != 0);
    }
}

TEST_F(FriendListTest, AReplyCutShortChangesNoFriend) {
    struct Case {
        const char* name;
        // Appends what the broken reply holds after its message id.
        std::function<void(Body&)> body;
    };
    // In the first case the count promises two entries but only Dee's is written, so the reader
    // runs out on the second after a complete first one. Dee must not be kept either.
    const Case cases[] = {
        {"count beyond the body", [](Body& b) { Write(b.Byte(2).Byte(2), {81, "Dee"}); }},
        {"the last time of an offline entry missing", [](Body& b) {
             // The online byte is 0, so eight bytes of last time are due after the country, but
             // only the two flag bytes remain.
             b.Byte(2).Byte(1).Int(81).Str("Dee").Byte(30).Int(1901).Byte(4).Byte(1).Byte(2).Int(5000).Byte(0).Byte(3).Byte(0).Byte(0);
         }},
        {"the amount of a received gift missing", [](Body& b) {
             // The last byte says a gift was received, and the body ends where its amount should
             // be.
             b.Byte(2).Byte(1).Int(81).Str("Dee").Byte(30).Int(1901).Byte(4).Byte(1).Byte(2).Int(5000).Byte(1).Byte(3).Byte(0).Byte(1);
         }},
        {"an empty body", [](Body&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets a known state of friend 71 and three takes. The broken replies that have content
        // claim two takes and friend 81, so a partly applied one would show in the checks below.
        ASSERT_NO_FATAL_FAILURE(Enter(List(3, {{71, "Ann"}}), Flag(0)));
        // The refusal message must come from this case's reply, not from the case before.
        engineLog.Clear();
        Body bad(FriendControl::SM_FRIEND_LIST);
        c.body(bad);
        // Enter returns only once the wait pool is empty, so a refused reply still has to settle
        // its request.
        ASSERT_NO_FATAL_FAILURE(Enter(std::move(bad), Flag(0)));
        EXPECT_EQ(Friends(), (std::vector<int32_t>{71}));
        EXPECT_EQ(player->friendGetNum, 3);
        EXPECT_TRUE(Logged("friend list refused, no friend changed"));
    }
    // A request flag with no body is refused, not read as "nothing waits" nor as "waiting".
    engineLog.Clear();
    ASSERT_NO_FATAL_FAILURE(Enter(List(3, {{71, "Ann"}}), Body(FriendControl::SM_FRIEND_COMMON_LIST)));
    EXPECT_TRUE(Logged("friend request flag refused"));
    // The flag was already false from the loop's last pass, so it is the log line above that tells
    // a refusal from a zero that was read.
    EXPECT_FALSE(ChatManger::instance->isRequestRed);
}

TEST_F(FriendListTest, TheNoticesKeepTheList) {
    struct Case {
        const char* name;
        std::function<void(Body&)> fields; // after the code
        int16_t code;
        std::vector<int32_t> friends;
        std::vector<int32_t> requests;
        bool friendRed;
        bool requestRed;
        int32_t takesLeft;
    };
    // Code 101 adds a friend, 102 removes one, 103 brings a gift, 105 announces a request and 106
    // sets the takes left. In the first row friend 90 joins {71, 72} and leaves the requests {90,
    // 91}, so {91} remains and the friend flag goes up. In the second row 72 is not listed twice,
    // yet the flag still goes up.
    const Case cases[] = {
        {"a new friend", [](Body& b) { b.Int(90); }, 101, {71, 72, 90}, {91}, true, false, 3},
        {"a friend already listed", [](Body& b) { b.Int(72); }, 101, {71, 72}, {90, 91}, true, false, 3},
        {"a friend removed", [](Body& b) { b.Int(71); }, 102, {72}, {90, 91}, false, false, 3},
        {"a stranger removed", [](Body& b) { b.Int(99); }, 102, {71, 72}, {90, 91}, false, false, 3},
        {"a friend's gift", [](Body& b) { b.Int(72).Byte(7); }, 103, {71, 72}, {90, 91}, false, false, 3},
        {"a new request", [](Body&) {}, 105, {71, 72}, {90, 91}, false, true, 3},
        {"takes left", [](Body& b) { b.Byte(1); }, 106, {71, 72}, {90, 91}, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The notices set flags on the manager, so a row that expects false needs one that no
        // earlier row has touched.
        ChatManger::instance = std::make_shared<ChatManger>();
        ASSERT_NO_FATAL_FAILURE(Enter(List(3, {{71, "Ann"}, {72, "Bo"}}), Flag(0)));
        // Enter's second reply brings only the flag, so the waiting requests are put in by hand.
        player->friendRequestList.clear();
        for (int32_t id : {90, 91}) {
            auto r = std::make_shared<FriendData>();
            r->id = id;
            player->friendRequestList.push_back(r);
        }
        // Drops the events raised while loading, so that the count of one below belongs to the
        // notice alone.
        uiEvents.clear();
        Body notice(NetData::SM_NOTICTION);
        notice.Short(c.code);
        c.fields(notice);
        ASSERT_NO_FATAL_FAILURE(Notice(std::move(notice)));
        EXPECT_EQ(Friends(), c.friends);
        std::vector<int32_t> requests;
        for (const auto& r : player->friendRequestList) requests.push_back(r->id);
        EXPECT_EQ(requests, c.requests);
        EXPECT_EQ(ChatManger::instance->isFriendRed, c.friendRed);
        EXPECT_EQ(ChatManger::instance->isRequestRed, c.requestRed);
        // A gift waiting with takes left lights the dot as well.
        EXPECT_EQ(Dot(), c.friendRed || c.requestRed || c.code == 103);
        if (c.code == 103) {
            EXPECT_TRUE(player->friendList[1]->isGet);
            EXPECT_EQ(player->friendList[1]->getNum, 7);
        }
        EXPECT_EQ(player->friendGetNum, c.takesLeft);
        // One event is due even when the notice changed nothing, as with the stranger removed.
        ASSERT_EQ(CountEvent(static_cast<int32_t>(UIManager::MessageInfo::FriendRed)), 1u);
        for (const auto& e : uiEvents)
            if (e.id == static_cast<int32_t>(UIManager::MessageInfo::FriendRed)) {
                ASSERT_EQ(e.objs.size(), 1u);
                // any_cast demands the exact type, so the event has to carry the code as int32_t
                // although the notice sends it as a short.
                EXPECT_EQ(std::any_cast<int32_t>(e.objs[0]), c.code);
            }
    }
    // A stranger's gift sets nothing.
    ASSERT_NO_FATAL_FAILURE(Notice(std::move(Body(NetData::SM_NOTICTION).Short(103).Int(99).Byte(4))));
    for (const auto& f : player->friendList) EXPECT_FALSE(f->isGet) << f->id;
    // Another feature's notice raises no friend event.
    uiEvents.clear();
    ASSERT_NO_FATAL_FAILURE(Notice(std::move(Body(NetData::SM_NOTICTION).Short(600))));
    EXPECT_EQ(CountEvent(static_cast<int32_t>(UIManager::MessageInfo::FriendRed)), 0u);
}

} // namespace
} // namespace Devozaz::test
