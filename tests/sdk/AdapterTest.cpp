// The game's side of the SDK: the SDK account posted to the login server, the role reports,
// purchases, extra data, notifications from the table, the exit box and the main screen's state.
#include "tests/sdk/SdkFixture.h"

#include <httplib.h>

#include <functional>
#include <mutex>
#include <thread>

#include "engine/res/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "src/app/Debuger.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/NotBuilt.h"
#include "src/app/UIManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/login/GameUILogin.h"
#include "src/login/LoginData.h"
#include "src/login/LoginHttp.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "tests/support/MainScreen.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/sdk/SDKManagerAdapter.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/LoopbackWait.h"

namespace Devozaz::test {
namespace {

// The game's SDK manager as far as these tests need: the adapter on a component of its own.
class TestManager : public eng::Component, public SDKManagerAdapter {
public:
    int inits = 0;
    void OnInitCallBack(const std::string&) override { ++inits; }
    void ShowUpdate(const std::string&, const std::string&, bool, bool, const std::string&) override {}

protected:
    // As the game's manager does each frame.
    void Update() override { PostQueuedLogin(); }
};

// Every test starts with a game root, an adapter on its own object, a player and a chosen server.
// The player's own server is 9 and the chosen server is 3, so an expected value shows which of the
// two a report was built from: the pay test wants 9 in tServerId but 3 at the front of the
// callback text.
class AdapterTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        eng::Ref<eng::GameObject> root = eng::GameObject::Create("GameControl");
        // The component stays on its object but the routines it has started are stopped, so
        // stepping the driver does not run them beside the test.
        root->AddComponent<GameControl>()->StopAllRoutines();
        manager = eng::GameObject::Create("SDK")->AddComponent<TestManager>();
        manager->InstallHooks();
        player = std::make_shared<PlayerData>();
        player->id = 1005;
        player->name = "Nick";
        player->level = 20;
        player->vip = 3;
        player->serverID = 9;
        // The level-up report on channel 2 is expected to carry this amount, as ",500," in its
        // last argument.
        player->resNum[static_cast<ResType>(2)] = 500;
        NetData::playerData = player;
        auto server = std::make_shared<ServerData>();
        server->id = 3;
        server->name = "S3";
        // The chosen server and the player data are statics that outlive a test. Setting them here
        // each time means that RoleReports can drop the server without the next test starting with
        // none.
        GameUILogin::saveServer = server;
    }
    // Login-server replies that reached the SDK login's handler: without a login window it logs each.
    size_t SdkReplies() const { return log.Count("login server reply (no login window)"); }
    // As a member it is made before SetUp runs and lives as long as the test. SdkReplies and the
    // box host check count its lines, so the counts belong to one test.
    eng::LogCapture log;
    // A plain pointer: the component belongs to the game object named "SDK", not to the fixture.
    TestManager* manager = nullptr;
    std::shared_ptr<PlayerData> player;
};

