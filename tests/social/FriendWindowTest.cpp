// The friends window, its private chat, the player info popup and the invitation list against the
// sandbox's game server: the order of the rows, the energy dot and the give-and-take-all checks,
// a take, the name search in its own layout beside a player-information request, what the private
// chat sends and which lines redraw it, and the popup's buttons and its callback.
#include "tests/support/FeatureFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "src/app/SaveManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/campaign/TeamControl.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/boxes/One_InviteBox.h"
#include "src/main/cells/One_Head.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "src/social/ChatManger.h"
#include "src/social/FriendControl.h"
#include "src/social/GameUIFriend.h"
#include "src/social/GameUIFriendInfo.h"
#include "src/social/GameUIFriend_Chat.h"
#include "src/social/GameUIInviteFriend.h"

namespace Devozaz::test {
namespace {

// Appears again in the storage key "nearTalk7" and in the name "P7" that Info builds.
constexpr int32_t Me = 7;

// A friend reduced to what these tests vary. The received flag and the amount are one field here,
// so a received gift of amount 0 cannot be written with it.
struct Friend {
    int32_t id = 0;
    uint8_t level = 10;
    bool online = true;
    bool given = false;
    uint8_t waiting = 0; // a gift's amount; 0: none
};

// Builds the friend list reply with level, online state and gift left to the test. The last time
// follows only for an offline friend and the amount only when a gift waits, as the client expects.
Body List(uint8_t takes, const std::vector<Friend>& friends) {
    Body b(FriendControl::SM_FRIEND_LIST);
    b.Byte(takes).Byte(static_cast<uint8_t>(friends.size()));
    for (const Friend& f : friends) {
        b.Int(f.id).Str("F" + std::to_string(f.id)).Byte(f.level).Int(1901).Byte(1).Byte(0).Byte(0).Int(500).Byte(f.online ? 1 : 0).Byte(1);
        if (!f.online) b.Long(1767000000000);
        b.Byte(f.given ? 1 : 0).Byte(f.waiting ? 1 : 0);
        if (f.waiting) b.Byte(f.waiting);
    }
    return b;
}

// A 23002 in the player-information layout: one player with a line-up of heroes (template, star).
Body Info(int32_t id, int32_t guild, const std::vector<std::pair<int32_t, uint8_t>>& heroes) {
    Body b(MessageControl::SM_VIEW_PLAYER_SIMPLE_INFO);
    b.Byte(1).Int(id).Str("P" + std::to_string(id)).Byte(30).Int(1901).Byte(0).Int(900).Byte(0).Byte(1).Int(guild);
    // The guild's name is present only with a guild id other than 0, so the line-up that follows
    // starts at a different place in the two forms.
    if (guild != 0) b.Str("Guild");
    b.Byte(static_cast<uint8_t>(heroes.size()));
    for (const auto& [tid, star] : heroes) b.Int(tid).Byte(star).Byte(0).Byte(30).Int(100);
    return b.Int(0).Byte(1);
}

// Creates the friends window, the player info popup and the invitation list from their templates.
// Tests open the friends window with a scripted list through Open, then act through Click or by
// calling a button's method, and check labels, sent frames and tips.
class FriendWindowTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        LoadTable(XmlType::heroBaseTemplate, {{1901, {{"headImg", "head_1901"}}}, {1902, {{"headImg", "head_1902"}}},
                                              {1903, {{"headImg", "head_1903"}}}});
        // The player's VIP level of 0 gets a limit of 30 friends, which the window shows next to
        // the count.
        LoadTable(XmlType::vipTemplate, {{0, {{"friendCount", "30"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.id = Me;
            p.name = "Me";
        }));
        NetData::playerData = player;
        ChatManger::instance = std::make_shared<ChatManger>();
        // A template has to be registered under its name before it can be instantiated below.
        GameUIFriend::RegisterTemplate();
        GameUIFriendInfo::RegisterTemplate();
        GameUIInviteFriend::RegisterTemplate();
        for (const char* name : {GameUIFriend::TemplateName, GameUIFriendInfo::TemplateName, GameUIInviteFriend::TemplateName})
            windows.push_back(eng::Templates::Instantiate(name));
        // One frame lets the new objects start. The windows hide themselves in the process, which
        // the check on IsShow relies on.
        driver.Step();
        window = GameUIFriend::instance();
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(GameUIFriend::IsShow()) << "hidden as it starts";
    }
    // Opening the window asks for the friend list, so the call runs with the answer to that
    // request already scripted.
    void Open(Body list) { Answered(FriendControl::CM_FRIEND_LIST, {std::move(list)}, [] { GameUIFriend::ButtonOpen(); }); }
    // Gives the text of a row's name label, or an empty string if the row is absent or hidden. The
    // text may carry a colour code and more than the name, which is why callers search in it.
    std::string RowName(int i) const {
        eng::GameObject* l = window->gameObject()->FindChild("Scroll/Grid/" + std::to_string(i) + "/Name");
        return l && l->activeInHierarchy() ? l->GetComponent<eng::ui::Label>()->text() : std::string();
    }
    // A click on the shown object at path, which starts with its window's name.
    bool Click(const std::string& path) {
        const size_t slash = path.find('/');
        // Matches the start of the window's name, so an instance whose name has something appended
        // is still found. References to destroyed windows are passed over.
        for (const eng::Ref<eng::GameObject>& w : windows)
            if (w && w->name().starts_with(path.substr(0, slash)))
                if (eng::GameObject* o = w->FindChild(path.substr(slash + 1)); o && o->activeInHierarchy()) {
                    eng::ui::EventSystem::ClickObject(o);
                    return true;
                }
        // A missing or hidden target is reported as false instead of being clicked, so that the
        // tests can assert that the button was really there for the player.
        return false;
    }
    // The path starts below the friends window, without the window's name that Click expects.
    bool Shown(const std::string& path) const {
        eng::GameObject* o = window->gameObject()->FindChild(path);
        return o && o->activeInHierarchy();
    }
    // Player information of id cached now, as a 23002 leaves it.
    void Cache(int32_t id, bool online) {
        auto info = std::make_shared<ShowData>(id, 1901, 20, 0, "P" + std::to_string(id), 0, 0, nullptr);
        info->online = online;
        // Stamped with the current time, since the test that uses this entry scripts no answer to
        // a request for player information.
        info->infoTime = eng::Time::realtimeSinceStartup();
        MessageControl::instance()->bufferPlayer[id] = info;
    }
    // A private line pushed by the server, from one player to another.
    void PrivateLine(int32_t from, int32_t to, const std::string& text) {
        Body b(MessageControl::SM_CHAT);
        // Private sends start with the same 10, as the frames checked in the chat test show.
        b.Byte(10).Byte(2);
        // The sender and the receiver are written with the same fields, the sender first. Their
        // order alone says whose line it is.
        for (int32_t id : {from, to}) b.Int(id).Str("P" + std::to_string(id)).Byte(20).Int(1901).Byte(0).Byte(1);
        b.Byte(0).Str(text);
        Pushed(std::move(b));
    }

    // Holds the created windows and is the list that Click searches.
    std::vector<eng::Ref<eng::GameObject>> windows;
    GameUIFriend* window = nullptr;
};

TEST_F(FriendWindowTest, OnlineFriendsComeFirstThenTheHigherLevel) {
    // The friends arrive in an order that has to be turned round. Friend 71 has the highest level
    // but is offline and goes last, and among the online ones 73 with level 50 goes before 72 with
    // level 10.
    ASSERT_NO_FATAL_FAILURE(Open(List(2, {{71, 90, false}, {72, 10, true}, {73, 50, true}})));
    ASSERT_TRUE(GameUIFriend::IsShow());
    EXPECT_EQ(SentFramesSoFar(FriendControl::CM_FRIEND_LIST).back().Body(), std::vector<uint8_t>{0});
    EXPECT_NE(RowName(0).find("F73"), std::string::npos) << RowName(0);
    EXPECT_NE(RowName(1).find("F72"), std::string::npos) << RowName(1);
    EXPECT_NE(RowName(2).find("F71"), std::string::npos) << RowName(2);
    // rfind with position 0 can only match at the start, so this asks whether the text begins with
    // the grey colour code.
    EXPECT_EQ(RowName(2).rfind("[AAAAAA]", 0), 0u) << "offline shows grey";
    EXPECT_EQ(window->msgLabel->text(), "L-40792 3/30") << "the count against the VIP level's limit";
}

TEST_F(FriendWindowTest, GiveAndTakeAllChecksBeforeItAsks) {
    struct Case {
        const char* name;
        uint8_t takes;
        std::vector<Friend> friends;
        // The dot needs both a waiting gift and a take left: the first case has a gift but no
        // takes and stays dark, the last has one of each and lights up.
        bool energyDot;
        std::vector<std::string> tips;
        bool sent;
    };
    // In the first case there is a gift but no take for it, which brings the first tip; since the
    // only friend has been given to already, nothing remains to be done and the second tip
    // follows. In the second case only that second tip is due. One friend not yet given to, or one
    // gift that can be taken, is enough for the request to go out.
    const Case cases[] = {
        {"gifts waiting, no takes left", 0, {{71, 10, true, true, 5}}, false, {"L-20051", "L-40791"}, false},
        {"all given, none waiting", 2, {{71, 10, true, true, 0}, {72, 20, false, true, 0}}, false, {"L-40791"}, false},
        {"one not given yet", 2, {{71, 10, true, false, 0}}, false, {}, true},
        {"a gift waiting", 1, {{71, 10, true, true, 4}}, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Open(List(c.takes, c.friends)));
        EXPECT_EQ(window->redList[1]->activeSelf(), c.energyDot);
        // Tips and sent frames pile up over the cases, so their counts are noted first and only
        // what is added afterwards is compared.
        const size_t tips = Tips().size(), asked = SentFramesSoFar(FriendControl::CM_FRIEND_SEND_RECEIVE_ALL).size();
        if (c.sent) {
            // The notice re-reads the energy and reloads the friends.
            game.Server().SetReply(MessageControl::CM_RESOURCE_REPLY, {Written(std::move(Body(20008).Byte(1).Byte(4).Int(30).Int(0).Byte(0)))});
            ASSERT_NO_FATAL_FAILURE(Answered(FriendControl::CM_FRIEND_SEND_RECEIVE_ALL,
                                             {std::move(Body(NetData::SM_NOTICTION).Short(106).Byte(0))},
                                             [] { ASSERT_TRUE(GameUIFriend::instance()); GameUIFriend::instance()->ButtonAutoPutAndGet(); }));
        } else {
            // No request is expected here, so there is no answer to script or to wait for.
            window->ButtonAutoPutAndGet();
        }
        const std::vector<std::string> all = Tips();
        // Cuts off the tips noted before the button was pressed. The rest must match in number and
        // order.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(tips), all.end()), c.tips);
        EXPECT_EQ(SentFramesSoFar(FriendControl::CM_FRIEND_SEND_RECEIVE_ALL).size(), asked + (c.sent ? 1 : 0));
        // The next case has to open the window afresh and load its own friends.
        window->ButtonClose();
    }
}

TEST_F(FriendWindowTest, ATakeAddsTheGiftsEnergyOnTheAcknowledgement) {
    // With a maximum of 50 the step from 10 to 15 stays clear of the limit.
    player->energyMax = 50;
    player->SetRes(ResType::Energy, 10, false);
    ASSERT_NO_FATAL_FAILURE(Open(List(2, {{0x01020304, 10, true, true, 5}})));
    ASSERT_TRUE(Shown("Scroll/Grid/0/Buttons/Get"));
    // The acknowledgement names neither friend nor amount. The 5 that is added has to come from
    // the entry of the row that was clicked.
    ASSERT_NO_FATAL_FAILURE(Answered(FriendControl::CM_FRIEND_RECEIVE, {Body(NetData::SM_RIGHT)},
                                     [this] { ASSERT_TRUE(Click("FriendPanel/Scroll/Grid/0/Buttons/Get")); }));
    ASSERT_EQ(SentFramesSoFar(FriendControl::CM_FRIEND_RECEIVE).size(), 1u);
    EXPECT_EQ(SentFramesSoFar(FriendControl::CM_FRIEND_RECEIVE)[0].Body(), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(player->GetRes(ResType::Energy), 15);
    // The list brought two takes and this one used up the first.
    EXPECT_EQ(player->friendGetNum, 1);
    // Clearing the amount takes the gift away, and with it the row's button checked next.
    EXPECT_EQ(player->friendList[0]->getNum, 0);
    EXPECT_FALSE(Shown("Scroll/Grid/0/Buttons/Get"));
    EXPECT_EQ(window->haveNumLabel->text(), "L-40789[00FF00]1");
}

TEST_F(FriendWindowTest, TheNameSearchReadsItsOwnLayoutBesideAPlayerInformationRequest) {
    ASSERT_NO_FATAL_FAILURE(Open(List(2, {})));
    // Switching to this tab asks for recommendations. An empty batch makes sure that whatever the
    // list holds later came from the search.
    ASSERT_NO_FATAL_FAILURE(Answered(FriendControl::CM_FRIEND_LIST, {std::move(Body(24504).Byte(0))},
                                     [this] { ASSERT_TRUE(Click("FriendPanel/Tabs/2")); }));
    window->searchInput->SetValue("Zed");
    Body found(GameUIFriend::SM_FIND_PLAYER);
    // The fields up to the power resemble those of the player information, but two more bytes end
    // the message, with no guild or line-up. Read in the other layout it would run past its end.
    found.Byte(0).Int(600).Str("Zed").Byte(33).Int(1902).Byte(2).Int(4400).Byte(1).Byte(3);
    game.Server().SetReply(GameUIFriend::CM_FIND_PLAYER, {Written(std::move(found))});
    bool informed = false;
    ASSERT_NO_FATAL_FAILURE(Answered(MessageControl::CM_VIEW_SIMPLE_PLAYER, {Info(500, 0, {{1901, 1}})}, [&] {
        // Sent just before the search, so both answers are outstanding together and each must
        // reach its own reader. The handler does nothing because the cached result is what gets
        // checked.
        MessageControl::instance()->FindPlayerInfo(eng::Handler([](const eng::Objs&) {}), {500});
        window->ButtonFind();
        // Set after both calls, so the assertion below fails if the action was not run to its end.
        informed = true;
    }));
    ASSERT_TRUE(informed);
    ASSERT_NE(MessageControl::instance()->GetPlayerInfo(500), nullptr) << "the information in its layout";
    EXPECT_EQ(MessageControl::instance()->GetPlayerInfo(500)->name, "P500");
    ASSERT_EQ(player->friendRecommendList.size(), 1u);
    const FriendData& zed = *player->friendRecommendList[0];
    EXPECT_EQ(zed.name, "Zed");
    EXPECT_EQ(zed.rid(), 1902);
    // The search reply sends only the hero id. The picture is looked up in the hero table.
    EXPECT_EQ(zed.icon, "head_1902");
    EXPECT_EQ(zed.allPower, 4400);
    EXPECT_TRUE(zed.isOnline);
    // After the leading 0 comes the name, preceded by its length of 3.
    EXPECT_EQ(SentFramesSoFar(GameUIFriend::CM_FIND_PLAYER)[0].Body(), (std::vector<uint8_t>{0, 3, 'Z', 'e', 'd'}));
    EXPECT_NE(RowName(0).find("Zed"), std::string::npos);

    // Finding oneself leaves the list empty.
    Body self(GameUIFriend::SM_FIND_PLAYER);
    // The id is the player's own. Since Zed is still listed from the search before, the list has
    // to be emptied, not just left without an addition.
    self.Byte(0).Int(Me).Str("Me").Byte(1).Int(1901).Byte(0).Int(1).Byte(1).Byte(1);
    window->searchInput->SetValue("Me");
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIFriend::CM_FIND_PLAYER, {std::move(self)}, [this] { window->ButtonFind(); }));
    EXPECT_TRUE(player->friendRecommendList.empty());
    EXPECT_EQ(RowName(0), "");
}

TEST_F(FriendWindowTest, ThePrivateChatSendsToItsPartnerAndFollowsOnlyHisLines) {
    // One partner is online and one offline, so that the same test can cover both the refusal and
    // the sending.
    ASSERT_NO_FATAL_FAILURE(Open(List(2, {{600, 20, true}, {601, 20, false}})));
    GameUIFriend_Chat* chat = window->chat.Get();
    ASSERT_NE(chat, nullptr);
    // An offline partner refuses text and voice.
    Cache(601, false);
    GameUIFriend::ButtonOpen(601);
    ASSERT_TRUE(chat->IsOpenOn(601));
    chat->input->SetValue("hello");
    chat->ButtonSend();
    chat->ButtonYYPress();
    EXPECT_EQ(Tips().back(), "L-20152");
    // Text and voice were each refused with the same tip, so the last two tips must be equal. The
    // size check keeps the index valid if fewer came.
    EXPECT_EQ(Tips().size() >= 2 ? Tips()[Tips().size() - 2] : "", "L-20152");
    // The refused text stays in the field, so the player does not have to type it again.
    EXPECT_EQ(chat->input->value(), "hello") << "nothing sent";

    Cache(600, true);
    GameUIFriend::ButtonOpen(600);
    ASSERT_TRUE(chat->IsOpenOn(600));
    chat->input->SetValue("hi");
    chat->ButtonSend();
    // Stands in for the recorder, which reports the length in seconds and the recorded bytes.
    chat->RecordCallBack({std::any(int32_t{2}), std::any(std::vector<uint8_t>{9, 8, 7})});
    // A length of 0 seconds is refused with a tip, so only the recording above may appear among
    // the voice frames.
    chat->RecordCallBack({std::any(int32_t{0}), std::any(std::vector<uint8_t>{1})});
    EXPECT_EQ(Tips().back(), "L-20153") << "shorter than a second";
    ASSERT_NO_FATAL_FAILURE(Pushed(std::move(Body(NetData::SM_NOTICTION).Short(999)))); // the sends are through
    ASSERT_EQ(SentFramesSoFar(GameUIFriend_Chat::CM_CHAT).size(), 1u);
    // The id 600 is 0x0258 and goes out as 0, 0, 2, 0x58. That there is a single frame also shows
    // that "hello" was never sent.
    EXPECT_EQ(SentFramesSoFar(GameUIFriend_Chat::CM_CHAT)[0].Body(), (std::vector<uint8_t>{10, 0, 0, 2, 0x58, 0, 2, 'h', 'i'}));
    ASSERT_EQ(SentFramesSoFar(GameUIFriend_Chat::CM_YY).size(), 1u);
    // The 2 after the partner's id is the length in seconds. Four bytes with the number of
    // recorded bytes, 3, come before the recording itself.
    EXPECT_EQ(SentFramesSoFar(GameUIFriend_Chat::CM_YY)[0].Body(), (std::vector<uint8_t>{10, 0, 0, 2, 0x58, 2, 0, 0, 0, 3, 9, 8, 7}));
    EXPECT_TRUE(SaveManager::LoadString("nearTalk7").rfind("600@", 0) == 0) << "the partner first among the recent";

    PrivateLine(600, Me, "to me");
    // Counts only active lines, as the list may also hold empty or hidden places.
    auto shownLines = [&] {
        size_t n = 0;
        for (const auto& line : chat->yyList) n += line && line->activeSelf() ? 1 : 0;
        return n;
    };
    // The text and the voice sent above have drawn nothing. The player's own lines appear only
    // when the server sends them back, as the push of "mine" does further down.
    EXPECT_EQ(shownLines(), 1u);
    // Player 602 is not among the friends and is not the partner on show, so his line must raise
    // the red flag instead of a redraw.
    PrivateLine(602, Me, "to me from another");
    EXPECT_EQ(shownLines(), 1u) << "another partner's line leaves the conversation as it was";
    EXPECT_TRUE(ChatManger::instance->isOneselfRed) << "a stranger's line waits on the recent tab";
    // Here the partner is the receiver. A line belongs to the conversation when he is at either
    // end of it.
    PrivateLine(Me, 600, "mine");
    EXPECT_EQ(shownLines(), 2u);
    // Index 0 holds the newest line. The child called "you" is the one shown for the player's own
    // lines and "my" the one for the partner's, so the names must not be taken at face value.
    EXPECT_TRUE(chat->yyList[0]->FindChild("you")->activeSelf()) << "the player's own newest line on his side";
    EXPECT_TRUE(chat->yyList[1]->FindChild("my")->activeSelf());

    // The partner's deletion closes the chat.
    ASSERT_NO_FATAL_FAILURE(Pushed(std::move(Body(NetData::SM_NOTICTION).Short(102).Int(600))));
    EXPECT_FALSE(chat->IsOpenOn(600));
}

// Adds the player info popup to the windows of the base fixture, with the conditions under which
// its guild button can work.
class FriendInfoTest : public FriendWindowTest {
protected:
    void SetUp() override {
        FriendWindowTest::SetUp();
        info = GameUIFriendInfo::instance();
        ASSERT_NE(info, nullptr);
        // The main hero is static and decides which hero of a line-up goes into the first slot.
        HeroBase::mainHero = {1901};
        player->level = 30;
        // Entry 6 opens the guild system at level 1. The player's level of 30 is above that, so
        // joining is possible unless a test raises the limit.
        LoadTable(XmlType::systemTemplate, {{6, {{"level", "1"}}}});
    }
    // Opens the popup through the real information request. The main hero 1901 is put last in the
    // line-up on purpose, and an empty callback is the default.
    void Show(int32_t id, int32_t guild, GameUIFriendInfo::CallBack cb = {}) {
        Answered(MessageControl::CM_VIEW_SIMPLE_PLAYER, {Info(id, guild, {{1902, 2}, {1903, 3}, {1901, 5}})},
                 [id, cb] { GameUIFriendInfo::ButtonOpen(id, cb); });
    }
    bool Enabled(eng::ui::Button* b) const { return b && b->isEnabled(); }
    GameUIFriendInfo* info = nullptr;
};

TEST_F(FriendInfoTest, TheLineUpShowsTheMainHeroFirstAndOneselfHasNoAction) {
    ASSERT_NO_FATAL_FAILURE(Show(500, 9));
    ASSERT_TRUE(info->gameObject()->activeSelf());
    EXPECT_EQ(info->parts.nameLabel->text(), "P500");
    // The server sends 1902, 1903, 1901. The main hero moves to the front while the other two keep
    // their order.
    const int32_t slots[] = {1901, 1902, 1903};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(info->parts.headList[i]->gameObject()->activeSelf()) << i;
        EXPECT_EQ(info->parts.headList[i]->tempID, slots[i]) << "the main hero, listed last, in slot 0";
    }
    // Three heroes fill slots 0 to 2, and a slot without a hero is hidden.
    EXPECT_FALSE(info->parts.headList[3]->gameObject()->activeSelf());
    // Player 500 is not a friend, so adding is offered and deleting is not.
    EXPECT_TRUE(Enabled(info->parts.friendBox.Get()));
    EXPECT_FALSE(Enabled(info->parts.deleteBox.Get()));
    EXPECT_TRUE(Enabled(info->parts.meetBox.Get())) << "no guild of his own, the shown player has one";
    EXPECT_TRUE(Enabled(info->parts.oneselfBox.Get()));

