// How each reply reader of the SDK takes the server's texts: "errCode" as text or number, missing
// members, and texts that are not JSON (a failure, never a crash).
#include "tests/sdk/SdkFixture.h"

#include "engine/ui/Label.h"

namespace Devozaz::test {
namespace {

// Feeds reply texts straight into the SDK's handlers and checks what each leaves behind: stored
// values, a visible tip, a pending retry, a native call, a log line or an answer to the game.
// SetUp brings up one initialised SDK that the rows of a table share, so the loops restore the
// state they check before each row. The handlers differ in strictness, and the tables fix those
// differences: some take "errCode" as the text "0", others insist on the number. Just the native
// login tests wait for the server, because those handlers send a request of their own.
class ReplyRulesTest : public SdkTest {
protected:
    void SetUp() override {
        // The base must come first: it creates the folder into which Server writes the packaged
        // config.
        SdkTest::SetUp();
        Server();
        SdkBridge::Init(&game, true, 1, nullptr);
        ASSERT_TRUE(Settle());
        eng::NativeBridge::Current().ClearCalls();
    }
    // Reads the tip through its layer, so a text left in a hidden layer counts as no tip. Payment
    // tips have a layer of their own, read by PayTipText.
    std::string TipText() {
        QvAccountManager* m = QvAccountManager::Instance();
        return m->tipsCanvas->activeSelf() ? m->errorTips->text() : std::string();
    }
    std::string PayTipText() {
        QvAccountManager* m = QvAccountManager::Instance();
        return m->tipsCanvasPayCall->activeSelf() ? m->errorTipsPayCall->text() : std::string();
    }
    RecordingCallBack game;
};

TEST_F(ReplyRulesTest, BaseAddressReply) {
    struct Case {
        const char* reply;
        bool takesUrl; // else: a retry in 3 seconds
        const char* tip;
    };
    // Code 0 is taken as number or text, but a reply without a url still fails and leads to a
    // retry. The tip comes from errMsg, so a failure without one stays silent.
    const Case cases[] = {
        {R"({"errCode":0,"url":"http://a/"})", true, ""},
        {R"({"errCode":"0","url":"http://a/"})", true, ""},
        {R"({"errCode":1,"errMsg":"busy"})", false, "busy"},
        {R"({"errCode":"7","errMsg":"closed"})", false, "closed"},
        {R"({"errCode":1})", false, ""},
        {R"({"errCode":0})", false, ""},
        {"<html>502</html>", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // SetUp has already stored the loopback server's address, which would otherwise show up in
        // the rows that must not take a url.
        QvSDKData::SetLoginUrl("");
        SdkBridge* f = SdkBridge::Instance();
        // A retry left by a failing row would make IsInvoking true for a later row that takes its
        // url.
        f->CancelInvoke();
        QvAccountManager::Instance()->tipsCanvas->SetActive(false);
        f->GetLoginURLCallBack(c.reply);
        EXPECT_EQ(QvSDKData::loginUrl, c.takesUrl ? "http://a/" : "");
        EXPECT_EQ(f->IsInvoking("WaitGetLoginUrl"), !c.takesUrl);
        EXPECT_EQ(TipText(), c.tip);
    }
}

TEST_F(ReplyRulesTest, HandlersThatLogTheReplyMaskItsSecrets) {
    // The secrets sit at three depths: at the top, in a nested object and in an object inside an
    // array. Masking that looked at the top level alone would let four of the five through.
    const std::string reply = R"({"errCode":1,"errMsg":"busy","token":"tok-5501","appFlyer":{"tAppFlyerKey":"afk-5502"},)"
                              R"("data":[{"session":"ses-5503","accessToken":"acc-5504","tPwd":"pwd-5505"}]})";
    struct Case {
        const char* handler;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*call)(SdkBridge&, const std::string&);
        const char* line; // the log line the handler writes
    };
    const Case cases[] = {
        {"native init", [](SdkBridge& f, const std::string& r) { f.OnInitCallBack(r); }, "Init Callback"},
        {"base address", [](SdkBridge& f, const std::string& r) { f.GetLoginURLCallBack(r); }, "GetLoginURLCallBack"},
        {"init failure", [](SdkBridge& f, const std::string& r) { f.OnQvSDKInitError(r); }, "sdk init request failed"},
        {"logout", [](SdkBridge& f, const std::string& r) { f.OnLogoutCallBack(r); }, "Logout Callback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        // A new capture for each row keeps an earlier handler's lines from satisfying this row's
        // checks.
        eng::LogCapture log;
        c.call(*SdkBridge::Instance(), reply);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_TRUE(log.Contains("busy")) << "the rest of the reply is still shown";
        for (const char* secret : {"tok-5501", "afk-5502", "ses-5503", "acc-5504", "pwd-5505"})
            EXPECT_FALSE(log.Contains(secret)) << secret;
        // The base address handler starts a retry on this failing reply; it is cancelled so that
        // it does not run into the next row.
        SdkBridge::Instance()->CancelInvoke();
    }
}

TEST_F(ReplyRulesTest, InitialisationReplyNeedsAnIntegerZero) {
    // The members shared by the rows, without braces, so each row can put its own errCode in
    // front. One update flag is the text "1" and the other the number 1, and both must read as
    // true.
    const std::string full =
        R"("appFlyer":{"tAppFlyerKey":"AFKEY","tAppFlyerId":"id6"},"bugReportUrl":"http://bug","tUpdateUrl":"http://store",)"
        R"("tIsForceUpdate":"1","tIsNeedUpdate":1,"tUpdateTitle":"T","tUpdateDesc":"D")";
    struct Case {
        std::string reply;
        bool read;
    };
    // Unlike the base address reply, the text "0" is refused here. The last row passes the code
    // check but has nothing else to read, so the fields stay at their defaults.
    const Case cases[] = {
        {"{\"errCode\":0," + full + "}", true},
        {"{\"errCode\":\"0\"," + full + "}", false},
        {"{\"errCode\":1," + full + "}", false},
        {"not json", false},
        {"{\"errCode\":0}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        QvSDKData::Reset();
        // Stored before OnInit, which loads the history itself; one stored account gives the list
        // size of one checked below.
        QvPlayerPref::SetAccountInfo(R"([{"accountName":"a","accountId":"1","isBind":true}])");
        QvSDKData& d = QvSDKData::Instance();
        d.OnInit(c.reply);
        EXPECT_EQ(d.attributionKey, c.read ? "AFKEY" : "");
        EXPECT_EQ(d.IsUseAttribution(), c.read);
        EXPECT_EQ(d.tUpdateUrl, c.read ? "http://store" : "");
        EXPECT_EQ(d.tIsForceUpdate, c.read);
        EXPECT_EQ(d.tIsNeedUpdate, c.read);
        EXPECT_EQ(d.bugReportUrl, c.read ? "http://bug" : "");
        // The history is read in every case.
        EXPECT_EQ(d.mRecentAccountInfoList.size(), 1u);
    }
}

TEST_F(ReplyRulesTest, PayReplyStartsThePaymentOnlyForAnIntegerZero) {
    struct Case {
        const char* reply;
        bool pays;
        const char* tip;
        std::vector<std::string> args; // the activity's "Pay"
    };
    // A missing price becomes "0" and a missing name an empty text, and the payment still starts.
    // A missing tChannelConfig or a price that is not a number stops it, and so does the text "0"
    // as code, without a tip.
    const Case cases[] = {
        {R"({"errCode":0,"price":"6.5","extra":"3t1005t12","tCallBackUrl":"http://cb","tChannelConfig":"rc1","tName":"Gems"})",
         true, "", {"rc1", "6.5", "Gems", "1", "3t1005t12", "http://cb", "x"}},
        {R"({"errCode":0,"extra":"e","tCallBackUrl":"u","tChannelConfig":"c"})", true, "",
         {"c", "0", "", "1", "e", "u", "x"}},
        {R"({"errCode":"0","extra":"e","tCallBackUrl":"u","tChannelConfig":"c"})", false, "", {}},
        {R"({"errCode":5,"errMsg":"sold out"})", false, "sold out", {}},
        {R"({"errCode":0,"extra":"e","tCallBackUrl":"u"})", false, "", {}},
        {R"({"errCode":0,"price":"six","extra":"e","tCallBackUrl":"u","tChannelConfig":"c"})", false, "", {}},
        {"]]", false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Without this, LastNative would find the payment of an earlier row in a row that must not
        // pay.
        eng::NativeBridge::Current().ClearCalls();
        QvAccountManager::Instance()->tipsCanvasPayCall->SetActive(false);
        // The second argument travels through to the end of the native call, which is why the
        // expected lists close with "x".
        SdkBridge::Instance()->OnQvPayReqCallBack(c.reply, "x");
        const eng::NativeCall* pay = LastNative("Pay");
        // Asserts on presence first, so the argument check below is skipped just in the rows that
        // expect no payment.
        ASSERT_EQ(pay != nullptr, c.pays);
        if (pay) {
            EXPECT_EQ(pay->args, c.args);
        }
        EXPECT_EQ(PayTipText(), c.tip);
    }
}

TEST_F(ReplyRulesTest, RatingReplyReachesTheGameOnlyForCodeZero) {
    const char* passes[] = {R"({"errCode":"0","isNeedShow":"1","status":0})", R"({"errCode":0,"isNeedShow":"0","status":1})"};
    const char* refused[] = {R"({"errCode":"1"})", "{}", "nope", ""};
    for (const char* r : passes) SdkBridge::Instance()->OnQvFiveStarInfoInitCallBack(r);
    // Capturing starts after the accepted replies, so the count of four belongs to the refused
    // ones, one line each. An object without errCode is refused too.
    eng::LogCapture log;
    for (const char* r : refused) SdkBridge::Instance()->OnQvFiveStarInfoInitCallBack(r);
    EXPECT_EQ(game.fiveStars, std::vector<std::string>(std::begin(passes), std::end(passes)));
    EXPECT_EQ(log.Count("OnFiveStarInfoChanged error"), 4u);
}

TEST_F(ReplyRulesTest, SdkLoginReplyGoesToTheGameAsItIs) {
    SdkBridge* f = SdkBridge::Instance();
    f->OnQvSDKLoginCallBack(R"({"errCode":"0","tAccountId":"A9","tIsBind":"1"})");
    EXPECT_EQ(QvSDKData::Instance().mQvAccountId, "A9");
    f->OnQvSDKLoginCallBack(R"({"errCode":3,"errMsg":"no"})");
    // A refused login is passed on to the game but leaves the account id of the earlier success in
    // place.
    EXPECT_EQ(QvSDKData::Instance().mQvAccountId, "A9");
    f->OnQvSDKLoginCallBack("garbage");
    ASSERT_EQ(game.logins.size(), 2u); // not JSON: logged, the game is not called
    EXPECT_EQ(game.logins[1], R"({"errCode":3,"errMsg":"no"})");
}

TEST_F(ReplyRulesTest, NativeLoginResults) {
    struct Case {
        const char* result;
        LoginStat state;
        bool isLogin;
        bool notifiesServer; // a QvSDKLogin is sent
        const char* gameErr; // the errMsg the game gets, or none
        // "keep" is the value planted before each row, so expecting it means the handler must not
        // touch the id.
        const char* chanelUserId;
    };
    // State 2 reports to the server without counting as logged in, and the unlisted state 3 is
    // stored but nobody is told. A loginstate that is no number ends as Filed, whereas a success
    // without a userId fails later and leaves Success standing.
    const Case cases[] = {
        {R"({"loginstate":0,"userId":"u1","platformId":"p"})", LoginStat::Success, true, true, nullptr, "u1"},
        {R"({"loginstate":"0","userId":"u2"})", LoginStat::Success, true, true, nullptr, "u2"},
        {R"({"loginstate":2,"userId":"u3","session":"S"})", LoginStat::NeedCheckSesson, false, true, nullptr, "u3"},
        {R"({"loginstate":1})", LoginStat::Filed, false, false, "sdk login error : ", ""},
        {R"({"loginstate":3})", static_cast<LoginStat>(3), false, false, nullptr, "keep"},
        {"", LoginStat::Success, false, false, "sdk login error : result is empty", "keep"},
        {R"({"loginstate":"x"})", LoginStat::Filed, false, false, "exception :", "keep"},
        {R"({"loginstate":0})", LoginStat::Success, false, false, "exception :", "keep"},
        {"{not json", LoginStat::Success, false, false, "exception :", "keep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        SdkBridge* f = SdkBridge::Instance();
        // The bridge is shared by the rows. A login left over from one row could send the next
        // down the road for a user who is already logged in.
        f->isLogin = false;
        f->state = LoginStat::Success;
        QvSDKData::Instance().chanelUserId = "keep";
        game.logins.clear();
        server->ClearSdkRequests();
        f->OnLoginCallBack(c.result);
        EXPECT_EQ(f->state, c.state);
        EXPECT_EQ(f->isLogin, c.isLogin);
        // Local failures reach the game inside the handler, before any frame runs. Counting them
        // here separates them from what the server's reply adds during Settle.
        const size_t failures = game.logins.size();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(server->Count("Login.php"), c.notifiesServer ? 1u : 0u);
        // For a successful row the count was 0, so the list is cut back to empty and the check for
        // no error holds.
        game.logins.resize(failures); // the SDK server's own reply to a report comes after
        EXPECT_EQ(QvSDKData::Instance().chanelUserId, c.chanelUserId);
        if (c.gameErr) {
            ASSERT_EQ(game.logins.size(), 1u);
            SdkJson::Value v = SdkJson::Parse(game.logins[0]); // always valid JSON
            EXPECT_EQ(SdkJson::Text(v, "errCode"), "1");
            EXPECT_NE(SdkJson::Text(v, "errMsg").find(c.gameErr), std::string::npos) << SdkJson::Text(v, "errMsg");
        } else {
            EXPECT_TRUE(game.logins.empty());
        }
    }
}

TEST_F(ReplyRulesTest, SameNativeUserTwiceOnlyNotifiesAgain) {
    SdkBridge* f = SdkBridge::Instance();
    f->OnLoginCallBack(R"({"loginstate":0,"userId":"u1"})");
    ASSERT_TRUE(f->isLogin);
    // A marker: a second pass through the full login would replace it with the reply's platformId,
    // "other".
    QvSDKData::Instance().subChannelId = "mine";
    ASSERT_TRUE(Settle());
    // Forgets the first report, so the single request counted below belongs to the repeated
    // result.
    server->ClearSdkRequests();
    f->OnLoginCallBack(R"({"loginstate":0,"userId":"u1","platformId":"other"})");
    EXPECT_TRUE(f->isLogin);
    EXPECT_EQ(QvSDKData::Instance().subChannelId, "mine");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server->Count("Login.php"), 1u);
    f->OnLoginCallBack(R"({"loginstate":0,"userId":"u2"})");
    EXPECT_EQ(QvSDKData::Instance().chanelUserId, "u2");
}

} // namespace
} // namespace Devozaz::test