// Two unusable results must post nothing; then one good result makes one post. The form is
// captured on the server side and compared field by field, and the reply is followed back to the
// handler.
TEST_F(AdapterTest, SdkAccountIsPostedToTheLoginServer) {
    httplib::Server login;
    // Filled on the server's thread under the lock. The checks below read it without the lock,
    // which works only because the thread has been joined by then.
    std::vector<std::pair<std::string, std::string>> fields;
    std::mutex m;
    login.Post("/LoginByTypeWithLanguage", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(m);
        fields = sandbox::SdkServer::DecodeForm(req.body);
        res.set_content(R"({"id":0,"data":[]})", "application/json");
    });
    login.set_keep_alive_max_count(1); // so that stop() does not wait for an idle connection
    std::thread thread;
    const int port = testsupport::StartLoopbackHttp(login, thread);
    ASSERT_GT(port, 0);
    NetData::basicUrl = "http://127.0.0.1:" + std::to_string(port);
    // Expected again as the fifth form field, subChannel.
    QvSDKData::Instance().subChannelId = "0";

    // A result with an error code and a text that is not JSON both have to end before the post.
    // The absent receive event shows it, since posting is what registers that event.
    manager->OnLoginCallBack(R"({"errCode":1,"errMsg":"refused"})");
    manager->OnLoginCallBack("not json");
    EXPECT_FALSE(NetWorkManager::instance()->HasEvent(NetWorkManager::EVENT_HTTPRECEIVE));

    const std::string reply = R"({"errCode":"0","tAccountId":"20001","tIsBind":"1"})";
    manager->OnLoginCallBack(reply);
    // The event is there as soon as the post is out, before any reply has come.
    EXPECT_TRUE(NetWorkManager::instance()->HasEvent(NetWorkManager::EVENT_HTTPRECEIVE));
    // Waiting for the handler's log line, not just for the request, means the reply has travelled
    // the whole way back before the server is stopped.
    testsupport::StepUntilLoopback(driver, [this] { return SdkReplies() > 0; }, std::chrono::seconds(10));
    login.stop();
    // Joining ends the server thread's use of the captured fields, so everything below may read
    // them freely.
    thread.join();
    EXPECT_EQ(SdkReplies(), 1u);
    std::vector<std::string> names;
    for (const auto& [k, v] : fields) names.push_back(k);
    // The order of the fields is checked along with their names, and the indexes below depend on
    // it: 0 is platType, 1 platId, 2 deviceId, 4 subChannel and 5 language.
    EXPECT_EQ(names, (std::vector<std::string>{"platType", "platId", "deviceId", "versionName", "subChannel", "language"}));
    EXPECT_EQ(fields[0].second, "1");
    // The SDK result's tAccountId goes out as platId.
    EXPECT_EQ(fields[1].second, "20001");
    EXPECT_EQ(fields[2].second, "device-1");
    EXPECT_EQ(fields[4].second, "0");
    EXPECT_EQ(fields[5].second, std::to_string(static_cast<int32_t>(Config::Instance().language())));
    // What is kept is the SDK's answer as it came, not a rebuilt form of it. The queue test uses
    // the same field to see which result was posted last.
    EXPECT_EQ(manager->saveInfo, reply);
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::Event, "sdkloginsuccess"), 1u);
}

// The handler below is a plain function with no object to write to, so its replies collect in this
// static list. It keeps its content between tests, so a test has to clear it before posting.
std::vector<eng::Objs>& VisitorReplies() {
    static std::vector<eng::Objs> r;
    return r;
}
void VisitorReceive(const eng::Objs& objs) { VisitorReplies().push_back(objs); }