    auto self = std::make_shared<ShowData>(Me, 1901, 20, 0, "Me", 0, 0, nullptr);
    // This form takes the information directly and needs no request. Because the id is the
    // player's own, all four actions must be disabled.
    GameUIFriendInfo::ButtonOpen(self);
    for (eng::ui::Button* b : {info->parts.friendBox.Get(), info->parts.oneselfBox.Get(), info->parts.deleteBox.Get(),
                               info->parts.meetBox.Get()})
        EXPECT_FALSE(Enabled(b));
}

TEST_F(FriendInfoTest, TheCallbackRunsOnceAfterAddJoinOrChatOnly) {
    int calls = 0;
    // Captures the counter by reference, so the copies passed to the separate openings all add to
    // the same total.
    auto count = [&calls] { ++calls; };
    // Add: the acknowledgement closes the popup after the callback.
    ASSERT_NO_FATAL_FAILURE(Show(500, 9, count));
    ASSERT_NO_FATAL_FAILURE(Answered(FriendControl::CM_FRIEND_ADD_REQUEST, {Body(NetData::SM_RIGHT)}, [this] { info->ButtonAddFriend(); }));
    // The total runs on through the test: 1 after adding, 2 after joining, 3 after the chat, and
    // still 3 at the end.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tips().back(), "L-20052");
    EXPECT_FALSE(info->gameObject()->activeSelf());
    // Join, then a second join on the same opening calls nothing more.
    ASSERT_NO_FATAL_FAILURE(Show(501, 9, count));
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIFriendInfo::CM_GUILD_JOIN, {Body(NetData::SM_RIGHT)}, [this] { info->ButtonAddGuild(); }));
    EXPECT_EQ(calls, 2);
    // The guild id 9 in four bytes, taken from the player information, followed by 1.
    EXPECT_EQ(SentFramesSoFar(GameUIFriendInfo::CM_GUILD_JOIN).back().Body(), (std::vector<uint8_t>{0, 0, 0, 9, 1}));
    // Chat.
    ASSERT_NO_FATAL_FAILURE(Show(502, 0, count));
    info->ButtonOneself();
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(window->chat->IsOpenOn(502)) << "the friends window on the private chat";
    // Close and delete call nothing.
    ASSERT_NO_FATAL_FAILURE(Show(503, 0, count));
    info->ButtonClose();
    // Player 504 has to be a friend before the popup opens, or its delete button would be
    // disabled.
    auto f = std::make_shared<FriendData>();
    f->id = 504;
    player->friendList.push_back(f);
    ASSERT_NO_FATAL_FAILURE(Show(504, 0, count));
    EXPECT_TRUE(Enabled(info->parts.deleteBox.Get()));
    ASSERT_NO_FATAL_FAILURE(Answered(FriendControl::CM_FRIEND_DELETE, {Body(NetData::SM_RIGHT)}, [this] { info->ButtonDeleteFriend(); }));
    EXPECT_FALSE(info->gameObject()->activeSelf()) << "the deletion closes the popup";
    EXPECT_FALSE(player->IsMyFriend(504));
    EXPECT_EQ(calls, 3);
}

