// The Facebook bridge, the Facebook data and its panel: forwarding only once initialised and in
// use, the share and invitation reports, the reward reminder, and replies that are refused or
// incomplete before any Facebook data exists.
#include "tests/sdk/SdkFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "src/sdk/FBSdkBridge.h"
#include "src/sdk/QvFBManager.h"

namespace Devozaz::test {
namespace {

// Drives the Facebook bridge, data and panel through recorded native calls and hand-made replies.
// A reply goes to its handler directly or as a posted answer, fills the shared QvSDKData, and from
// there feeds the game's share reports and the panel, so a test can follow one reply through these
// stages. Information has to be loaded first, because share and invitation replies only update
// data that already exists. The sample reply leaves the share reward and two of its three tiers
// uncollected, and its tier keys are out of alphabetical order.
const char* kInfo = R"({"errCode":"0","tIsNeedShow":1,"tInviteMsg":"join me",
  "fbShowData":{"tShareUrl":"http://share","tPictureUrl":"","tMailRewardId":"9","tShareNum":2,"tIsGetReward":0},
  "fbInviteData":{"invateNum":"1","tMaxInvateNum":"10","invateData":{
     "t3":{"tTitle":"Three","tDesc":"3 friends","isGetReward":0},
     "t1":{"tTitle":"One","tDesc":"1 friend","isGetReward":1},
     "t2":{"tTitle":"Two","tDesc":"2 friends","isGetReward":0}}}})";

class FacebookTest : public SdkTest {
protected:
    // Facebook counts as in use when the native metadata lookup gives a non-empty text, so the
    // empty answer switches it off. Set it before the bridge call that depends on it.
    void UseFacebook(bool on) { eng::NativeBridge::Current().SetResult("", "getMetaData", on ? "fb-app-id" : ""); }
    RecordingCallBack game;
};

// Without an app id FBInit still sets isInit but makes no native call, so the flag alone does not
// let later calls through. With an app id, a login before FBInit is dropped, not queued: two
// FBLogin calls in the second half leave a count of 1.
TEST_F(FacebookTest, ForwardsOnlyOnceInitialisedAndInUse) {
    UseFacebook(false);
    FBSdkBridge* fb = FBSdkBridge::Instance();
    fb->FBLogin();
    fb->FBInit();
    EXPECT_TRUE(fb->isInit);
    fb->FBLogin();
    fb->FBShare("u", "");
    EXPECT_EQ(eng::NativeBridge::Current().CountCalls("FBInit"), 0u);
    EXPECT_EQ(eng::NativeBridge::Current().CountCalls("FBLogin"), 0u);

    // The bridge is a single instance and the first half left its flag true. Without this reset
    // the early FBLogin would be forwarded as well and the login count would be 2.
    fb->isInit = false;
    UseFacebook(true);
    fb->FBLogin(); // before the initialisation reply: nothing
    fb->FBInit();
    fb->FBInit();
    fb->FBLogin();
    fb->FBLogLevelUp(20);
    EXPECT_EQ(eng::NativeBridge::Current().CountCalls("FBInit"), 1u);
    EXPECT_EQ(eng::NativeBridge::Current().CountCalls("FBLogin"), 1u);
    const eng::NativeCall* level = LastNative("FBLogLevelUp");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->className, std::string(FBSdkBridge::ModuleClass));
    // The level is an int here but reaches the native side as text.
    EXPECT_EQ(level->args, std::vector<std::string>{"20"});
}