// The login server answers every post on one client event: the SDK account's post waits its turn
// behind another login-road post, so neither handler takes the other's reply, and no SDK result
// is lost: each goes out in the order it came once the road is free.
TEST_F(AdapterTest, TheSdkAccountWaitsWhileAnotherLoginPostIsOut) {
    // The two routes answer with different bodies, id 1 for the visitor and id 0 for the SDK
    // account, so a reply that reached the wrong handler can be recognised.
    httplib::Server login;
    std::mutex m;
    // Account ids in the order the posts reached the server. The server's thread appends to it, so
    // it is read through the locked copy that posted() returns.
    std::vector<std::string> sdkAccounts;
    login.Post("/login", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"id":1})", "application/json");
    });
    login.Post("/LoginByTypeWithLanguage", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(m);
        for (const auto& [key, value] : sandbox::SdkServer::DecodeForm(req.body))
            if (key == "platId") sdkAccounts.push_back(value);
        res.set_content(R"({"id":0,"data":[]})", "application/json");
    });
    login.set_keep_alive_max_count(1);
    std::thread thread;
    const int port = testsupport::StartLoopbackHttp(login, thread);
    ASSERT_GT(port, 0);
    NetData::basicUrl = "http://127.0.0.1:" + std::to_string(port);
    VisitorReplies().clear();
    // Drives frames until the condition holds or ten seconds pass. The frames matter: the
    // manager's Update sends a waiting result from there.
    auto stepUntil = [this](const std::function<bool()>& done) {
        return testsupport::StepUntilLoopback(driver, done, std::chrono::seconds(10));
    };
    // Returns a copy made under the lock, so the caller can compare it without holding the lock.
    auto posted = [&] {
        std::lock_guard lock(m);
        return sdkAccounts;
    };
    const std::string first = R"({"errCode":"0","tAccountId":"20001"})";
    const std::string second = R"({"errCode":"0","tAccountId":"20002"})";

    // This post has to come first, because it makes the login road busy. Both SDK results that
    // follow then find it taken and have to queue.
    ASSERT_TRUE(LoginHttp::Post(NetData::basicUrl + "/login", {{"usr", "visitor"}}, eng::Handler(&VisitorReceive)));
    manager->OnLoginCallBack(first);
    manager->OnLoginCallBack(second);
    EXPECT_TRUE(manager->saveInfo.empty()) << "nothing is posted beside the post that is out";
    // Both results wait, the second one not replacing the first.
    EXPECT_EQ(manager->queuedLogins.size(), 2u);
    EXPECT_TRUE(stepUntil([] { return !VisitorReplies().empty(); }));
    // Exactly one reply, and the next check shows that it is the visitor's own.
    ASSERT_EQ(VisitorReplies().size(), 1u);
    // The first object handed to the handler is the reply's body as a string.
    EXPECT_EQ(std::any_cast<std::string>(VisitorReplies()[0][0]), R"({"id":1})");

    // Once the road is free the waiting results go out in turn and each reply comes back to them.
    EXPECT_TRUE(stepUntil([this] { return SdkReplies() == 2 && !LoginHttp::Busy(); }));
    login.stop();
    thread.join();
    EXPECT_EQ(SdkReplies(), 2u) << "the visitor's reply reached the SDK login's handler";
    // Counted again after the SDK replies, to show that the visitor's handler did not receive them
    // too.
    EXPECT_EQ(VisitorReplies().size(), 1u);
    EXPECT_EQ(posted(), (std::vector<std::string>{"20001", "20002"}));
    // Each post overwrites the saved result, so after 20001 and then 20002 the second one remains.
    EXPECT_EQ(manager->saveInfo, second);
    EXPECT_TRUE(manager->queuedLogins.empty());
}