TEST_F(FriendInfoTest, ARefusalOrAClosedGuildSystemLeavesThePopupAsItWas) {
    int calls = 0;
    ASSERT_NO_FATAL_FAILURE(Show(500, 9, [&calls] { ++calls; }));
    // The refusal arrives as a protocol message with a code instead of the plain acknowledgement.
    ASSERT_NO_FATAL_FAILURE(Answered(FriendControl::CM_FRIEND_ADD_REQUEST,
                                     {std::move(Body(SendPackage::SM_PROTOCOL).Short(1).Short(NetData::SM_RIGHT))},
                                     [this] { info->ButtonAddFriend(); }));
    EXPECT_TRUE(info->gameObject()->activeSelf());
    // The button is still enabled after the refusal, so the player can ask again from the same
    // popup.
    EXPECT_TRUE(Enabled(info->parts.friendBox.Get()));
    EXPECT_EQ(calls, 0);
    // A required level of 99 closes the guild system to a player of level 30.
    LoadTable(XmlType::systemTemplate, {{6, {{"level", "99"}}}});
    const size_t joins = SentFramesSoFar(GameUIFriendInfo::CM_GUILD_JOIN).size();
    info->ButtonAddGuild();
    EXPECT_EQ(Tips().back(), "L-21066");
    // The check comes before the send: the tip appears and no join frame is added to those counted
    // above.
    EXPECT_EQ(SentFramesSoFar(GameUIFriendInfo::CM_GUILD_JOIN).size(), joins);
    EXPECT_EQ(calls, 0);
}

