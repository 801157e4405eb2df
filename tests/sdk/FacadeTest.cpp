// The facade's routing by login channel, its answers about the platform, and the native side's
// answers by name.
#include "tests/sdk/SdkFixture.h"

#include "engine/platform/DesktopNative.h"
#include "src/sdk/FBSdkBridge.h"
#include "src/sdk/QvNotification.h"

namespace Devozaz::test {
namespace {

class FacadeTest : public SdkTest {
protected:
    // Sets the answer of getMetaData as a whole, with no key named, so it stands for whichever
    // meta-data value is asked for. An empty answer leaves the channel at the default of 1.
    void Channel(const char* meta) { eng::NativeBridge::Current().SetResult("", "getMetaData", meta); }
    RecordingCallBack game;
};

TEST_F(FacadeTest, ChannelOneUsesTheOwnScreensAndExitsThroughTheGame) {
    Channel("");
    EXPECT_EQ(SdkBridge::GetSDKChanel(), 1);
    SdkBridge::Init(&game, true, 1, nullptr);
    SdkBridge::Login();
    EXPECT_EQ(eng::NativeBridge::Current().CountCalls("Login"), 0u);
    EXPECT_EQ(QvAccountManager::Instance()->state(), QvAccountManager::UIState::Login);
    // An open SDK screen would be what Exit closes first. With it gone, Exit goes on to the game.
    QvAccountManager::Instance()->CloseTop();
    SdkBridge::Exit();
    EXPECT_EQ(game.exits, std::vector<std::string>{""});
    SdkBridge::Logout();
    EXPECT_EQ(game.logouts, std::vector<std::string>{""});
    // On this channel the logout is told to the game alone and the activity is not called.
    EXPECT_EQ(eng::NativeBridge::Current().CountCalls("Logout"), 0u);
}

// On channel 2 the same facade calls are passed to the activity, and the game hears of the result
// only when the activity answers.
TEST_F(FacadeTest, ChannelTwoGoesToTheActivity) {
    Channel("2");
    SdkBridge::Init(&game, true, 1, nullptr);
    EXPECT_EQ(LastNative("Init")->args, std::vector<std::string>{""});
    SdkBridge::Login();
    SdkBridge::Logout();
    SdkBridge::Exit();
    for (const char* m : {"Login", "Logout", "Exit"}) {
        const eng::NativeCall* c = LastNative(m);
        ASSERT_NE(c, nullptr) << m;
        EXPECT_EQ(c->className, std::string(SdkBridge::ActivityClass));
        // They are calls on the activity object, not static methods of its class.
        EXPECT_FALSE(c->isStatic);
    }
    // The activity's answers arrive by name.
    SdkBridge::Instance()->OnLoginCallBack(R"({"loginstate":0,"userId":"pub1","platformId":"77"})");
    // The platformId of the publisher's answer becomes the sub-channel, which the login post sends
    // along.
    EXPECT_EQ(QvSDKData::Instance().subChannelId, "77");
    // Posted answers wait for the next step of the driver, which delivers both.
    eng::NativeBridge::Current().PostAnswer({"SdkBridge", "OnLogoutCallBack", "bye"});
    eng::NativeBridge::Current().PostAnswer({"SdkBridge", "OnExitCallBack", "ask"});
    driver.Step();
    EXPECT_EQ(game.logouts, std::vector<std::string>{"bye"});
    EXPECT_EQ(game.exits, std::vector<std::string>{"ask"});
    EXPECT_FALSE(SdkBridge::IsLogin());
    // The text decides: "ask" was handed to the game, while "success" means the player has already
    // agreed, so the quit is requested and the game is not asked again.
    eng::NativeBridge::Current().PostAnswer({"SdkBridge", "OnExitCallBack", "success"});
    driver.Step();
    EXPECT_EQ(SdkPlatform::quitRequests, 1);
    EXPECT_EQ(game.exits.size(), 1u);
}

TEST_F(FacadeTest, TheSdkServerIsThePackagesOrElseTheBuilds) {
    struct Case {
        const char* title;
        const char* file; // sdkConfig.json, or null for none
        std::string base;
        bool logged;
    };
    // The address compiled into the build, expected wherever the package names no usable one.
    const std::string build = SDKConfig::BuildBaseUrl();
    const Case cases[] = {
        {"no file", nullptr, build, false},
        {"left to the build", R"({"sdkBaseUrl": ""})", build, false},
        {"named", R"({"sdkBaseUrl": "https://sdk.example/sdkServer/src/GetSdkBaseUrl.php"})",
         "https://sdk.example/sdkServer/src/GetSdkBaseUrl.php", false},
        {"not a web address", R"({"sdkBaseUrl": "file:///etc/GetSdkBaseUrl.php"})", build, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The previous row's file must go, or a row without a file would read it.
        std::filesystem::remove(dir / "package" / "sdkConfig.json");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the configuration is read.
        if (c.file) std::ofstream(dir / "package" / "sdkConfig.json") << c.file;
        // Drops the data already loaded, so that the next Instance call reads the configuration
        // again. The log capture is set up between the two, to catch a complaint about the
        // address.
        QvSDKData::Reset();
        eng::LogCapture log;
        EXPECT_EQ(QvSDKData::Instance().config.sdkBaseUrl, c.base);
        // There is a server exactly when the resulting address is not empty, whichever source it
        // came from.
        EXPECT_EQ(SdkBridge::HasServer(), !c.base.empty());
        EXPECT_EQ(log.Contains("sdkConfig: sdkBaseUrl unusable"), c.logged);
    }
}

TEST_F(FacadeTest, BadChannelMetaDataFallsBackToTheConfiguration) {
    // A word where a number is expected: the channel falls back to 1 and the log says why.
    Channel("two");
    eng::LogCapture log;
    EXPECT_EQ(SdkBridge::GetSDKChanel(), 1);
    EXPECT_TRUE(log.Contains("QvSdkChanel meta-data is not a number"));
}

TEST_F(FacadeTest, MissingActivityMethodFailsForTheCaller) {
    Channel("2");
    eng::NativeBridge::Current().SetFailure("", "Login");
    // The facade passes the failure on and leaves it to its caller, unlike the adapter's role
    // reports, which log it.
    EXPECT_THROW(SdkBridge::Login(), NativeCallError);
}

TEST_F(FacadeTest, Language) {
    struct Case {
        int setting;
        const char* system;
        int expected;
    };
    // Setting 0 follows the system language, another setting wins over it: 3 stays 3 on a French
    // system. Chinese depends on the region or script: zh and zh-CN give 1, zh-TW and zh-Hant-HK
    // give 3.
    const Case cases[] = {{0, "fr-FR", 2}, {0, "zh", 1},     {0, "zh-CN", 1}, {0, "zh-TW", 3}, {0, "zh-Hant-HK", 3},
                          {0, "ja-JP", 4}, {0, "ko-KR", 5}, {3, "fr-FR", 3}, {5, "en-US", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        SdkPlatform::systemLanguageOverride = c.system;
        QvSDKData::Instance().tLanguageEnum = static_cast<SDKLanguageEnum>(c.setting);
        EXPECT_EQ(SdkBridge::GetLanguage(), c.expected);
    }
}

TEST_F(FacadeTest, DeviceIdentifierIsTheFirstOneSeen) {
    // The first call stores the identifier in the settings, and later calls answer from there even
    // though the device reports another one.
    EXPECT_EQ(SdkBridge::GetDeviceUniqueIdentifier(), "device-1");
    eng::Device::SetDeviceId("device-2");
    EXPECT_EQ(SdkBridge::GetDeviceUniqueIdentifier(), "device-1");
    EXPECT_EQ(eng::Settings::Current().GetString("DeviceUniqueIdentifier"), "device-1");
}

TEST_F(FacadeTest, LevelUpEventsOnlyEveryTenLevels) {
    eng::NativeBridge::Current().SetResult("", "getMetaData", "fb-app");
    // Both receivers of the event are made ready, so that a count of zero for level 21 comes from
    // the level and not from a missing set-up.
    FBSdkBridge::Instance()->isInit = true;
    QvSDKData::Instance().attributionKey = "AF";
    // 20 is a multiple of ten and is reported as an event, 21 is not, and "abc" is no number, so
    // it gives no event and no error.
    for (const char* lv : {"20", "21", "abc"}) {
        eng::NativeBridge::Current().ClearCalls();
        Attribution::Clear();
        SdkBridge::UserLvUp("1005", "Nick", lv, "1", "3", "S3", "");
        const bool tenth = std::string(lv) == "20";
        EXPECT_EQ(eng::NativeBridge::Current().CountCalls("FBLogLevelUp"), tenth ? 1u : 0u) << lv;
        EXPECT_EQ(Attribution::Count("af_level_achieved"), tenth ? 1u : 0u) << lv;
        ASSERT_NE(LastNative("UserLvUp"), nullptr);
        // The activity is told of each level-up, with the level text passed on unchanged, "abc"
        // included.
        EXPECT_EQ(LastNative("UserLvUp")->args,
                  (std::vector<std::string>{"1005", "Nick", lv, "1", "3", "S3", ""}));
    }
}

TEST_F(FacadeTest, RoleDataReportsInOrder) {
    Server();
    SdkBridge::Init(&game, true, 1, nullptr);
    ASSERT_TRUE(Settle());
    // Set by hand, since no login runs in this test.
    QvSDKData::Instance().mQvAccountId = "A1";
    QvSDKData::Instance().attributionKey = "AF";
    // Removes the requests of the initialisation, so that only those caused by the role data are
    // compared.
    server->ClearSdkRequests();
    SdkBridge::SetRoleData("1005", "Nick", "20", "3", "7", "S7", "x");
    ASSERT_TRUE(Settle());
    std::vector<std::string> endpoints;
    for (const auto& r : server->SdkRequests()) endpoints.push_back(r.endpoint);
    // Sorted because the requests may arrive in varying order; the comparison is about which
    // endpoints were called, each of them once.
    std::sort(endpoints.begin(), endpoints.end());
    EXPECT_EQ(endpoints, (std::vector<std::string>{"FBInfo.php", "FiveStarInfo.php", "RoleEnter.php"}));
    EXPECT_EQ(QvSDKData::Instance().serverName, "S7");
    EXPECT_EQ(Attribution::Count("af_login"), 1u);
    EXPECT_EQ(LastNative("SetRoleData")->args, (std::vector<std::string>{"1005", "Nick", "20", "3", "7", "S7", "x"}));
    ASSERT_FALSE(game.fiveStars.empty()); // the rating information reached the game
    ASSERT_FALSE(game.fbShares.empty());
}

TEST_F(FacadeTest, BugReportAddressEscapesItsValues) {
    QvSDKData::Instance().bugReportUrl = "http://bug/report";
    QvSDKData::Instance().mQvAccountId = "A 1";
    // The name holds characters that would break a query: & becomes %26, = becomes %3D, and ü
    // becomes its two UTF-8 bytes, %C3%BC. The space in the account id becomes %20.
    const std::string url = SdkBridge::BugReportAddress("1005", "3", "Nick&Co=ü");
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // The value of tKey is left out of it.
    EXPECT_EQ(url.rfind("http://bug/report?tAccountId=A%201&tUserId=1005&tServerId=3&tNickName=Nick%26Co%3D%C3%BC&tKey=", 0),
              0u)
        << url;
    SdkBridge::QvSDKBugReport("1005", "3", "Nick");
    EXPECT_EQ(LastNative("OpenURL")->args.at(0).rfind("http://bug/report?", 0), 0u);
}

TEST_F(FacadeTest, WebViewActionRunsOnceWhenClosed) {
    int closed = 0;
    SdkBridge::ShowWebView("http://x", 1, 2, 3, 4, [&] { ++closed; });
    EXPECT_EQ(LastNative("ShowWebView")->args, (std::vector<std::string>{"http://x", "1", "2", "3", "4"}));
    SdkBridge::Instance()->OnWebViewClosed("");
    // A second closing finds no action left to run, so the counter stays at 1.
    SdkBridge::Instance()->OnWebViewClosed("");
    EXPECT_EQ(closed, 1);
}

// Replaces the test's native side with the desktop one and runs initialisation, login and exit
// through it without any prepared answers.
TEST_F(FacadeTest, DesktopNativeAnswersAsTheActivityWould) {
    eng::DesktopNativeOptions o;
    o.metaData = {{"QvSdkChanel", "2"}, {"QvSdkKey", "desktopkey"}};
    o.userId = "pc-user";
    o.versionName = "3.0.1";
    auto side = std::make_unique<eng::DesktopNative>(o);
    // Taken before the object is moved into the native side, which owns it from then on. It is
    // used at the end to look at the schedule.
    eng::DesktopNative* native = side.get();
    eng::NativeSide::SetCurrent(std::move(side));
    EXPECT_EQ(SdkBridge::GetSDKChanel(), 2);
    EXPECT_EQ(SdkBridge::GetSDKKey(), "desktopkey"); // meta-data answers by name
    EXPECT_EQ(SdkBridge::GetVersionName(), "3.0.1");
    EXPECT_EQ(SdkBridge::GetVersionCode(), "19");
    EXPECT_EQ(SdkBridge::GetPackageName(), "com.varnok.qoro");
    Server();
    SdkBridge::Init(&game, true, 1, nullptr);
    // "Init" answered by name, then the base address and initialisation. A base-address request
    // that a loaded machine answers late is retried on a timer, so wait for the game's answer.
    ASSERT_TRUE(RunUntil([&] { return !game.inits.empty(); }));
    ASSERT_TRUE(Settle());
    // Still one after everything has settled, so a repeated base-address request does not
    // initialise the game twice.
    EXPECT_EQ(game.inits.size(), 1u);
    SdkBridge::Login();
    // The step brings the login answer by name; that answer causes the server request which Settle
    // then waits for.
    driver.Step();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(SdkBridge::IsLogin());
    EXPECT_EQ(QvSDKData::Instance().chanelUserId, "pc-user");
    ASSERT_EQ(game.logins.size(), 1u);
    // The desktop user id from the options is sent to the server as the channel's user.
    EXPECT_EQ(server->SdkRequests("Login.php").at(0).Field("tChannelId"), "pc-user");
    SdkBridge::Exit();
    driver.Step();
    EXPECT_EQ(game.exits, std::vector<std::string>{"exit"});
    // Every call is recorded; one the activity does not have fails.
    EXPECT_GT(eng::NativeBridge::Current().CountCalls("getMetaData"), 0u);
    // An unknown method is reported by the return value here, not by an exception.
    EXPECT_FALSE(eng::NativeInvoke(false, eng::DesktopNative::ActivityClass, "NoSuchMethod"));
    QvNotification::Instance();
    eng::NativeInvoke(true, eng::DesktopNative::NotificationClass, "addLocalNotification",
                      {"1", "t", "c", "2021/03/10 20:00:00", "4", "0"});
    EXPECT_EQ(native->Scheduled().size(), 1u);
}

} // namespace
} // namespace Devozaz::test
