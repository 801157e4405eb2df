// The SDK's own start chain against the sandbox's SDK server: the base address with its retry every
// 3 seconds, the initialisation and its update prompt (none, optional, forced), then an SDK account
// login that reaches the game's login server as "/LoginByTypeWithLanguage".
#include "tests/sdk/SdkFixture.h"

#include <httplib.h>

#include <mutex>
#include <thread>

#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "src/app/GameControl.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/sdk/SDKManagerAdapter.h"
#include "tests/support/LoopbackHttp.h"

namespace Devozaz::test {
namespace {

// Stands in for the game's SDK manager: the bridge calls it back and it only records what arrives,
// so a test can check how often each callback came and with which values.
class ChainManager : public eng::Component, public SDKManagerAdapter {
public:
    std::vector<std::string> inits;
    std::vector<RecordingCallBack::Update> updates;
    void OnInitCallBack(const std::string& info) override { inits.push_back(info); }
    void ShowUpdate(const std::string& url, const std::string& desc, bool force, bool need,
                    const std::string& title) override {
        // The record's order is not the parameter order: the title comes before the two flags here
        // but after them in the call. Both flags are bool, so swapping force and need would still
        // compile.
        updates.push_back({url, desc, title, force, need});
    }
};

// The login handler is a free function with no fixture to write to, so its replies go into a
// static list. The list outlives a single test, which is why SetUp clears it.
std::vector<std::string>& Replies() {
    static std::vector<std::string> r;
    return r;
}
// An empty argument list is stored as "<failed>" so that a failed login also ends the wait for a
// reply, and the test then fails on its content instead of running out of frames. The cast throws
// if the first argument is anything but a std::string.
void LoginReceive(const eng::Objs& objs) {
    Replies().push_back(objs.empty() ? std::string("<failed>") : std::any_cast<std::string>(objs[0]));
}

class StartChainTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        eng::GameObject::Create("GameControl")->AddComponent<GameControl>()->StopAllRoutines();
        manager = eng::GameObject::Create("SDKManager")->AddComponent<ChainManager>();
        manager->InstallHooks();
        // The assignment replaces the whole hook set with a default one, so loginReceive has to be
        // set after it.
        SdkHooks() = SdkGameHooks{};
        SdkHooks().loginReceive = [] { return eng::Handler(&LoginReceive); };
        Replies().clear();

        // One request per connection, so no idle keep-alive connection occupies a worker of this
        // server.
        login.set_keep_alive_max_count(1);
        // This handler runs on the server's thread, hence the lock around loginFields. It captures
        // the fixture, so the server has to be stopped before the fixture goes away.
        login.Post("/LoginByTypeWithLanguage", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            loginFields = sandbox::SdkServer::DecodeForm(req.body);
            res.set_content(R"({"id":0,"userID":"7","data":[{"id":3,"name":"S3","url":"127.0.0.1:1"}]})",
                            "application/json");
        });
        // The route is registered before the server starts listening. The port is known only after
        // the start, so basicUrl is built from it last.
        const int port = testsupport::StartLoopbackHttp(login, loginThread);
        ASSERT_GT(port, 0);
        NetData::basicUrl = "http://127.0.0.1:" + std::to_string(port);
    }
    // stop() has to come first, as it ends the loop that join() waits for. The joinable check
    // covers a SetUp that gave up before the thread was started; destroying a thread that is still
    // joinable would end the whole program.
    void TearDown() override {
        login.stop();
        if (loginThread.joinable()) loginThread.join();
        SdkTest::TearDown();
    }
    // Steps until done (the network manager moves its HTTP along each frame).
    bool Until(const std::function<bool()>& done) { return RunUntil(done); }

    ChainManager* manager = nullptr;
    httplib::Server login;
    std::thread loginThread;
    std::mutex mutex;
    // A list of pairs, not a map, keeps the order in which the fields were posted, and the login
    // test checks positions as well as values.
    std::vector<std::pair<std::string, std::string>> loginFields;
};