TEST_F(FriendWindowTest, TheInvitationListPicksAFriendOnce) {
    for (int32_t id : {71, 72}) {
        auto f = std::make_shared<FriendData>();
        f->id = id;
        f->name = "F" + std::to_string(id);
        // Only 71 is online. The offline 72 is there to show that the list does not filter by
        // that.
        f->isOnline = id == 71;
        player->friendList.push_back(f);
    }
    std::vector<int32_t> picked;
    GameUIInviteFriend::ButtonOpen([&picked](const FriendData& f) { picked.push_back(f.id); });
    GameUIInviteFriend* list = GameUIInviteFriend::instance();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->gameObject()->activeSelf());
    ASSERT_EQ(list->list.size(), 2u) << "offline friends are listed too";
    // Row 1 belongs to 72, the second friend in the list, so the pick must pass on the row's own
    // friend and not simply the first.
    ASSERT_TRUE(Click("InviteFriendPanel/Scroll/Grid/1/ButtonInvite"));
    EXPECT_EQ(picked, (std::vector<int32_t>{72}));
    EXPECT_FALSE(list->gameObject()->activeSelf());
    // Opened without a callback. If the one from the first opening were still held, the pick of 71
    // would be added to the result.
    GameUIInviteFriend::ButtonOpen();
    ASSERT_TRUE(Click("InviteFriendPanel/Scroll/Grid/0/ButtonInvite"));
    EXPECT_EQ(picked, (std::vector<int32_t>{72})) << "no callback: the pick only closes";
    EXPECT_FALSE(list->gameObject()->activeSelf());
}