// Runs SendPlayer once per state and compares the role calls that reached the activity, their
// order, their last argument and whether the rating button was hidden.
TEST_F(AdapterTest, RoleReports) {
    struct Case {
        int32_t state;
        const char* channel;
        std::vector<std::string> calls; // the activity's role calls in order
        // Expected last argument of each role call in the row.
        const char* extraData;
        // 1 if the button must be hidden after the report, 0 if it must stay visible. States 0 and
        // 1, the ones that send SetRoleData, hide it.
        int fiveStarHides;
    };
    // The two rows for state 2 differ only in the channel. On channel 2 the level-up carries the
    // player's amount of 500, on the empty channel it carries nothing. State 3 makes no role call
    // at all.
    const Case cases[] = {
        {0, "", {"CreateRole", "SetRoleData"}, "", 1},
        {1, "", {"SetRoleData"}, "", 1},
        {2, "", {"UserLvUp"}, "", 0},
        {2, "2", {"UserLvUp"}, ",500,", 0},
        {3, "", {}, "", 0},
    };
    // The screen has to exist before the first report, since the effect on its rating button is
    // part of what each row checks.
    GameUIMain* screen = ::testsupport::MakeMainScreen(driver);
    ASSERT_NE(screen, nullptr);
    eng::GameObject* rating = screen->msgGrid2->gameObject()->FindChild("haoping1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Shown again for every row. Otherwise the button hidden by state 1 would still be hidden
        // in the state 2 row, which expects it visible.
        rating->SetActive(true);
        eng::NativeBridge::Current().ClearCalls();
        // The channel is read from the activity's meta-data, so changing this answer switches the
        // channel between rows.
        eng::NativeBridge::Current().SetResult("", "getMetaData", c.channel);
        ResetNotBuilt();
        eng::LogCapture caseLog;
        ASSERT_NE(SDKManagerAdapter::Current(), nullptr);
        SDKManagerAdapter::Current()->SendPlayer(c.state); // as entering the world reports it
        std::vector<std::string> calls;
        // Other native calls, such as getMetaData, are recorded in the same list, so just the
        // three role methods are picked out.
        for (const auto& call : eng::NativeBridge::Current().Calls())
            if (call.method == "CreateRole" || call.method == "SetRoleData" || call.method == "UserLvUp") {
                calls.push_back(call.method);
                EXPECT_EQ(call.args.back(), c.extraData);
                EXPECT_EQ(call.args.at(0), "1005");
                EXPECT_EQ(call.args.at(1), "Nick");
            }
        EXPECT_EQ(calls, c.calls);
        // The main screen hides its rating button before the role report.
        EXPECT_EQ(!rating->activeSelf(), c.fiveStarHides == 1);
    }
    eng::NativeBridge::Current().SetResult("", "getMetaData", "");
    manager->SendPlayer(1);
    const eng::NativeCall* set = LastNative("SetRoleData");
    ASSERT_NE(set, nullptr);
    // In order: player id, name, level, vip, server id, server name and extra data. The server is
    // the chosen one, 3 and "S3", not the player's server 9.
    EXPECT_EQ(set->args, (std::vector<std::string>{"1005", "Nick", "20", "3", "3", "S3", ""}));
    // Without a chosen server nothing is reported.
    GameUILogin::saveServer.reset();
    // The SetRoleData call checked above is still recorded and would spoil the count of zero.
    eng::NativeBridge::Current().ClearCalls();
    manager->SendPlayer(1);
    EXPECT_EQ(eng::NativeBridge::Current().CountCalls("SetRoleData"), 0u);
}

// A native role call that fails is logged and the report goes on with its other calls: entering
// the world never stops at the platform's SDK.
TEST_F(AdapterTest, AFailingNativeRoleCallIsLoggedAndTheReportGoesOn) {
    eng::NativeBridge& bridge = eng::NativeBridge::Current();
    struct Case {
        int32_t state;
        const char* failing;
        // Set only in the first row: state 0 makes two calls, and SetRoleData must still go out
        // after CreateRole has failed. In the other rows the failing call is the last one.
        const char* next; // the call that still follows, if any
    };
    const Case cases[] = {{0, "CreateRole", "SetRoleData"}, {0, "SetRoleData", nullptr}, {1, "SetRoleData", nullptr},
                          {2, "UserLvUp", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + c.failing);
        bridge.ClearCalls();
        // The failure stays in place until it is cleared at the end of the loop body, so that each
        // row runs with one failing method only.
        bridge.SetFailure("", c.failing);
        eng::LogCapture caseLog;
        // The adapter swallows the failure. The facade itself does not: its own test expects a
        // failing native Login to throw NativeCallError to the caller.
        EXPECT_NO_THROW(manager->SendPlayer(c.state));
        // A failing call is recorded too. One record means it was tried and not repeated.
        EXPECT_EQ(bridge.CountCalls(c.failing), 1u);
        if (c.next) {
            EXPECT_EQ(bridge.CountCalls(c.next), 1u);
        }
        // The log line names the method, for example "sdk CreateRole failed", and appears once per
        // failure.
        EXPECT_EQ(caseLog.Count(std::string("sdk ") + c.failing + " failed"), 1u);
        bridge.ClearResult("", c.failing);
    }
}

