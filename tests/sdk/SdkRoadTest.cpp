// The start-up road with the account SDK against the sandbox: the start screen waits for the SDK's
// initialisation (base address retried every 3 seconds), the update prompt holds or releases the
// start gate, and in the login scene an SDK account logs in through the SDK's own screens and
// reaches the game's login server, whose server list the login window shows.
#include "tests/update/StartUpFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/Credentials.h"
#include "engine/ui/InputField.h"
#include "src/login/GameUILogin.h"
#include "src/app/top/MainScenes.h"
#include "src/login/Login.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/sdk/QvAccountManager.h"
#include "src/sdk/QvHttpRequest.h"
#include "src/sdk/QvMutiLanguage.h"
#include "src/sdk/QvSDKData.h"
#include "src/sdk/SDKManager.h"
#include "src/sdk/SdkBridge.h"

namespace Devozaz::test {
namespace {

constexpr const char* kPanel = "UI Root/Camera/LogoPanel";

class SdkRoadTest : public StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        RegisterLoginRoad();
        RegisterMainRoad();
        std::filesystem::copy_file(std::filesystem::path(DEVOZAZ_SOURCE_DIR) / "assets" / "QvLanguage.txt",
                                   dir / "package" / "QvLanguage.txt");
        std::ofstream(dir / "package" / "sdkConfig.json")
            << nlohmann::json{{"sdkBaseUrl", box->Sdk().BaseServiceUrl()}}.dump();
        Source("Icon_l1", 100);
        Source("Map_Create", 100);
        Publish("1.9.0");
        Package(1900000);
    }
    // Frames until done, the SDK's exchanges moving too.
    bool Run(const std::function<bool()>& done) {
        return RunUntil([&] {
            eng::net::HttpPump::Poll(std::chrono::milliseconds(1));
            return done();
        });
    }
    nlohmann::json InitReply(const char* need, const char* force) {
        return {{"errCode", 0},
                {"appFlyer", {{"tAppFlyerKey", ""}, {"tAppFlyerId", ""}}},
                {"bugReportUrl", ""},
                {"tUpdateUrl", "http://store/app"},
                {"tIsForceUpdate", force},
                {"tIsNeedUpdate", need},
                {"tUpdateTitle", "Update"},
                {"tUpdateDesc", "A new version"}};
    }
};

TEST_F(SdkRoadTest, SdkStartThenAnSdkAccountReachesTheLoginServer) {
    sandbox::SdkServer& sdk = box->Sdk();
    sdk.SetReply({{"accounts", {{{"name", "alice"}, {"pwd", "pw"}, {"accountId", "1001"}}}},
                  {"GetSdkBaseUrl.php",
                   {{"sequence",
                     {{{"errCode", 1}, {"errMsg", "busy"}},
                      {{"errCode", 0}, {"url", sdk.BaseUrl() + sandbox::SdkServer::Folder}}}}}}});
    Boot();
    ASSERT_TRUE(Run([] { return GameData::gameState == GameState::Login; }));
    EXPECT_EQ(sdk.Count("GetSdkBaseUrl.php"), 2u); // refused once, asked again 3 seconds later
    EXPECT_EQ(sdk.Count("Init.php"), 1u);
    SDKManager* manager = SDKManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isInit);
    EXPECT_TRUE(Logo::isCheckUpdate); // no update offered

    // The login window started the SDK login: the SDK's own screens are up.
    QvAccountManager* screens = QvAccountManager::Existing();
    ASSERT_NE(screens, nullptr);
    ASSERT_TRUE(Run([screens] { return screens->root && screens->root->activeInHierarchy(); }));
    // A log-off from the platform while the account-login view is up leaves nothing.
    eng::LogCapture log;
    manager->LogOff("");
    EXPECT_TRUE(log.Contains("SDK LogOff True"));
    ASSERT_NE(NetWorkManager::existing(), nullptr);
    EXPECT_TRUE(NetWorkManager::existing()->DisConnectLog().empty());
    EXPECT_EQ(GameData::gameState, GameState::Login);
    screens->accountInput->SetValue("alice");
    screens->pwdInput->SetValue("pw");
    screens->OnLoginBtn();
    ASSERT_TRUE(Run([] {
        GameUILogin* login = GameUILogin::instance();
        return login && !login->serverList.empty();
    }));
    EXPECT_EQ(QvSDKData::Instance().mQvAccountId, "1001");
    bool posted = false;
    for (const auto& r : box->Login().Requests()) {
        if (r.path != sandbox::LoginServer::SdkPath) continue;
        posted = true;
        EXPECT_EQ(r.params.at("platType"), "1");
        EXPECT_EQ(r.params.at("platId"), "1001");
        EXPECT_EQ(r.params.at("subChannel"), "0");
    }
    EXPECT_TRUE(posted);
    EXPECT_FALSE(manager->saveInfo.empty());
    // The account is remembered for the next start, its password only in the credential store.
    EXPECT_EQ(QvPlayerPref::GetAccountInfo().find("\"pw\""), std::string::npos);
    EXPECT_EQ(eng::CredentialStore::Current().Load(QvPlayerPref::CREDENTIAL_SERVICE, "1001"), "pw");

    // Once the account is in and the server list shows, a log-off closes the connection silently
    // and goes back to the login state.
    manager->LogOff("");
    EXPECT_TRUE(log.Contains("SDK LogOff False"));
    ASSERT_FALSE(NetWorkManager::existing()->DisConnectLog().empty());
    EXPECT_EQ(NetWorkManager::existing()->DisConnectLog().back(), NetWorkManager::DisConnectSilent);
    EXPECT_EQ(GameData::gameNextState, GameState::Login);
}

TEST_F(SdkRoadTest, UpdatePromptHoldsTheStartGate) {
    struct Case {
        const char* what;
        const char* need;
        const char* force;
    };
    const Case cases[] = {{"optional", "1", "0"}, {"forced", "1", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box->Sdk().SetReply({{"Init.php", InitReply(c.need, c.force)}});
        Boot();
        const std::string needDown = std::string(kPanel) + "/NeedDown";
        ASSERT_TRUE(Run([&needDown] {
            eng::Ref<eng::GameObject> b = eng::GameObject::Find(needDown);
            return b && b->activeInHierarchy();
        }));
        Driver().Advance(5.0f);
        EXPECT_NE(GameData::gameState, GameState::Login);
        EXPECT_FALSE(Logo::isCheckUpdate);
        eng::Ref<eng::GameObject> close = eng::GameObject::Find(needDown + "/Close");
        const bool forced = std::string(c.force) == "1";
        EXPECT_EQ(close && close->activeInHierarchy(), !forced);
        if (!forced) {
            LogoPanel::instance()->QuitUpdate();
            ASSERT_TRUE(Run([] { return GameData::gameState == GameState::Login; }));
        }
    }
}

} // namespace
} // namespace Devozaz::test