TEST_F(FacebookTest, FirstRefusedOrIncompleteInformationReadsNothing) {
    SdkBridge::Init(&game, true, 1, nullptr);
    const char* replies[] = {
        R"({"errCode":"1","errMsg":"no"})",
        R"({"errCode":"0","tIsNeedShow":1})",                                   // no invitation data
        R"({"errCode":"0","fbInviteData":{"invateNum":"x","tMaxInvateNum":"3","invateData":{}}})",
        "not json",
    };
    for (const char* r : replies) {
        SCOPED_TRACE(r);
        // Cleared for each reply, so the check at the end of the loop sees only what this reply
        // reported.
        game.fbShares.clear();
        SdkBridge::Instance()->gameObject()->SendMessage("OnCommonCallBack", std::string());
        // As the request routine runs the handler: a failure is caught there.
        try {
            SdkBridge::Instance()->OnQvFBInitCallBack(r);
        } catch (const std::exception&) {
        }
        // No half-filled object may be left behind: the second reply is accepted by its errCode
        // but lacks the tiers, and the third has "x" where a number belongs.
        EXPECT_FALSE(QvSDKData::Instance().mQvFBData);
        // The loop also passes when nothing was reported, so a handler that throws before its
        // report is accepted; a report that does arrive must be the empty one.
        for (const std::string& s : game.fbShares) EXPECT_EQ(s, R"({"isNeedShow":0,"tipsNum":0})");
    }
    // Share and invitation replies before any information change nothing and do not fail.
    FBSdkBridge::Instance()->OnFBShareToServerCallBack(R"({"errCode":"0","tIsGetReward":"1","tShareNum":"1"})");
    FBSdkBridge::Instance()->OnFBGameRequestToServerCallBack(R"({"errCode":"0","fbInviteData":{"invateNum":"1","invateData":{}}})");
    EXPECT_FALSE(QvSDKData::Instance().mQvFBData);
    // back() needs at least one report since the last clear() in the loop above.
    EXPECT_EQ(game.fbShares.back(), R"({"isNeedShow":0,"tipsNum":0})");
    // The panel opens on empty data.
    SdkBridge::ShowFB();
    EXPECT_TRUE(QvAccountManager::Instance()->qvFBManager->gameObject()->activeSelf());
}

TEST_F(FacebookTest, InformationFillsTheDataInReplyOrder) {
    SdkBridge::Init(&game, true, 1, nullptr);
    SdkBridge::Instance()->OnQvFBInitCallBack(kInfo);
    // Keeps hold of this very object, so that the end of the test can tell whether it was
    // replaced.
    std::shared_ptr<QvFBData> d = QvSDKData::Instance().mQvFBData;
    ASSERT_TRUE(d);
    EXPECT_EQ(d->tInviteMsg, "join me");
    EXPECT_EQ(d->inviteNum, 1);
    EXPECT_EQ(d->tMaxInvateNum, 10);
    ASSERT_EQ(d->fbInviteDataList.size(), 3u);
    // The tiers keep the order of the reply: t3 stays ahead of t1, where a container sorted by key
    // would put t1 first.
    EXPECT_EQ(d->fbInviteDataList[0].tId, "t3");
    EXPECT_EQ(d->fbInviteDataList[1].tId, "t1");
    // The share's tIsGetReward of 0 counts one, t3 and t2 with isGetReward 0 count two, and the
    // collected t1 counts none. The friends invited play no part: t3 counts although inviteNum is
    // only 1.
    EXPECT_EQ(d->GetTipsNum(), 3); // the share reward and two tiers
    EXPECT_EQ(game.fbShares.back(), R"({"isNeedShow":1,"tipsNum":3})");
    // A later incomplete reply keeps the data as it was.
    EXPECT_THROW(SdkBridge::Instance()->OnQvFBInitCallBack(R"({"errCode":"0"})"), std::exception);
    // Compares pointers, not contents: even an equal copy made by the failed reply would fail
    // here.
    EXPECT_EQ(QvSDKData::Instance().mQvFBData, d);
}

