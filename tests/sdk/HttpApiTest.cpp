// The SDK server's requests: each endpoint, its form fields in order and the common fields; the
// request routine's loading layer and its masked log line.
#include "tests/sdk/SdkFixture.h"

#include "engine/util/Text.h"
#include "src/sdk/SdkJson.h"

namespace Devozaz::test {
namespace {

using Names = std::vector<std::string>;

// Sends requests through QvHttpRequest to a local sandbox server and compares what arrived, field
// by field, with what the game side passed in. The server has to be started before the first
// request, and Settle() has to run before its records or the callbacks' results are read, because
// requests finish asynchronously. The later tests follow the routine around a request: what it
// writes to the log, when it shows the loading layer, and what happens when the transport or a
// callback fails. The names below are compared as an ordered list, so their order matters as much
// as their presence.
const Names kCommon = {"tKey",       "tLanguageEnum", "tChannel",    "tDeviceId",        "tVersionId",
                       "tPacketName", "tSystemPlat",  "tDeviceMode", "tOperatingSystem", "tGraphicsDeviceName"};

// The order of the arguments tells where the common fields stand: after a request's own fields in
// most cases, but before them for the pay order and the Facebook and rating requests. The first
// list is taken by value, so kCommon itself is never extended.
Names Join(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class HttpApiTest : public SdkTest {};

TEST_F(HttpApiTest, EachRequestSendsItsFieldsInOrder) {
    sandbox::SdkServer& s = Server();
    struct Case {
        const char* what;
        // Takes the request object as a parameter, so the table can be built without touching the
        // instance; each call is made later, inside the loop.
        std::function<void(QvHttpRequest&)> send;
        std::string endpoint;
        // The complete list, common fields included; an extra field fails the case just as a
        // missing one does.
        Names fields;
    };
    // An empty text and std::nullopt differ: an empty password or session is still sent as a
    // field, while nullopt leaves the field out. Binding uses plain texts instead: name and
    // password are sent even when empty, the Facebook ids only when there are some, and the "mail"
    // argument adds no field at all.
    const Case cases[] = {
        {"base address", [](QvHttpRequest& h) { h.QvSDKGetLoginURL({}, {}); }, "GetSdkBaseUrl.php", kCommon},
        {"initialisation", [](QvHttpRequest& h) { h.QvSDKInit({}, {}); }, "Init.php", kCommon},
        {"guest login", [](QvHttpRequest& h) { h.QvSDKQuickLogin({}, {}); }, "QuickLogin.php", kCommon},
        {"login, empty password, no session",
         [](QvHttpRequest& h) { h.QvSDKLogin(1, "alice", std::string(), std::nullopt, std::nullopt, {}); }, "Login.php",
         Join({"tChannelId", "tPwd", "tLoginType"}, kCommon)},
        {"native login report with an empty session",
         [](QvHttpRequest& h) { h.QvSDKLogin(1, "u1", std::nullopt, std::nullopt, std::string(), {}); }, "Login.php",
         Join({"tChannelId", "tSession", "tLoginType"}, kCommon)},
        {"registration with a mail address",
         [](QvHttpRequest& h) { h.QvSDKLogin(2, "bob", std::string("pw"), std::string("m@x"), std::nullopt, {}); },
         "Login.php", Join({"tChannelId", "tPwd", "tMail", "tLoginType"}, kCommon)},
        {"Facebook login",
         [](QvHttpRequest& h) { h.QvSDKLogin(3, R"({"id":42,"name":"F"})", std::nullopt, std::nullopt, std::nullopt, {}); },
         "Login.php", Join({"tAllFacebookId", "tChannelId", "tLoginType"}, kCommon)},
        {"bind with Facebook ids", [](QvHttpRequest& h) { h.QvSDKBind("", "", R"({"id":"7"})", {}, "mail", {}); },
         "Bind.php", Join({"tChannelId", "tPwd", "tAllFacebookId"}, kCommon)},
        {"bind by name", [](QvHttpRequest& h) { h.QvSDKBind("carol", "pw", "", {}, "mail", {}); }, "Bind.php",
         Join({"tChannelId", "tPwd"}, kCommon)},
        {"password change", [](QvHttpRequest& h) { h.QvSDKChangePwd("alice", "old", "new", {}); }, "ChangePwd.php",
         Join({"tSrcPwd", "tNowPwd", "tChannelId"}, kCommon)},
        {"pay order", [](QvHttpRequest& h) { h.QvPayReq(1, "acc", "1203", "1005", "Nick", "3", "20", "3t1005t12", {}); },
         "PayReq.php",
         Join(kCommon, {"tAccountId", "tExtra1", "tTime", "tPayChannel", "tStageId", "tUserId", "tServerId", "tNickName",
                        "tLv"})},
        {"role enter", [](QvHttpRequest& h) { h.QvSDKRoleEnter("acc", "3", "Nick", "20", "1005"); }, "RoleEnter.php",
         Join({"tAccountId", "tServerId", "tName", "tLv", "tUserId"}, kCommon)},
        {"level up", [](QvHttpRequest& h) { h.QvSDKRoleLvUp("21", "1005"); }, "RoleLvUp.php",
         Join({"tLv", "tUserId"}, kCommon)},
        {"Facebook information", [](QvHttpRequest& h) { h.QvFBInit("acc", "1005", "3", {}); }, "FBInfo.php",
         Join(kCommon, {"tAccountId", "tUserId", "tServerId"})},
        {"rating information", [](QvHttpRequest& h) { h.QvFiveStarInfo("acc", "1005", "3", {}); }, "FiveStarInfo.php",
         Join(kCommon, {"tAccountId", "tUserId", "tServerId"})},
        {"rating opened", [](QvHttpRequest& h) { h.QvFiveStarOpen("acc", "1005", "3", {}); }, "FiveStarOpen.php",
         Join(kCommon, {"tAccountId", "tUserId", "tServerId"})},
        {"share report", [](QvHttpRequest& h) { h.QvFBShare({}); }, "FBShare.php",
         Join(kCommon, {"tAccountId", "tUserId", "tServerId"})},
        {"invitation report", [](QvHttpRequest& h) { h.QvFBInvite(R"(["a"])", {}); }, "FBInvite.php",
         Join(kCommon, {"tAccountId", "tUserId", "tServerId", "tInviteFriend"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The server keeps its records from case to case; without this the count of 1 below would
        // fail from the second case on.
        s.ClearSdkRequests();
        c.send(*QvHttpRequest::Instance());
        ASSERT_TRUE(Settle());
        std::vector<sandbox::SdkRequestRecord> got = s.SdkRequests();
        // Must stop the test when it fails, because got[0] is read next. Exactly one record also
        // rules out a request sent twice.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].endpoint, c.endpoint);
        EXPECT_EQ(got[0].Names(), c.fields);
    }
}

TEST_F(HttpApiTest, FieldValuesFollowTheirSources) {
    sandbox::SdkServer& s = Server();
    // The native answers and the language have to be in place before the requests are made, since
    // the common fields are filled from them.
    eng::NativeBridge::Current().SetResult("", "GetVersionName", "2.3.4");
    eng::NativeBridge::Current().SetResult("", "GetPackageName", "com.varnok.qoro");
    QvSDKData::Instance().tLanguageEnum = SDKLanguageEnum::English;
    QvHttpRequest::Instance()->QvSDKLogin(3, R"({"id":42,"name":"F"})", std::nullopt, std::nullopt, std::nullopt, {});
    QvHttpRequest::Instance()->QvPayReq(6, "acc", "1203", "1005", "Nick", "3", "20", "3t1005t12", {});
    ASSERT_TRUE(Settle());
    // at() throws when the request never arrived, which fails the test instead of reading past the
    // end.
    sandbox::SdkRequestRecord login = s.SdkRequests("Login.php").at(0);
    EXPECT_EQ(login.Field("tAllFacebookId"), R"({"id":42,"name":"F"})");
    // For a Facebook login the channel id is not passed in but taken from the "id" in the result,
    // and the JSON number 42 becomes the text "42". The whole result still goes along in
    // tAllFacebookId.
    EXPECT_EQ(login.Field("tChannelId"), "42");
    EXPECT_EQ(login.Field("tLoginType"), "3");
    EXPECT_EQ(login.Field("tKey"), DEVOZAZ_SDK_KEY);
    EXPECT_EQ(login.Field("tLanguageEnum"), "2");
    EXPECT_EQ(login.Field("tChannel"), "1");
    EXPECT_EQ(login.Field("tDeviceId"), "device-1");
    EXPECT_EQ(login.Field("tVersionId"), "2.3.4");
    EXPECT_EQ(login.Field("tPacketName"), "com.varnok.qoro");
    EXPECT_EQ(login.Field("tSystemPlat"), "2");
    sandbox::SdkRequestRecord pay = s.SdkRequests("PayReq.php").at(0);
    // The first argument of the pay order, 6 here, ends up as tPayChannel; the common tChannel is
    // a separate field.
    EXPECT_EQ(pay.Field("tPayChannel"), "6");
    EXPECT_EQ(pay.Field("tStageId"), "1203");
    EXPECT_EQ(pay.Field("tExtra1"), "3t1005t12");
    // Thirteen digits means milliseconds, as seconds would have ten. The minute allowed below
    // covers the time between building the request and this check.
    EXPECT_EQ(pay.Field("tTime").size(), 13u);
    std::optional<int64_t> time = eng::ParseInt64(pay.Field("tTime"));
    ASSERT_TRUE(time);
    EXPECT_LT(std::llabs(*time - eng::WallClock::NowMs()), 60000); // the Unix time in ms (UTC here)
}

// The three results fail in different ways: no JSON at all, an object without an id, and an array.
// The exception comes out of the call itself, so the caller has to expect it, and the error
// callback is not the way to learn of it.
TEST_F(HttpApiTest, FacebookLoginWithoutAnIdSendsNothing) {
    sandbox::SdkServer& s = Server();
    for (const char* result : {"not json", R"({"name":"no id"})", "[1,2]"}) {
        SCOPED_TRACE(result);
        EXPECT_THROW(QvHttpRequest::Instance()->QvSDKLogin(3, result, std::nullopt, std::nullopt, std::nullopt, {}),
                     std::exception);
    }
    // Run although nothing should be pending: a request queued before the exception would reach
    // the server here and show up in the count.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(s.SdkRequests().size(), 0u);
}

// The capture has to exist before the requests are made, or their log lines are missed. The
// password has 8 characters but 9 bytes in UTF-8, so the 8 asterisks followed directly by "&"
// would not match a mask counted in bytes.
TEST_F(HttpApiTest, LogLineMasksEverySecret) {
    Server();
    eng::LogCapture log;
    QvHttpRequest::Instance()->QvSDKLogin(1, "alice", std::string("pässword"), std::nullopt, std::string("sess-123"), {});
    QvHttpRequest::Instance()->QvSDKChangePwd("alice", "old-secret", "new-secret", {});
    // The token sits inside the Facebook result, not in a field of its own, so masking has to
    // cover that whole field.
    QvHttpRequest::Instance()->QvSDKLogin(3, R"({"id":"42","token":"fb-token-xyz"})", std::nullopt, std::nullopt,
                                          std::nullopt, {});
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.Contains("tPwd=********&")); // one asterisk per character, not per byte
    EXPECT_TRUE(log.Contains("tKey=" + std::string(32, '*') + "&"));
    EXPECT_TRUE(log.Contains("sdk url :"));
    // These checks would also pass on an empty log; the ones above show that the request lines
    // were really written.
    for (const char* secret : {"pässword", "sess-123", "old-secret", "new-secret", "fb-token-xyz", DEVOZAZ_SDK_KEY})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

// The layer goes up inside the call, before any reply, which is why it is checked without
// Settle(). Both requests are under way at once, and the layer must be down when they have
// finished, whichever ends first.
TEST_F(HttpApiTest, LoadingLayerIsOneSharedFlag) {
    sandbox::SdkServer& s = Server({{"Init.php", {{"errCode", 0}}}});
    QvAccountManager* screens = QvAccountManager::Instance();
    // The role report shows no layer; the initialisation does.
    QvHttpRequest::Instance()->QvSDKRoleLvUp("2", "1");
    EXPECT_FALSE(screens->loadingCanvas->activeSelf());
    QvHttpRequest::Instance()->QvSDKInit({}, {});
    EXPECT_TRUE(screens->loadingCanvas->activeSelf());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(screens->loadingCanvas->activeSelf());
    // The role report was sent too, although it never showed the layer.
    EXPECT_EQ(s.SdkRequests().size(), 2u);
}

// An HTTP status of 500 counts as a transport failure: the success callback is not run, and the
// error callback gets one non-empty text. The layer closes on this path as well, or it would keep
// covering the screen.
TEST_F(HttpApiTest, TransportFailureGoesToTheErrorCallbackOnly) {
    sandbox::SdkServer& s = Server({{"Init.php", {{"status", 500}}}});
    std::vector<std::string> ok, failed;
    QvHttpRequest::Instance()->QvSDKInit([&](const std::string& t) { ok.push_back(t); },
                                         [&](const std::string& t) { failed.push_back(t); });
    QvAccountManager::Instance();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ok.empty());
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_FALSE(failed[0].empty());
    EXPECT_FALSE(QvAccountManager::Instance()->loadingCanvas->activeSelf());
    // One request only: a failure is reported straight away and not tried again.
    EXPECT_EQ(s.Count("Init.php"), 1u);
}

// The reply arrives properly but its body is not JSON, so the parser throws inside the success
// callback. The routine has to catch that, since the layer is closed after the callback has run;
// an exception passing through would leave it open.
TEST_F(HttpApiTest, AFailingCallbackStillClosesTheLoadingLayer) {
    Server({{"QuickLogin.php", {{"raw", "<html>not json</html>"}}}});
    QvAccountManager* screens = QvAccountManager::Instance();
    eng::LogCapture log;
    QvHttpRequest::Instance()->QvSDKQuickLogin([](const std::string& t) { SdkJson::Parse(t); }, {});
    // Shows that the layer was really up, so that the check after Settle() proves it was closed.
    EXPECT_TRUE(screens->loadingCanvas->activeSelf());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(screens->loadingCanvas->activeSelf());
    // The failure is not swallowed silently: this log line is the trace it leaves here, as no
    // error callback was given.
    EXPECT_TRUE(log.Contains("sdk reply handler failed"));
}

} // namespace
} // namespace Devozaz::test