// Follows one purchase from the shop row through the order request to the native payment, then
// tries two ids that cannot be bought.
TEST_F(AdapterTest, PayPrepareSendsTheCallbackText) {
    Server();
    SdkBridge::Init(manager, true, 1, manager);
    ASSERT_TRUE(Settle());
    // The shop table turns the id the game passes into the product id of the order. Row 12 has a
    // usable one; row 13 has a text where a number is needed.
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::vipShopTemplate,
                                     R"(<root><vipShopTemplate id="12" ProductID="1203"/><vipShopTemplate id="13" ProductID="x"/></root>)")
                    .ok());
    manager->PayPrepare(12, 6.5f, "Gems", 500);
    ASSERT_TRUE(Settle());
    auto orders = server->SdkRequests("PayReq.php");
    ASSERT_EQ(orders.size(), 1u);
    // The shop id 12 was looked up in the table and became the product id 1203.
    EXPECT_EQ(orders[0].Field("tStageId"), "1203");
    // Chosen server 3, player 1005 and shop id 12, joined by the letter t.
    EXPECT_EQ(orders[0].Field("tExtra1"), "3t1005t12");
    EXPECT_EQ(orders[0].Field("tServerId"), "9"); // the player's own server
    EXPECT_EQ(orders[0].Field("tLv"), "20");
    // The balance is the last argument of PayPrepare, sent as a string inside the JSON text.
    EXPECT_EQ(LastNative("SetExtraData")->args, std::vector<std::string>{R"({"type":2,"balance":"500"})"});
    // The native payment gets the same callback text as the order request, in its fifth argument.
    EXPECT_EQ(LastNative("Pay")->args.at(4), "3t1005t12");
    const eng::AnalyticsRecord* open = eng::Analytics::Last(eng::AnalyticsRecord::Kind::CustomEvent, "paySDKOpen");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->Param("rechargeid"), "12");
    // The float is written in its short form, "6.5", without trailing zeros.
    EXPECT_EQ(open->Param("price"), "6.5");
    EXPECT_EQ(open->Param("itemName"), "Gems");

    // Id 13 has a product id that is not a number and id 14 has no row. Neither may place an
    // order, so the count stays at the one made for id 12.
    for (int32_t bad : {13, 14}) manager->PayPrepare(bad, 1, "x", 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server->Count("PayReq.php"), 1u);

    manager->PaySuccessLog(12, 6.5f, "USD");
    EXPECT_EQ(eng::Analytics::Last(eng::AnalyticsRecord::Kind::CustomEvent, "paysuccess")->Param("rechargeid"), "12");
    EXPECT_EQ(Attribution::Count("af_purchase"), 1u);
    manager->ChangeNickName("New \"Nick\"");
    // The name goes through JSON escaping: its quotes arrive with backslashes and the text stays
    // one valid object.
    EXPECT_EQ(LastNative("SetExtraData")->args, std::vector<std::string>{R"({"type":1,"nickName":"New \"Nick\""})"});
}

// Checks how the push times in the table become dates, and what a row that cannot be read does to
// the rows after it.
TEST_F(AdapterTest, NotificationsFromTheTableReplaceTheSchedule) {
    // A Wednesday, at 21:00. Row 1 is due daily at 20:00, which has passed, so it falls on 11
    // March; the 2018 date in its pushTime plays no part. Row 2 is due on weekday 1, and the next
    // Monday is 15 March.
    eng::WallClock::Set(At(2021, 3, 10, 21, 0, 0));
    // The notification rows hold only the ids -1 and -2 for their texts, so the language table has
    // to be loaded for them to resolve.
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::language,
                                     R"(<root><language id="-1" name="Title"/><language id="-2" name="Body"/></root>)")
                    .ok());
    ASSERT_TRUE(XmlManager::ParseXml(
                    XmlType::notificationTemplate,
                    R"(<root>
      <notificationTemplate id="1" type="4" dayOrWeek="0" pushTime="2018/1/1 20:00:00" title_i18n="-1" content_i18n="-2"/>
      <notificationTemplate id="2" type="6" dayOrWeek="1" pushTime="08:00:00" title_i18n="-1" content_i18n="-2"/>
      <notificationTemplate id="3" type="x" dayOrWeek="0" pushTime="08:00:00" title_i18n="-1" content_i18n="-2"/>
      <notificationTemplate id="4" type="4" dayOrWeek="0" pushTime="09:00:00" title_i18n="-1" content_i18n="-2"/>
    </root>)")
                    .ok());
    manager->SetNotification(); // as the login window asks once the tables are in
    // The old schedule has to be removed before anything is added, so the removal is expected
    // first. It has no arguments, which is why the arguments are read only when there are some;
    // otherwise the id and the time are noted.
    std::vector<std::string> calls;
    for (const auto& c : eng::NativeBridge::Current().Calls())
        if (c.className == "com.varnok.Sdk.Notification.LocalNotification")
            calls.push_back(c.method + (c.args.empty() ? "" : " " + c.args[0] + " " + c.args[3]));
    // The bad row stops the scheduling; the rows before it stay.
    EXPECT_EQ(calls, (std::vector<std::string>{"removeLocalNotifications",
                                               "addLocalNotification 1 2021/03/11 20:00:00",
                                               "addLocalNotification 2 2021/03/15 08:00:00"}));
    // The id -1 has been replaced by its text from the language table before the native call.
    EXPECT_EQ(LastNative("addLocalNotification")->args.at(1), "Title");
}