TEST_F(FriendWindowTest, InvitationsNameTheirChannelStackAndJoinTheTeam) {
    GameUIMessageBox::RegisterTemplate();
    windows.push_back(eng::Templates::Instantiate(GameUIMessageBox::TemplateName));
    driver.Step();
    GameUIMessageBox* host = GameUIMessageBox::instance();
    ASSERT_NE(host, nullptr);
    // Guild invitations have a title of their own, and the other three channels share one.
    for (const auto& [type, title] : {std::pair{ChatManger::ChatType::Guild, -40232}, std::pair{ChatManger::ChatType::World, -40231},
                                      std::pair{ChatManger::ChatType::Team, -40231}, std::pair{ChatManger::ChatType::Oneself, -40231}}) {
        GameUIMessageBox::ShowInviteChatBox(type, "come", nullptr);
        // at() throws if no box was made, so a failure shows here and not as a wild access. The
        // pass ends with ButtonNo, which closes the box before the next channel is shown.
        One_InviteChatBox* box = host->inviteChatBoxlist.at(0).Get();
        EXPECT_EQ(box->titleLabel->text(), DevozazTools::GetLanguage(title)) << static_cast<int>(type);
        box->ButtonNo();
    }
    for (int32_t id : {71, 72}) {
        auto f = std::make_shared<FriendData>();
        f->id = id;
        f->name = "F" + std::to_string(id);
        player->friendList.push_back(f);
    }
    // The game state is static, so it is set here rather than left to whatever ran before.
    GameData::gameState = GameState::Main;
    // A stranger's invitation opens no host; two friends' stack, each above the one before.
    ASSERT_NO_FATAL_FAILURE(Pushed(std::move(Body(NetData::SM_NOTICTION).Short(501).Int(99).Int(1).Int(5))));
    EXPECT_FALSE(host->gameObject()->activeSelf());
    // The team id is made of four different bytes, which shows both the byte order and which
    // invitation was answered.
    ASSERT_NO_FATAL_FAILURE(Pushed(std::move(Body(NetData::SM_NOTICTION).Short(501).Int(71).Int(1).Int(0x0A0B0C0D))));
    ASSERT_NO_FATAL_FAILURE(Pushed(std::move(Body(NetData::SM_NOTICTION).Short(501).Int(72).Int(1).Int(6))));
    ASSERT_EQ(host->inviteBoxlist.size(), 2u);
    One_InviteBox* first = host->inviteBoxlist[0].Get();
    One_InviteBox* second = host->inviteBoxlist[1].Get();
    ASSERT_TRUE(first->gameObject()->activeSelf());
    ASSERT_TRUE(second->gameObject()->activeSelf());
    // A panel with the greater depth is drawn on top, so the later invitation covers the earlier
    // one.
    EXPECT_GT(second->gameObject()->GetComponent<eng::ui::Panel>()->depth(), first->gameObject()->GetComponent<eng::ui::Panel>()->depth());
    // Answers the older invitation, the one underneath. The team sent must be the one this box was
    // given and not the latest, 6.
    first->ButtonYes();
    // An unrelated notice, pushed so that the join has gone through before the frames are counted.
    ASSERT_NO_FATAL_FAILURE(Pushed(std::move(Body(NetData::SM_NOTICTION).Short(999))));
    ASSERT_EQ(SentFramesSoFar(TeamControl::CM_TEAM_RESPONSE_JOIN).size(), 1u);
    EXPECT_EQ(SentFramesSoFar(TeamControl::CM_TEAM_RESPONSE_JOIN)[0].Body(), (std::vector<uint8_t>{0x0A, 0x0B, 0x0C, 0x0D})) << "the push's team";
    EXPECT_TRUE(host->gameObject()->activeSelf()) << "the second invitation still waits";
}