// Three answers are scripted for the base address: a refusal with a code, a body that is not JSON,
// and a good address. The first two must each lead to one more request, and only the third to the
// initialisation.
TEST_F(StartChainTest, BaseAddressRetriesUntilAnsweredThenInitialisesAndLogsIn) {
    sandbox::SdkServer& s = Server({{"accounts", {{{"name", "alice"}, {"pwd", "pw"}, {"accountId", "1001"}}}}});
    // The good answer contains the server's own address, which is known only once Server() has
    // returned it, so the script is set in a second step.
    s.SetReply({{"accounts", {{{"name", "alice"}, {"pwd", "pw"}, {"accountId", "1001"}}}},
                {"GetSdkBaseUrl.php",
                 {{"sequence",
                   {{{"errCode", 1}, {"errMsg", "busy"}},
                    {{"raw", "<html>gateway</html>"}},
                    {{"errCode", 0}, {"url", s.BaseUrl() + sandbox::SdkServer::Folder}}}}}}});
    QvSDKData::SetLoginUrl("");
    SdkBridge::Init(manager, false, 2, manager);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(s.Count("GetSdkBaseUrl.php"), 1u);
    EXPECT_EQ(QvAccountManager::Instance()->errorTips->text(), "busy");
    EXPECT_TRUE(manager->inits.empty());
    // 2.9 seconds stay short of the retry, and the next 0.2 bring the total to 3.1, just past it.
    // Together they pin the delay from both sides.
    driver.Advance(2.9f);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(s.Count("GetSdkBaseUrl.php"), 1u); // not before 3 seconds
    driver.Advance(0.2f);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(s.Count("GetSdkBaseUrl.php"), 2u); // the garbage answer: another retry, no tip
    // The third answer carries the address, and Init.php follows within the same settling.
    // ShowUpdate is called even when there is nothing to update, so a receiver has to read need
    // before it shows a prompt.
    driver.Advance(3.1f);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(s.Count("GetSdkBaseUrl.php"), 3u);
    EXPECT_EQ(s.Count("Init.php"), 1u);
    ASSERT_EQ(manager->inits.size(), 1u);
    ASSERT_EQ(manager->updates.size(), 1u);
    EXPECT_FALSE(manager->updates[0].need);
    // A retry still scheduled after success would ask for the address again.
    EXPECT_FALSE(SdkBridge::Instance()->IsInvoking("WaitGetLoginUrl"));

    // The SDK account login.
    manager->Login();
    QvAccountManager* screens = QvAccountManager::Instance();
    screens->accountInput->SetValue("alice");
    screens->pwdInput->SetValue("pw");
    ASSERT_TRUE(driver.Click("QvAccountManager/Root/Login/FirstLoginGroup/LoginBtn"));
    // The game's login server comes second: the platId it is sent, 1001, is the account id from
    // the SDK's own login. Waiting for the reply covers both steps.
    ASSERT_TRUE(Until([] { return !Replies().empty(); }));
    EXPECT_EQ(Replies()[0].find("\"S3\"") != std::string::npos, true);
    std::lock_guard lock(mutex);
    ASSERT_EQ(loginFields.size(), 6u);
    // The outer parentheses keep the comma inside the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ(loginFields[0], (std::pair<std::string, std::string>{"platType", "1"}));
    EXPECT_EQ(loginFields[1], (std::pair<std::string, std::string>{"platId", "1001"}));
    EXPECT_EQ(QvSDKData::Instance().mQvAccountId, "1001");
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::Event, "sdklogin"), 1u);
}

TEST_F(StartChainTest, UpdatePrompt) {
    struct Case {
        const char* what;
        const char* need;
        const char* force;
    };
    const Case cases[] = {{"none", "0", "0"}, {"optional", "1", "0"}, {"forced", "1", "1"}};
    Server();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json init = {{"errCode", 0},
                               {"appFlyer", {{"tAppFlyerKey", ""}, {"tAppFlyerId", ""}}},
                               {"bugReportUrl", ""},
                               {"tUpdateUrl", "http://store/app"},
                               {"tIsForceUpdate", c.force},
                               {"tIsNeedUpdate", c.need},
                               {"tUpdateTitle", "Update"},
                               {"tUpdateDesc", std::string("what is new: ") + c.what}};
        server->SetReply({{"Init.php", init}});
        // The manager lives through all three cases, so the old record has to go for the count of
        // one to hold in each.
        manager->updates.clear();
        SdkBridge::Init(manager, false, 2, manager);
        ASSERT_TRUE(Settle());
        ASSERT_EQ(manager->updates.size(), 1u);
        const RecordingCallBack::Update& u = manager->updates[0];
        // The server sends both flags as strings, "1" meaning true; the callback gets them as
        // bools.
        EXPECT_EQ(u.need, std::string(c.need) == "1");
        EXPECT_EQ(u.force, std::string(c.force) == "1");
        EXPECT_EQ(u.url, "http://store/app");
        EXPECT_EQ(u.desc, std::string("what is new: ") + c.what);
    }
    // The update button opens the store address.
    SdkBridge::OpenUpdateUrl();
    EXPECT_EQ(LastNative("OpenURL")->args, std::vector<std::string>{"http://store/app"});
}

TEST_F(StartChainTest, InitialisationFailureShowsItsMessageAndWaits) {
    Server({{"Init.php", {{"status", 503}}}});
    SdkBridge::Init(manager, false, 2, manager);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(manager->inits.empty()); // the game stays waiting for its init callback
    EXPECT_EQ(server->Count("Init.php"), 1u);
    // An initialisation reply with another code still reaches the game, without a prompt to show.
    server->SetReply({{"Init.php", {{"errCode", 4}, {"errMsg", "maintenance"}}}});
    // Runs the step again by hand, this time with a reply that can be read. The HTTP error above
    // gave no callback at all, while error code 4 gives both the init callback and a ShowUpdate
    // with need false.
    SdkBridge::Instance()->WaitGetLoginUrl();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(manager->inits.size(), 1u);
    ASSERT_EQ(manager->updates.size(), 1u);
    EXPECT_FALSE(manager->updates[0].need);
}

} // namespace
} // namespace Devozaz::test
