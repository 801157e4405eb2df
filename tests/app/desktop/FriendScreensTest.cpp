// The friends window, its private chat, the player info popup and the mail window over the main
// screen, painted at the render size as a player reads them: each label's text in its box and
// standing out, every shown button with its caption, and no sprite showing its name. With
// DEVOZAZ_SCREENS set to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "src/app/TimeManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/ShowData.h"
#include "src/main/hud/GameUIMain.h"
#include "src/social/ChatManger.h"
#include "src/social/GameUIFriend.h"
#include "src/social/GameUIFriendInfo.h"
#include "src/social/GameUIFriend_Chat.h"
#include "src/social/MailPanel.h"
#include "tests/app/desktop/ChatLines.h"
#include "tests/app/desktop/ScreenFixture.h"

namespace Devozaz::test {
namespace {

// Gives the player two friends, a short private talk and two mails, opens one of four social
// windows, and checks labels and button captions in two separate tests, so a case runs twice. The
// id 4242 ties the data together: it stands for Wren in the friend list, in the talk and in the
// ShowData built here for the chat and the info popup. The optional unit has to be created before
// heroes are added to it, and the popup case reads Heads/2, so three heroes are needed.
std::shared_ptr<ShowData> Wren() {
    auto s = std::make_shared<ShowData>(4242, 10002, 21, 1, "Wren", 2, 0, nullptr);
    s->online = true;
    s->allPower = 3300;
    s->guildID = 7;
    s->unit.emplace();
    for (int32_t rid : {10002, 10004, 10001}) s->unit->push_back(std::make_shared<HeroData>(rid, 21, 2, 0, 0));
    return s;
}

std::vector<ScreenCase> Cases() {
    return {
        {"Friends", "FriendPanel", [] { GameUIFriend::ButtonOpen(); },
         {"FriendPanel/Title", "FriendPanel/Tabs/1/Label", "FriendPanel/Scroll/Grid/0/Name", "FriendPanel/Scroll/Grid/1/Name",
          "FriendPanel/Scroll/Grid/1/LastTime", "FriendPanel/Bottom/Msg", "FriendPanel/Bottom/root1/HaveNum"}},
        {"PrivateChat", "FriendPanel",
         [] {
             // The chat is a part of the friends window, so that window is opened first.
             GameUIFriend::ButtonOpen();
             GameUIFriend::instance()->chat->ButtonOpen(Wren());
         },
         {"FriendPanel/Chat/Name", "FriendPanel/Chat/Scroll/Table/0/my/RootNormal/RootSay/Say",
          "FriendPanel/Chat/Scroll/Table/1/you/RootNormal/RootSay/Say", "FriendPanel/Chat/InputLine/ButtonSend/Label"}},
        {"PlayerInfo", "FriendInfoPanel", [] { GameUIFriendInfo::ButtonOpen(Wren()); },
         {"FriendInfoPanel/Name", "FriendInfoPanel/Fight", "FriendInfoPanel/Heads/0/Name", "FriendInfoPanel/Heads/2/Name",
          "FriendInfoPanel/Buttons/friendBox/Label"}},
        {"Mail", "EmailPanel", [] { MailPanel::ButtonOpen(); },
         {"EmailPanel/EmailWindow/Title", "EmailPanel/EmailWindow/List/Grid/12/name", "EmailPanel/EmailWindow/List/Grid/12/time",
          "EmailPanel/EmailWindow/List/Grid/11/name", "EmailPanel/EmailWindow/Detail/name", "EmailPanel/EmailWindow/Detail/form2/Panel/Text"}},
    };
}

std::shared_ptr<ChatData> Said(int32_t id, const std::string& name, const std::string& say) {
    return ChatLine(ChatManger::ChatType::Oneself, id, 10002, 21, name, say);
}

// The online flag decides three more fields: Wren, online, gets lastTime 0 and 5 to collect, while
// Moss, offline, gets a fixed last time and nothing to collect. allPower follows the level, 1200
// times 21 making 25200 for Wren.
std::shared_ptr<FriendData> Friend(int32_t id, const std::string& name, int32_t level, bool online) {
    auto f = std::make_shared<FriendData>();
    f->id = id;
    f->name = name;
    f->level = level;
    f->SetRid(10002);
    f->allPower = 1200 * level;
    f->isOnline = online;
    f->lastTime = online ? 0 : 1767000000000;
    f->isGet = online;
    f->getNum = online ? 5 : 0;
    return f;
}

class FriendScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        if (!SetUpWithTables()) return;
        // Moss's lastTime is 1767000000000, so 7203000 ms have passed; the extra 3 seconds keep
        // the gap past the two-hour mark rather than right on it.
        if (TimeManager* time = TimeManager::instance()) time->InitTime(1767007200000 + 3000); // two hours after Moss was last seen
        std::shared_ptr<PlayerData> me = Wanderer(12);
        me->friendGetNum = 2;
        me->friendList = {Friend(4242, "Wren", 21, true), Friend(4243, "Moss", 40, false)};
        // A new manager takes the place of the static one, so no lines from an earlier test are
        // kept.
        ChatManger::instance = std::make_shared<ChatManger>();
        // The player's own line carries id 1005, so Wren's id reaches the manager through the
        // third argument; Wren's reply below carries 4242 itself and passes nullptr. The order of
        // the two calls gives the rows Table/0/my and Table/1/you.
        ChatManger::instance->AddHistory(ChatManger::ChatType::Oneself, Said(1005, "Wanderer", "Hello Wren"), Said(4242, "Wren", ""));
        ChatManger::instance->AddHistory(ChatManger::ChatType::Oneself, Said(4242, "Wren", "Hello! The ford is open"), nullptr);
        // The map is static and would keep an earlier test's mails. Its keys repeat the mails'
        // ids, and the rows in the label paths are named 11 and 12 after them.
        MailPanel::allMail.clear();
        MailPanel::MailData gift{11, "Welcome", "A gift for the road.", "01-01 00:00", false, std::make_shared<RewardData>()};
        gift.reward->resultRes[ResType::Gold] = 100;
        MailPanel::allMail[11] = gift;
        // The null reward makes the list cover a mail with nothing attached beside one that brings
        // 100 gold.
        MailPanel::allMail[12] = {12, "Game mail", "Wanderer, your ship came home.", "01-01 00:12", false, nullptr};
        GameUIMain::RegisterTemplate();
        GameUIFriend::RegisterTemplate();
        GameUIFriendInfo::RegisterTemplate();
        MailPanel::RegisterTemplate();
        // These are instantiated without the camera as parent, which is why the tests below pass
        // an empty path and not kCamera.
        for (const char* name : {GameUIMain::TemplateName, GameUIFriend::TemplateName, GameUIFriendInfo::TemplateName,
                                 MailPanel::TemplateName})
            eng::Templates::Instantiate(name);
    }
};

TEST_P(FriendScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShowOverMain(45, "friends-", ""), "", GetParam().labels, {}, {.whole = true});
}

TEST_P(FriendScreensTest, EveryShownButtonShowsItsCaption) { ExpectWindowShowsCaptions(ShowOverMain(45, "friends-", "")); }

INSTANTIATE_TEST_SUITE_P(Screens, FriendScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
