// The friend manager's lists beyond the friend list, its requests and the recent partners: the
// requests and recommendations leave out the player's friends, answers and deletions go to the
// server and the give-and-take-all's notice re-reads the energy once; the recent partners are
// read back distinct and at most twenty, and stored so.
#include "tests/support/FeatureFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "src/app/SaveManager.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "src/social/ChatManger.h"
#include "src/social/FriendControl.h"

namespace Devozaz::test {
namespace {

// The player's own id, which is also the end of the key under which the recent partners are
// stored.
constexpr int32_t Me = 5021;

// Writes one entry of the request and recommendation lists. It ends after the country and the
// optional last time, without the gift flags that a friend list entry has. It returns the body so
// that calls can be nested; the innermost call runs first and its entry therefore comes first.
Body& Entry(Body& b, int32_t id, bool online) {
    b.Int(id).Str("P" + std::to_string(id)).Byte(20).Int(1901).Byte(1).Byte(0).Byte(0).Int(100).Byte(online ? 1 : 0).Byte(2);
    if (!online) b.Long(1767000000000);
    return b;
}

class FriendManagerTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        LoadTable(XmlType::heroBaseTemplate, {{1901, {{"headImg", "head_1901"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) { p.id = Me; }));
        // This pointer is static and would otherwise not be sure to refer to the player this test
        // has just entered with.
        NetData::playerData = player;
        ChatManger::instance = std::make_shared<ChatManger>();
        // Friends 71 and 72 are put in directly, which gives the tests something to filter out and
        // to delete without a list reply.
        for (int32_t id : {71, 72}) {
            auto f = std::make_shared<FriendData>();
            f->id = id;
            player->friendList.push_back(f);
        }
    }
    static std::vector<int32_t> Ids(const std::vector<std::shared_ptr<FriendData>>& list) {
        std::vector<int32_t> ids;
        for (const auto& f : list) ids.push_back(f->id);
        return ids;
    }
};

TEST_F(FriendManagerTest, RequestsAndRecommendationsLeaveOutFriends) {
    // Starts lit, so the check below proves that a list with nothing left after filtering puts the
    // flag out.
    ChatManger::instance->isRequestRed = true;
    Body requests(24503);
    Entry(Entry(requests.Byte(2), 71, true), 72, false);
    ASSERT_NO_FATAL_FAILURE(Answered(FriendControl::CM_FRIEND_LIST, {std::move(requests)}, &FriendControl::GetFriendAskList));
    EXPECT_TRUE(player->friendRequestList.empty()) << "every entry was a friend";
    EXPECT_FALSE(ChatManger::instance->isRequestRed);

    Body more(24503);
    // The offline entry comes first, so its eight bytes of last time have to be read before 71 can
    // be recognised as a friend.
    Entry(Entry(more.Byte(2), 80, false), 71, true);
    ASSERT_NO_FATAL_FAILURE(Answered(FriendControl::CM_FRIEND_LIST, {std::move(more)}, &FriendControl::GetFriendAskList));
    EXPECT_EQ(Ids(player->friendRequestList), (std::vector<int32_t>{80}));
    EXPECT_EQ(player->friendRequestList[0]->lastTime, 1767000000000);
    EXPECT_TRUE(ChatManger::instance->isRequestRed);

    Body propose(24504);
    // The friend 72 leads the batch. He is left out of the result, but his fields still have to be
    // read for 81 and 82 to be found.
    Entry(Entry(Entry(propose.Byte(3), 72, true), 81, false), 82, true);
    ASSERT_NO_FATAL_FAILURE(Answered(FriendControl::CM_FRIEND_LIST, {std::move(propose)}, &FriendControl::GetFriendCommonNewList));
    EXPECT_EQ(Ids(player->friendRecommendList), (std::vector<int32_t>{81, 82}));
    std::vector<sandbox::ReceivedFrame> asked = SentFramesSoFar(FriendControl::CM_FRIEND_LIST);
    // Two request lists and one batch of recommendations were asked for under the same id, and the
    // body byte sets them apart.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].Body(), std::vector<uint8_t>{3}) << "another batch";
}

TEST_F(FriendManagerTest, AnswersDeletionAndGiveAndTakeAll) {
    auto request = std::make_shared<FriendData>();
    // Four different bytes make the byte order visible in the sent frame.
    request->id = 0x01020304;
    ASSERT_NO_FATAL_FAILURE(Answered(FriendControl::CM_FRIEND_ADD_RESPONSE, {Body(NetData::SM_RIGHT)},
                                     [&] { FriendControl::AddFriend({request, player->friendList[0]}, true); }));
    ASSERT_EQ(SentFramesSoFar(FriendControl::CM_FRIEND_ADD_RESPONSE).size(), 1u);
    // The count 2, the ids 0x01020304 and 71 with the high byte first, then 1 for accepted.
    EXPECT_EQ(SentFramesSoFar(FriendControl::CM_FRIEND_ADD_RESPONSE)[0].Body(),
              (std::vector<uint8_t>{2, 1, 2, 3, 4, 0, 0, 0, 71, 1}));

    // The acknowledgement carries no id, so the friend to drop has to be remembered from the
    // request.
    ASSERT_NO_FATAL_FAILURE(Answered(FriendControl::CM_FRIEND_DELETE, {Body(NetData::SM_RIGHT)}, [] { FriendControl::RemoveFriend(71); }));
    EXPECT_EQ(Ids(player->friendList), (std::vector<int32_t>{72}));
    EXPECT_EQ(Tips().back(), "L-20024");

    // The give-and-take-all's notice re-reads the energy once; a later 106 only sets the takes.
    Body resources(20008);
    resources.Byte(1).Byte(4).Int(30).Int(0).Byte(0);
    // The notice makes the client ask for the resource by itself, so the answer must be in place
    // before the call that brings the notice.
    game.Server().SetReply(MessageControl::CM_RESOURCE_REPLY, {Written(std::move(resources))});
    ASSERT_NO_FATAL_FAILURE(Answered(FriendControl::CM_FRIEND_SEND_RECEIVE_ALL,
                                     {std::move(Body(NetData::SM_NOTICTION).Short(106).Byte(2))},
                                     &FriendControl::AutoPutAndGet));
    EXPECT_EQ(player->friendGetNum, 2);
    // With the mark cleared, the 106 pushed next is taken as a plain update of the takes.
    EXPECT_FALSE(FriendControl::isAll);
    ASSERT_NO_FATAL_FAILURE(Pushed(std::move(Body(NetData::SM_NOTICTION).Short(106).Byte(1))));
    EXPECT_EQ(player->friendGetNum, 1);
    std::vector<sandbox::ReceivedFrame> refresh = SentFramesSoFar(MessageControl::CM_RESOURCE_REPLY);
    // Two notices with code 106 have arrived by now but only one refresh went out, for resource 4,
    // the one the scripted reply carries.
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0].Body(), std::vector<uint8_t>{4});
}