// Without the box host the exit road asks nothing and quits nothing, however often the back key
// is pressed.
TEST_F(AdapterTest, ExitWithoutABoxHostShowsNoBoxAndQuitsNothing) {
    Server();
    SdkBridge::Init(manager, true, 1, manager);
    ASSERT_TRUE(Settle());
    ResetNotBuilt();
    // The second press shows that the first left no open-box state behind, which would send it
    // down the closing path.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        manager->Exit(); // as the back key asks
        EXPECT_FALSE(manager->escBox);
        EXPECT_EQ(SdkPlatform::quitRequests, 0);
    }
    // One line for each press.
    EXPECT_EQ(log.Count("no box host for"), 2u);
}

// With the box host the back key asks; a second back key answers no, a third asks again, and yes
// leaves the world silently and quits.
TEST_F(AdapterTest, TheExitQuestionIsAnsweredThroughTheBoxHost) {
    // The box takes its title and text from the language table, so they are set before it opens.
    SetLanguageTexts({{SDKManagerAdapter::ExitTitle, "Quit?"}, {SDKManagerAdapter::ExitText, "Leave the game?"}});
    GameUIMessageBox::RegisterTemplate();
    // The host must be alive before Exit is asked for; without it Exit only logs, as the test
    // above shows.
    eng::Ref<eng::GameObject> host = eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
    ASSERT_NE(GameUIMessageBox::instance(), nullptr);
    Server();
    SdkBridge::Init(manager, true, 1, manager);
    ASSERT_TRUE(Settle());
    // The counter is static, so it is set to zero before the presses that are counted.
    SdkPlatform::quitRequests = 0;
    const std::string box = "MessageBox/0";
    manager->Exit();
    ASSERT_TRUE(manager->escBox);
    EXPECT_TRUE(driver.IsActiveInHierarchy(box));
    EXPECT_EQ(driver.LabelText(box + "/Title"), "Quit?");
    EXPECT_EQ(driver.LabelText(box + "/Text"), "Leave the game?");
    // With the box open the same call means no: it closes the box and asks for no quit.
    manager->Exit();
    EXPECT_FALSE(manager->escBox);
    EXPECT_FALSE(host->activeSelf()) << "the host closes with its last box";
    // Opening it again shows that the closed host can be brought back.
    manager->Exit();
    ASSERT_TRUE(driver.IsActiveInHierarchy(box));
    EXPECT_EQ(SdkPlatform::quitRequests, 0);
    // Only this click may raise the quit counter, which was still 0 after three presses of the
    // back key.
    ASSERT_TRUE(driver.Click(box + "/ButtonYes"));
    EXPECT_EQ(SdkPlatform::quitRequests, 1);
    EXPECT_FALSE(manager->escBox);
    EXPECT_FALSE(driver.IsActiveInHierarchy(box)) << "the second exit during the answer only closed the answered box";
    ASSERT_NE(NetWorkManager::existing(), nullptr);
    ASSERT_FALSE(NetWorkManager::existing()->DisConnectLog().empty());
    // The newest entry of the disconnect log is the silent kind.
    EXPECT_EQ(NetWorkManager::existing()->DisConnectLog().back(), NetWorkManager::DisConnectSilent);
}