TEST_F(FacebookTest, ShareAndInviteReportsAndTheRewardReminder) {
    Server();
    UseFacebook(true);
    SdkBridge::Init(&game, true, 1, nullptr);
    // Lets the requests started by Init finish first, so that their replies cannot arrive in the
    // middle of the steps below.
    ASSERT_TRUE(Settle());
    SdkBridge::Instance()->OnQvFBInitCallBack(kInfo);
    QvAccountManager* screens = QvAccountManager::Instance();
    // The text of the native answer does not matter: an empty one and any other each lead to one
    // report, which makes the count of 2 below.
    for (const char* answer : {"", "anything"}) {
        eng::NativeBridge::Current().PostAnswer({"SdkBridge", "FBShareSuccessCallBack", answer});
        driver.Step();
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server->Count("FBShare.php"), 2u);
    // The information said 0, so the 1 comes from the server's reply to the share report.
    EXPECT_EQ(QvSDKData::Instance().mQvFBData->fbShowData.tIsGetReward, 1);
    EXPECT_TRUE(screens->windowsTips->gameObject()->activeSelf());
    // Showing the reminder uses up the flag; if it stayed set, the next refresh could show the
    // same reminder again.
    EXPECT_FALSE(QvSDKData::Instance().isNeedTipsGetReward);
    // Hidden by hand, because the next part checks that the window stays closed.
    screens->windowsTips->Hide();

    // A reply without "isNeedRemindReward" shows no reminder.
    server->SetReply({{"FBShare.php", {{"errCode", "0"}, {"tIsGetReward", "1"}, {"tShareNum", "3"}}}});
    eng::NativeBridge::Current().PostAnswer({"SdkBridge", "FBShareSuccessCallBack", "x"});
    driver.Step();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(screens->windowsTips->gameObject()->activeSelf());
    // The reply carries the number as the text "3"; it is stored as an int and replaces the 2 of
    // the information.
    EXPECT_EQ(QvSDKData::Instance().mQvFBData->fbShowData.tShareNum, 3);

    eng::NativeBridge::Current().PostAnswer({"SdkBridge", "FBGameRequestCallBack", R"(["f1","f2"])"});
    driver.Step();
    ASSERT_TRUE(Settle());
    auto invites = server->SdkRequests("FBInvite.php");
    ASSERT_EQ(invites.size(), 1u);
    // The list of friends is passed on as the native side wrote it, without being rebuilt.
    EXPECT_EQ(invites[0].Field("tInviteFriend"), R"(["f1","f2"])");
    EXPECT_EQ(QvSDKData::Instance().mQvFBData->inviteNum, 1);
    // The reply's tiers replace the old list instead of being added to it: three before, one now.
    ASSERT_EQ(QvSDKData::Instance().mQvFBData->fbInviteDataList.size(), 1u);
}

// The invitation count is taken over whatever errCode says, here from 1 to 4. The reply has no
// tiers, so the three loaded ones are gone afterwards, and a reminder that is already pending
// survives.
TEST_F(FacebookTest, InviteReplyWithRefusalStillCountsInvitations) {
    QvSDKData::Instance().LoadFBData(kInfo);
    QvSDKData::Instance().isNeedTipsGetReward = true;
    QvSDKData::Instance().RereshFBInviteData(R"({"errCode":"2","fbInviteData":{"invateNum":"4"},"isNeedRemindReward":"0"})");
    EXPECT_EQ(QvSDKData::Instance().mQvFBData->inviteNum, 4);
    EXPECT_TRUE(QvSDKData::Instance().mQvFBData->fbInviteDataList.empty());
    EXPECT_TRUE(QvSDKData::Instance().isNeedTipsGetReward); // "0" leaves it
}