TEST_F(FriendManagerTest, TheRecentPartnersAreReadBackDistinctAndAtMostTwenty) {
    struct Case {
        const char* name;
        std::string stored;
        std::vector<int32_t> ids;
        // What the store holds after reading, which shows whether the list was written back in its
        // reduced form.
        std::string after;
    };
    std::string many, first20;
    for (int i = 1; i <= 25; ++i) many += std::to_string(i) + "@";
    for (int i = 1; i <= 20; ++i) first20 += std::to_string(i) + "@";
    std::vector<int32_t> ids20;
    for (int i = 1; i <= 20; ++i) ids20.push_back(i);
    // In "5@5@x@7@" the second 5 and the x drop out, leaving 5 and 7, and "5@7@" is stored. Of
    // twenty-five ids the first twenty stay. When no piece can be read the ids are empty and the
    // stored text is left as it was.
    const Case cases[] = {
        {"repeats and a piece that is no number", "5@5@x@7@", {5, 7}, "5@7@"},
        {"twenty-five distinct", many, ids20, first20},
        {"nothing that reads", "x@@", {}, "x@@"},
    };
    const std::string key = "nearTalk" + std::to_string(Me);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveManager::Save(key, c.stored);
        FriendControl::GetOldTalkList();
        // The list is static and survives from case to case, so the last case also shows that an
        // unreadable text empties it rather than leaving the twenty ids from before.
        EXPECT_EQ(FriendControl::oldTalklist, c.ids);
        EXPECT_EQ(SaveManager::LoadString(key), c.after);
    }
    // The 25001 path keeps the same bound and form: the partner in front, each id once.
    EXPECT_EQ(MessageControl::RecentPartners(many, 7), "7@" + std::string("1@2@3@4@5@6@8@9@10@11@12@13@14@15@16@17@18@19@20@"));
    EXPECT_EQ(MessageControl::RecentPartners("5@5@x@", 9), "9@5@");
}

TEST_F(FriendManagerTest, RecentPartnersAreFriendsOrTheInformationTheServerGave) {
    const std::string key = "nearTalk" + std::to_string(Me);
    // One partner is a friend, one is answered by the server, and one is asked for but absent from
    // the reply.
    SaveManager::Save(key, "72@600@601@");
    Body info(MessageControl::SM_VIEW_PLAYER_SIMPLE_INFO);
    info.Byte(1).Int(600).Str("Zed").Byte(33).Int(1901).Byte(2).Int(4400).Byte(0).Byte(1).Int(0).Byte(0).Int(0).Byte(1);
    ASSERT_NO_FATAL_FAILURE(Answered(MessageControl::CM_VIEW_SIMPLE_PLAYER, {std::move(info)}, &FriendControl::GetOldTalkList));
    ASSERT_EQ(Ids(player->friendOldTalkList), (std::vector<int32_t>{72, 600})) << "601 had no information";
    // Compares pointers, not fields: the recent list shares the friend's entry, so a change to the
    // friend shows in both lists.
    EXPECT_EQ(player->friendOldTalkList[0], player->friendList[1]) << "the friend's own entry";
    EXPECT_EQ(player->friendOldTalkList[1]->name, "Zed");
    EXPECT_TRUE(player->friendOldTalkList[1]->isOnline);
    EXPECT_EQ(player->friendOldTalkList[1]->allPower, 4400);
}

} // namespace
} // namespace Devozaz::test