TEST_F(AdapterTest, FacebookAndRatingStateForTheMainScreen) {
    GameUIMain* screen = ::testsupport::MakeMainScreen(driver);
    ASSERT_NE(screen, nullptr);
    eng::GameObject* rating = screen->msgGrid2->gameObject()->FindChild("haoping1");
    manager->OnFBShareInfoChangedCallBack(R"({"isNeedShow":1,"tipsNum":2})");
    EXPECT_TRUE(manager->isNeedShowFb);
    EXPECT_EQ(manager->fbTipsCount, 2);
    // The answer lacks tipsNum. Its isNeedShow of 0 could be read, so the flag still being true
    // below shows that nothing is taken over until the whole answer has been read.
    EXPECT_THROW(manager->OnFBShareInfoChangedCallBack(R"({"isNeedShow":0})"), std::exception);
    EXPECT_TRUE(manager->isNeedShowFb); // the last state stays
    // The main screen follows: its Facebook button and badge are shown.
    EXPECT_TRUE(screen->fbBtn->activeSelf());
    EXPECT_TRUE(screen->fbTips->activeSelf());
    // The rating button is hidden on a new main screen and appears only with an answer that asks
    // for it.
    EXPECT_FALSE(rating->activeSelf());
    manager->OnFiveStarInfoChangedCallBack(R"({"errCode":"0","isNeedShow":"1","status":0})");
    EXPECT_TRUE(rating->activeSelf());
    // Here status is missing, and the readable isNeedShow of "0" must not hide the button.
    EXPECT_THROW(manager->OnFiveStarInfoChangedCallBack(R"({"errCode":"0","isNeedShow":"0"})"), std::exception);
    EXPECT_TRUE(rating->activeSelf()) << "a broken answer changes nothing";
}

TEST_F(AdapterTest, LogoutGoesBackThroughTheSettingsRoad) {
    Server();
    SdkBridge::Init(manager, true, 1, manager);
    // Called without waiting for the initialisation to finish, since logging out must not depend
    // on it.
    manager->LogOut();
    ASSERT_NE(NetWorkManager::existing(), nullptr);
    ASSERT_FALSE(NetWorkManager::existing()->DisConnectLog().empty());
    EXPECT_EQ(NetWorkManager::existing()->DisConnectLog().back(), NetWorkManager::DisConnectSilent);
    EXPECT_EQ(GameData::gameNextState, GameState::Login);
}

TEST_F(AdapterTest, ClickMaskFollowsTheSdkScreens) {
    // The mask is built from its template and must start hidden. From here on the SDK screens
    // switch it on and off.
    SDKMaskManager::RegisterTemplate();
    eng::Ref<eng::GameObject> maskObject = eng::Templates::Instantiate(SDKMaskManager::TemplateName);
    ASSERT_NE(SDKMaskManager::instance(), nullptr);
    EXPECT_FALSE(maskObject->activeSelf());
    Server();
    SdkBridge::Init(manager, true, 1, manager);
    ASSERT_TRUE(Settle());
    SdkBridge::Login();
    EXPECT_TRUE(maskObject->activeSelf());
    // Away from the account screens a touch lands on the mask.
    EXPECT_EQ(eng::ui::EventSystem::Raycast({4, 4}), maskObject.Get());
    SdkBridge::Exit(); // the back key closes the topmost SDK layer, the last one takes the mask along
    EXPECT_FALSE(maskObject->activeSelf());
}

} // namespace
} // namespace Devozaz::test