TEST_F(FacebookTest, PanelRowsLabelsAndShare) {
    UseFacebook(true);
    SdkBridge::Init(&game, true, 2, nullptr); // English texts
    // Set by hand in place of FBInit, since the bridge forwards the share and the invitation below
    // only once this is true.
    FBSdkBridge::Instance()->isInit = true;
    QvSDKData::Instance().LoadFBData(kInfo);
    SdkBridge::ShowFB();
    QvFBManager* panel = QvAccountManager::Instance()->qvFBManager.Get();
    ASSERT_EQ(panel->cachedRequestList.size(), 3u);
    // Each row adds 143 and the last one gives 2 back: three rows make 429 - 2 = 427, and the two
    // rows further down make 286 - 2 = 284.
    EXPECT_EQ(panel->scrollViewTrans->height(), 141 * 3 + 2 * 3 - 2);
    // Row 1 is t1, the tier already collected: its button says so and is disabled, while row 0
    // (t3) can still be pressed.
    EXPECT_EQ(panel->cachedRequestList[1]->btnText->text(), QvMutiLanguage::GetLang("Qv_FBRequestBtnGeted"));
    EXPECT_FALSE(panel->cachedRequestList[1]->require->isEnabled());
    EXPECT_TRUE(panel->cachedRequestList[0]->require->isEnabled());
    EXPECT_EQ(panel->requestCountText->text(), "Friends invited 1/10");
    EXPECT_TRUE(panel->shareTips->activeSelf());
    EXPECT_EQ(panel->shareBtnText->text(), "Share");

    ASSERT_TRUE(driver.Click("QvAccountManager/FBManager/ShareObjs/ShareBtn"));
    const eng::NativeCall* share = LastNative("FBShare");
    ASSERT_NE(share, nullptr);
    // The language given to Init is appended to the share address, and an empty picture address is
    // still passed as the second argument.
    EXPECT_EQ(share->args, (std::vector<std::string>{"http://share?lang=2", ""}));
    panel->cachedRequestList[0]->RequireClick();
    EXPECT_EQ(LastNative("FBGameRequest")->args, std::vector<std::string>{"join me"});

    // Two tiers later: the third row is hidden, not destroyed.
    QvSDKData::Instance().RereshFBInviteData(
        R"({"errCode":"0","fbInviteData":{"invateNum":"2","invateData":{"a":{"tTitle":"A","isGetReward":0},"b":{"tTitle":"B","isGetReward":0}}}})");
    // Changed directly in the data, so ReFreshFB has to bring the rows, the height and the share
    // button into line with it.
    QvSDKData::Instance().mQvFBData->fbShowData.tIsGetReward = 1;
    QvAccountManager::Instance()->ReFreshFB();
    // Rows are kept for reuse, so the size of this list is not the number of tiers shown; count
    // the active rows for that.
    EXPECT_EQ(panel->cachedRequestList.size(), 3u);
    EXPECT_FALSE(panel->cachedRequestList[2]->gameObject()->activeSelf());
    EXPECT_EQ(panel->scrollViewTrans->height(), 284);
    EXPECT_FALSE(panel->shareTips->activeSelf());
    EXPECT_EQ(panel->shareBtnText->text(), "Collected");
}

TEST_F(FacebookTest, SharePictureDecodesOrStaysSmall) {
    std::string ppm = "P6\n2 1\n255\n";
    // Two pixels of three bytes each, red and green. The explicit length of 6 is needed because
    // the bytes contain zeros, and a plain literal would end at the first one.
    ppm += std::string("\xff\x00\x00\x00\xff\x00", 6);
    std::shared_ptr<eng::Texture2D> t = DecodeSharePicture(ppm, "p");
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 1);
    // A huge width with no pixels behind it, a 4 by 4 picture that needs 48 bytes but has 5, and a
    // format that is not P6. Each must still give a usable texture of 4 by 4 instead of null or an
    // exception.
    for (const std::string& bad : {std::string("P6\n99999 2\n255\n"), std::string("P6\n4 4\n255\nshort"),
                                   std::string("\x89PNG...")}) {
        std::shared_ptr<eng::Texture2D> s = DecodeSharePicture(bad, "p");
        EXPECT_EQ(s->width(), 4);
        EXPECT_EQ(s->height(), 4);
    }
}

} // namespace
} // namespace Devozaz::test