TEST_F(FriendWindowTest, TheLookPanelShowsThePlayerAndActsWithoutClosing) {
    eng::Ref<eng::GameObject> panel = eng::GameObject::Create("Look");
    // The look panel is built onto a plain object and needs no registered template, unlike the
    // windows of the fixture.
    One_Friend_Look::Build(*panel);
    // One frame lets the new component start before it is used.
    driver.Step();
    One_Friend_Look* look = panel->GetComponent<One_Friend_Look>();
    ASSERT_NE(look, nullptr);
    HeroBase::mainHero = {1901};
    // Init asks for the player information itself, so its answer is scripted. The own id is used
    // on purpose, since the popup would disable its buttons for it.
    ASSERT_NO_FATAL_FAILURE(Answered(MessageControl::CM_VIEW_SIMPLE_PLAYER, {Info(Me, 9, {{1902, 2}, {1901, 4}})}, [look] { look->Init(Me); }));
    EXPECT_EQ(look->parts.nameLabel->text(), "P7");
    EXPECT_EQ(look->lv->text(), "[FFBE00]Lv.[-]30");
    // The main hero comes first here too, although the server lists him second.
    EXPECT_EQ(look->parts.headList[0]->tempID, 1901);
    // Kept from the information because the join request below has to send it.
    EXPECT_EQ(look->guildid, 9);
    EXPECT_TRUE(look->parts.friendBox->isEnabled()) << "unlike the popup, the player's own id disables nothing";
    ASSERT_NO_FATAL_FAILURE(Answered(FriendControl::CM_FRIEND_ADD_REQUEST, {Body(NetData::SM_RIGHT)}, [look] { look->ButtonAddFriend(); }));
    // After the acknowledgement only the button is disabled, which prevents a second request,
    // where the popup would have closed.
    EXPECT_FALSE(look->parts.friendBox->isEnabled());
    EXPECT_TRUE(panel->activeSelf()) << "the panel stays open";
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIFriendInfo::CM_GUILD_JOIN, {Body(NetData::SM_RIGHT)}, [look] { look->ButtonAddGuild(); }));
    EXPECT_EQ(SentFramesSoFar(GameUIFriendInfo::CM_GUILD_JOIN).back().Body(), (std::vector<uint8_t>{0, 0, 0, 9, 1}));
    look->ButtonOneself();
    EXPECT_FALSE(panel->activeSelf()) << "its chat button only hides it";
}

} // namespace
} // namespace Devozaz::test