namespace Devozaz::test {
namespace {

// Sends recognisable values through initialisation, the login roads and the password change, then
// searches the log and the stored account history for them.
TEST_F(AdapterTest, NoSecretInALogLineOrAPlainSetting) {
    const std::string secrets[] = {"AFSECRETKEY", "S3cretPass!", "N3wPass!", "NATIVE-SESSION-XYZ", "FBTOKEN-ABC",
                                   "ACCESS-TOKEN-123", DEVOZAZ_SDK_KEY};
    // Without this the debug lines would not be written and the search would have less to look
    // through. The switch is static, so it is turned off again after the last step.
    Debuger::EnableLog = true;
    // Hides the fixture's log and records from here on, so the search covers the lines written
    // during these steps.
    eng::LogCapture log;
    nlohmann::json init = {{"errCode", 0},
                           {"appFlyer", {{"tAppFlyerKey", "AFSECRETKEY"}, {"tAppFlyerId", "af"}}},
                           {"bugReportUrl", ""},
                           {"tUpdateUrl", ""},
                           {"tIsForceUpdate", "0"},
                           {"tIsNeedUpdate", "0"},
                           {"tUpdateTitle", ""},
                           {"tUpdateDesc", ""}};
    Server({{"Init.php", init}, {"accounts", {{{"name", "alice"}, {"pwd", "S3cretPass!"}, {"accountId", "1001"}}}}});
    eng::NativeBridge::Current().SetResult("", "getMetaData", "fb-app");
    // The Facebook login is answered by name with a token, which the following step of the driver
    // delivers.
    eng::NativeBridge::Current().AnswerAfter(
        "", "FBLogin", {"SdkBridge", "FBLoginSuccessCallBack", R"({"id":"99","token":"FBTOKEN-ABC"})"});
    SdkBridge::Init(manager, true, 1, manager);
    ASSERT_TRUE(Settle());
    // Shows that the key really arrived; a search for a value that was never received would prove
    // nothing.
    EXPECT_EQ(QvSDKData::Instance().attributionKey, "AFSECRETKEY");
    // Account login, password change, Facebook login.
    QvAccountManager* screens = QvAccountManager::Instance();
    SdkBridge::Login();
    screens->accountInput->SetValue("alice");
    screens->pwdInput->SetValue("S3cretPass!");
    screens->OnLoginBtn();
    ASSERT_TRUE(Settle());
    // The first login has succeeded, so the screens are opened again to reach the password change.
    SdkBridge::Login();
    screens->OnChangePwdBtn();
    screens->newPwdInput->SetValue("N3wPass!");
    screens->OnEnsureChangePwdBtn();
    ASSERT_TRUE(Settle());
    screens->OnFbLoginBtn();
    // The step delivers the native answer first; only then is there a request for Settle to wait
    // for.
    driver.Step();
    ASSERT_TRUE(Settle());
    // A publisher's login with a session, and a token login.
    SdkBridge::Instance()->OnLoginCallBack(R"({"loginstate":2,"userId":"p1","session":"NATIVE-SESSION-XYZ"})");
    // The login state is not a number, so this answer takes the error road, where the received
    // text must not be logged either.
    SdkBridge::Instance()->OnLoginCallBack(R"({"loginstate":"bad","session":"NATIVE-SESSION-XYZ"})");
    ASSERT_TRUE(Settle());
    manager->LoginSuccess("ACCESS-TOKEN-123");
    driver.Step(3);
    Debuger::EnableLog = false;

    // Guards against an empty or nearly empty log, in which the search would pass without meaning.
    ASSERT_GT(log.Lines().size(), 20u);
    for (const auto& line : log.Lines())
        for (const std::string& s : secrets) EXPECT_EQ(line.text.find(s), std::string::npos) << line.text;
    const std::string history = QvPlayerPref::GetAccountInfo();
    // The history really holds the account, so the search below is not made in an empty text.
    EXPECT_NE(history.find("alice"), std::string::npos);
    for (const std::string& s : secrets) EXPECT_EQ(history.find(s), std::string::npos) << s;
    // The password is kept in the credential store under the account id 1001, and it is the
    // changed one.
    EXPECT_EQ(eng::CredentialStore::Current().Load(QvPlayerPref::CREDENTIAL_SERVICE, "1001"), "N3wPass!");
}

} // namespace
} // namespace Devozaz::test
