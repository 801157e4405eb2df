// The login window against the sandbox's login server: what it remembers and where, the
// register and bind forms, the visitor tip, one post at a time, and the server list.
#include "tests/login/LoginFixture.h"

#include <condition_variable>
#include <ctime>
#include <mutex>

#include <httplib.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/NativeBridge.h"
#include "engine/ui/InputField.h"
#include "src/login/GameUIServerList.h"
#include "src/net/NetData.h"
#include "src/sdk/SDKManagerAdapter.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/CaseName.h"

namespace Devozaz::test {
namespace {

// The tests search the log, the posted fields and the settings file for this exact text, so it has
// to be a string that turns up in none of them by chance.
constexpr const char* Secret = "Sekr1tPass";

// The account SDK's game side as the login window meets it, on the platform's SDK (channel 2).
class SdkAdapter : public SDKManagerAdapter {
public:
    // These tests only follow the login call through the adapter, so both callbacks are left
    // without effect.
    void OnInitCallBack(const std::string&) override {}
    void ShowUpdate(const std::string&, const std::string&, bool, bool, const std::string&) override {}
};

class LoginWindowTest : public LoginRoad {
protected:
    void TearDown() override {
        // The adapter has to go first: the base class then resets the world and the client, and
        // the adapter's hooks should not outlive the objects they serve.
        sdk.reset();
        LoginRoad::TearDown();
    }
    // The window reaches the SDK adapter, which asks the platform's SDK to log in.
    void UseSdk() {
        // The answer is set before the adapter exists, so that both its construction and
        // InstallHooks already find channel 2.
        eng::NativeBridge::Current().SetResult("", "getMetaData", "2");
        sdk = std::make_unique<SdkAdapter>();
        sdk->InstallHooks();
    }
    // The platform's SDK answers each login it was asked for with this account: the account id to
    // the login server, the reply to the login window.
    void UseSdkLogin(const std::string& account) {
        // The account is only noted here; nothing is posted until AnswerSdkLogins finds a login
        // call that has no answer yet.
        UseSdk();
        sdkAccount = account;
    }
    void AnswerSdkLogins() {
        // CountCalls gives the total of login calls so far and answered keeps its value between
        // calls, so only new ones are posted. With one login already answered and a second asked
        // for, asked is 2 and answered 1, which makes one post. LoginHttp takes one post at a
        // time, so await each reply before the next login is answered.
        for (size_t asked = eng::NativeBridge::Current().CountCalls("Login"); answered < asked; ++answered)
            LoginHttp::Post(NetData::basicUrl + std::string(NetData::PLATLOGIN), {{"tUserId", sdkAccount}},
                            eng::Handler(GameUILogin::instance(), &GameUILogin::LoginReceive));
    }
    std::unique_ptr<SdkAdapter> sdk;
    std::string sdkAccount;
    size_t answered = 0;
    // Paths here start below LoginPanel, unlike those of Shown and Click, which name the panel
    // themselves. The result is null when the object or its input field is missing; Fill uses it
    // unchecked, so its path must exist.
    eng::ui::InputField* Field(const std::string& path) {
        eng::Ref<eng::GameObject> o = driver.Find("UI Root/Camera/LoginPanel/" + path);
        return o ? o->GetComponent<eng::ui::InputField>() : nullptr;
    }
    void Fill(const std::string& path, const std::string& v) { Field(path)->SetValue(v); }
    // The paths come in the order the login server received them, so a comparison with a whole
    // list also proves that nothing else was posted.
    std::vector<std::string> Posted() const {
        std::vector<std::string> out;
        for (const auto& r : box->Login().Requests()) out.push_back(r.path);
        return out;
    }
    // Waits for the login post in flight, if there is one; after a form that was refused there is
    // none, and the wait simply succeeds. The extra frame lets the windows take in what the reply
    // changed before the test looks at them.
    bool AwaitReply() {
        bool ok = StepUntil([] { return !LoginHttp::Busy(); });
        driver.Step();
        return ok;
    }
    // Builds the settings key under which the window marks the tip as shown: the local day of the
    // month without padding, so "VisitorTip7" on the 7th. The month is not part of it.
    static std::string DayKey() {
        std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        return "VisitorTip" + std::to_string(local.tm_mday);
    }
};

TEST_F(LoginWindowTest, NoPasswordReachesThePlainSettingsOrTheLog) {
    const std::filesystem::path file = dir / "data" / "settings-file.db";
    // Settings go to a real file so that its bytes can be searched at the end. The fixture wrote
    // the table version to the settings used before, so it has to be written again or EnterServer
    // would not find the version of the packed tables.
    eng::Settings::OpenCurrent(file);
    eng::Settings::Current().SetString(XmlManager::TableVersionKey, TableVersion);
    // With logging off, the search of the log would pass without proving anything.
    Debuger::EnableLog = true;
    eng::LogCapture log;
    Serve(RoadScenario());
    // Stands for a password typed earlier; the successful login below files it under the account
    // that the server confirms.
    NetData::password = Secret;
    UseSdkLogin("acct-7");
    OpenLoginScene();
    // No button was clicked: with the adapter in place, opening the login scene asks the SDK for a
    // login by itself, and this answers it.
    AnswerSdkLogins();
    ASSERT_TRUE(AwaitReply());
    ASSERT_TRUE(Shown("LoginPanel/Enter"));
    // A registration posts a typed password too.
    ASSERT_TRUE(Click("LoginPanel/Enter/ButtonBack"));
    ASSERT_TRUE(Click("LoginPanel/LoginSDK/Login/ButtonRegister"));
    Fill("LoginSDK/Register/RUN", "player@example.com");
    Fill("LoginSDK/Register/RPW", Secret);
    Fill("LoginSDK/Register/RPWS", Secret);
    ASSERT_TRUE(Click("LoginPanel/LoginSDK/Register/Reg/ButtonReg"));
    // This is the reply to the registration itself. The SDK login that follows is asked for only
    // once that reply is handled, so AnswerSdkLogins would find nothing to answer if it ran
    // earlier.
    ASSERT_TRUE(AwaitReply());
    AnswerSdkLogins();
    ASSERT_TRUE(AwaitReply()); // the login that a successful registration starts
    EnterServer();
    // The searches come after the game server has received its login request, so they cover the
    // whole road and not just the login window.
    ASSERT_EQ(Count(10001), 1u);

    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(Secret), std::string::npos) << line.text;
    for (const auto& r : box->Login().Requests())
        for (const auto& [k, v] : r.params) EXPECT_EQ(v.find(Secret), std::string::npos) << k;
    eng::Settings::SetCurrent(eng::Settings::InMemory()); // closes the file
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing or empty file would pass the next check for the wrong reason.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find(Secret), std::string::npos) << "the settings file holds the password";
    // The password is kept after all, but in the credential store and under the account id.
    EXPECT_EQ(eng::CredentialStore::Current().Load(GameUILogin::CredentialService, "acct-7"), Secret);
}

TEST_F(LoginWindowTest, TheAccountNowLoggedInIsTheOneRemembered) {
    Serve(RoadScenario());
    // The old name differs from the account the server will confirm, which shows which of the two
    // the window uses as its key.
    NetData::username = "previous-account";
    NetData::password = Secret;
    UseSdkLogin("now-logged-in");
    OpenLoginScene();
    AnswerSdkLogins();
    ASSERT_TRUE(AwaitReply());
    EXPECT_EQ(eng::Settings::Current().GetString("username"), "now-logged-in");
    EXPECT_EQ(NetData::username, "now-logged-in");
    EXPECT_FALSE(eng::Settings::Current().HasKey("password"));
    EXPECT_EQ(eng::CredentialStore::Current().Load(GameUILogin::CredentialService, "now-logged-in"), Secret);
    // Filing the password under the name held before the reply would leave an entry here.
    EXPECT_FALSE(eng::CredentialStore::Current().Load(GameUILogin::CredentialService, "previous-account"));

    // The window opened again fills both fields from what it remembered.
    GameUILogin::instance()->ButtonOpen();
    EXPECT_EQ(Field("LoginSDK/Login/LUN")->value(), "now-logged-in");
    EXPECT_EQ(Field("LoginSDK/Login/LPW")->value(), Secret);
}

TEST_F(LoginWindowTest, AVisitorIsNeverRemembered) {
    Serve(RoadScenario());
    OpenLoginScene();
    VisitorLogin();
    // The session does carry a name, the device id set by the fixture, but neither lasting store
    // may receive it.
    EXPECT_FALSE(eng::Settings::Current().HasKey("username"));
    EXPECT_FALSE(eng::CredentialStore::Current().Load(GameUILogin::CredentialService, "device-under-test"));
    EXPECT_EQ(NetData::username, "device-under-test");
}

TEST_F(LoginWindowTest, TheVisitorTipShowsOncePerDayOfTheMonth) {
    Serve(RoadScenario());
    OpenLoginScene();
    ASSERT_TRUE(Click("LoginPanel/LoginSDK/Login/ButtonVisitor"));
    ASSERT_TRUE(Shown("MessageBox/0/ButtonNo"));
    // Checked before the box is answered: the day is marked when the tip appears, whichever button
    // follows.
    EXPECT_EQ(eng::Settings::Current().GetInt(DayKey()), 1);
    // Yes: the bind form instead of a visitor login.
    ASSERT_TRUE(Click("MessageBox/0/ButtonYes"));
    EXPECT_TRUE(Shown("LoginPanel/LoginSDK/Register/Bind"));
    EXPECT_FALSE(Shown("LoginPanel/LoginSDK/Register/Reg"));
    // A few frames give an unwanted visitor post the chance to go out before the server's list is
    // found empty.
    driver.Step(5);
    EXPECT_TRUE(box->Login().Requests().empty());
    ASSERT_TRUE(Click("LoginPanel/LoginSDK/Register/ButtonClose"));
    ASSERT_TRUE(Click("LoginPanel/LoginSDK/Login/ButtonVisitor"));
    EXPECT_FALSE(Shown("MessageBox/0/ButtonNo")) << "shown once today";
    ASSERT_TRUE(AwaitReply());
    EXPECT_EQ(Posted(), std::vector<std::string>{"/login"});
    // fieldOrder holds the order in which the fields were sent, which a lookup by name in params
    // would not reveal.
    EXPECT_EQ(box->Login().Requests()[0].fieldOrder,
              (std::vector<std::string>{"usr", "pwd", "visitor", "device", "versionName", "check"}));
}

struct RegisterCase {
    // Also used as the name of the test case, so it must be unique and made of letters and digits.
    const char* label;
    std::string user, pwd, repeat;
    bool bind;
    int32_t tip;      // 0: posted
    // Null for the refused forms; the test returns before reading it when tip is not 0.
    const char* path; // where it is posted
};

class RegisterFormTest : public LoginWindowTest, public ::testing::WithParamInterface<RegisterCase> {};

// One body serves both forms: bind picks the button that opens the form, the button that sends it
// and the extra field expected. A refused form must show its tip and leave the server without a
// request; an accepted one must post the right fields and carry the name over to the login form.
TEST_P(RegisterFormTest, ChecksItsFieldsBeforePosting) {
    const RegisterCase& c = GetParam();
    Serve(RoadScenario());
    OpenLoginScene();
    ASSERT_TRUE(Click(c.bind ? "LoginPanel/LoginSDK/Login/ButtonBind" : "LoginPanel/LoginSDK/Login/ButtonRegister"));
    Fill("LoginSDK/Register/RUN", c.user);
    Fill("LoginSDK/Register/RPW", c.pwd);
    Fill("LoginSDK/Register/RPWS", c.repeat);
    ASSERT_TRUE(Click(c.bind ? "LoginPanel/LoginSDK/Register/Bind/ButtonBind" : "LoginPanel/LoginSDK/Register/Reg/ButtonReg"));
    ASSERT_TRUE(AwaitReply());
    if (c.tip != 0) {
        EXPECT_TRUE(Tipped(c.tip));
        EXPECT_TRUE(box->Login().Requests().empty());
        return;
    }
    // Kept as a copy that can be changed, because looking up params with brackets may insert a
    // missing key.
    std::vector<sandbox::HttpRequestRecord> posts = box->Login().Requests();
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts[0].path, c.path);
    EXPECT_EQ(posts[0].params["usr"], c.user);
    EXPECT_EQ(posts[0].params.contains("uniqueId"), c.bind);
    const std::vector<std::string> order =
        c.bind ? std::vector<std::string>{"usr", "pwd", "uniqueId"} : std::vector<std::string>{"usr", "pwd"};
    EXPECT_EQ(posts[0].fieldOrder, order);
    EXPECT_TRUE(Tipped(-41127));
    EXPECT_EQ(Field("LoginSDK/Login/LUN")->value(), c.user) << "the new account fills the login form";
    EXPECT_TRUE(Shown("LoginPanel/LoginSDK/Login"));
}

// 22 letters and the 11 characters of "@example.de" make 33. The Posted case has one letter less,
// 32 in all, and is accepted, so the two pin the limit from both sides.
const std::string Mail32 = "abcdefghijklmnopqrstuv@example.de"; // 33 characters
// The passwords sit on the limits too: 6 and 12 characters pass, 5 and 13 are refused. The tips
// tell the reasons apart: -41131 for a repeat that differs, -41132 for a wrong length and -41133
// for characters or a form that are not allowed.
INSTANTIATE_TEST_SUITE_P(
    Forms, RegisterFormTest,
    ::testing::Values(
        RegisterCase{"Posted", "abcdefghijklmnopqrstu@example.de", "abcdef123456", "abcdef123456", false, 0,
                     "/registerStroe"},
        RegisterCase{"Bound", "player@example.com", "abc123", "abc123", true, 0, "/bindUser"},
        RegisterCase{"RepeatDiffers", "player@example.com", "abc123", "abc124", false, -41131, nullptr},
        RegisterCase{"NameTooLong", Mail32, "abc123", "abc123", false, -41132, nullptr},
        RegisterCase{"PasswordTooLong", "player@example.com", "abcdef1234567", "abcdef1234567", false, -41132, nullptr},
        RegisterCase{"PasswordTooShort", "player@example.com", "abc12", "abc12", false, -41132, nullptr},
        RegisterCase{"NameWithABlank", "play er@example.com", "abc123", "abc123", false, -41133, nullptr},
        RegisterCase{"NameIsNoMail", "playerexample", "abc123", "abc123", false, -41133, nullptr},
        RegisterCase{"PasswordWithASign", "player@example.com", "abc12!", "abc12!", false, -41133, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LoginWindowTest, RegisterRepliesTipAndOnlySuccessChangesTheForm) {
    // Success comes last on purpose: a refused registration leaves the form open for the next
    // round, while reply id 0 closes it.
    for (auto [id, tip] : std::vector<std::pair<int, int32_t>>{{1, -41128}, {2, -41129}, {0, -41127}}) {
        json scenario = RoadScenario();
        scenario["login"] = json{{"register", json{{"id", id}}}};
        // Each round needs a server with another reply. Serve also moves the base address to the
        // new one, so the client and its open login scene can stay as they are.
        if (box) box->Stop();
        Serve(scenario);
        if (GameData::gameState != GameState::Login) OpenLoginScene();
        if (!Shown("LoginPanel/LoginSDK/Register")) {
            ASSERT_TRUE(Click("LoginPanel/LoginSDK/Login/ButtonRegister"));
        }
        Fill("LoginSDK/Register/RUN", "player@example.com");
        Fill("LoginSDK/Register/RPW", "abc123");
        Fill("LoginSDK/Register/RPWS", "abc123");
        // Tips pile up over the rounds; without this a tip from an earlier round could satisfy the
        // check.
        ClearTips();
        ASSERT_TRUE(Click("LoginPanel/LoginSDK/Register/Reg/ButtonReg"));
        ASSERT_TRUE(AwaitReply());
        EXPECT_TRUE(Tipped(tip)) << "reply id " << id;
        EXPECT_EQ(Shown("LoginPanel/LoginSDK/Register"), id != 0) << "reply id " << id;
    }
}

// One login-server post at a time: a second is refused, and the reply goes to the first.
TEST_F(LoginWindowTest, TwoPostsNeverAnswerEachOthersHandlers) {
    httplib::Server slow;
    slow.set_keep_alive_max_count(1); // no connection lingers after the reply
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    slow.Post("/login", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(m);
        // Holds the reply back so that the first post is surely still in flight when the second is
        // tried. The time limit keeps a failed test from blocking the server forever, and the
        // condition covers a release that came before the wait began.
        cv.wait_for(lock, 5s, [&] { return release; });
        res.set_content("{\"id\":1}", "application/json");
    });
    std::thread thread;
    const int port = testsupport::StartLoopbackHttp(slow, thread);
    ASSERT_GT(port, 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    // Two separate records show which handler got a reply, and an empty argument list is noted as
    // an empty string instead of being lost.
    struct Seen : eng::Component {
        std::vector<std::string> a, b;
        void A(const eng::Objs& o) { a.push_back(o.empty() ? "" : std::any_cast<std::string>(o[0])); }
        void B(const eng::Objs& o) { b.push_back(o.empty() ? "" : std::any_cast<std::string>(o[0])); }
    };
    Seen* seen = eng::GameObject::Create("Seen")->AddComponent<Seen>();
    ASSERT_TRUE(LoginHttp::Post(base + "/login", {{"usr", "a"}}, eng::Handler(seen, &Seen::A)));
    EXPECT_TRUE(LoginHttp::Busy());
    EXPECT_FALSE(LoginHttp::Post(base + "/login", {{"usr", "b"}}, eng::Handler(seen, &Seen::B)));
    {
        // Changed under the lock, so the server thread cannot check the flag and then sleep
        // through the notification.
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    ASSERT_TRUE(StepUntil([&] { return !seen->a.empty(); }));
    // Further frames in which a reply sent to the wrong handler would still arrive.
    driver.Step(5);
    EXPECT_EQ(seen->a, std::vector<std::string>{"{\"id\":1}"});
    EXPECT_TRUE(seen->b.empty());
    // A reply of a post that is not the road's reaches no login handler.
    net->SendHttp(base + "/login", std::map<std::string, std::string>{{"usr", "c"}});
    driver.Step(20);
    // The condition never holds, so this just runs frames for 300 ms of real time, enough for the
    // loopback reply to come in; the result is ignored on purpose.
    StepUntil([] { return false; }, 300ms);
    EXPECT_EQ(seen->a.size(), 1u);
    EXPECT_TRUE(seen->b.empty());
    // Stopping the server ends its listening loop; without that the join would not return.
    slow.stop();
    thread.join();
}

// Releasing F5 shows and hides the developer row, which every opening of the window hides again;
// the background's layers lean with the device, the nearer the more.
TEST_F(LoginWindowTest, F5TogglesTheDeveloperRowAndTheBackgroundLeansWithTheDevice) {
    Serve(RoadScenario());
    OpenLoginScene();
    ASSERT_TRUE(Shown("LoginPanel"));
    // The row reacts to the release of the key, so a few frames have to pass before its state is
    // read. The lambda returns whether the row is visible afterwards.
    auto f5 = [this] {
        eng::Input::PressKey(eng::KeyCode::F5);
        driver.Step(3);
        return Shown("LoginPanel/Fun");
    };
    EXPECT_FALSE(Shown("LoginPanel/Fun"));
    EXPECT_TRUE(f5());
    EXPECT_FALSE(f5());
    // The third toggle leaves the row visible, so that ButtonOpen has something to hide.
    EXPECT_TRUE(f5());
    GameUILogin::instance()->ButtonOpen();
    EXPECT_FALSE(Shown("LoginPanel/Fun"));

    GameUILogin* w = GameUILogin::instance();
    ASSERT_TRUE(w->effect1 && w->effect2 && w->effect3) << "the window carries its background";
    // Each layer moves by its own share of the tilt: 0.1, 0.25 and 0.4. For effect2 that is 1 *
    // 0.25 = 0.25 across and -2 * 0.25 = -0.5 down. The third value is not zero, to show that
    // depth is left alone.
    eng::Input::SetAcceleration({1.0f, -2.0f, 0.5f});
    driver.Step();
    const std::pair<eng::GameObject*, eng::Vec3> layers[] = {
        {w->effect1.Get(), {0.1f, -0.2f, 0}}, {w->effect2.Get(), {0.25f, -0.5f, 0}}, {w->effect3.Get(), {0.4f, -0.8f, 0}}};
    for (const auto& [layer, at] : layers) {
        SCOPED_TRACE(layer->name());
        EXPECT_FLOAT_EQ(layer->transform().localPosition().x, at.x);
        EXPECT_FLOAT_EQ(layer->transform().localPosition().y, at.y);
        EXPECT_FLOAT_EQ(layer->transform().localPosition().z, 0.0f);
    }
    eng::Input::SetAcceleration({});
}

// ---- the server list

json Servers(int n, int closedFrom = -1) {
    json list = json::array();
    // Ids count up from 1, so the highest id is the newest server: Servers(3) ends with S3.
    for (int i = 1; i <= n; ++i)
        list.push_back(json{{"id", i}, {"name", "S" + std::to_string(i)}, {"state", closedFrom > 0 && i >= closedFrom ? 1 : 0}});
    return list;
}

struct ListCase {
    int servers;
    int pages;
    std::vector<std::string> labels; // the page cells' labels, in column order
    // Counts the servers on the page shown at opening, which is the newest and may be partly
    // filled.
    int shownOnFirstPage;
};

class ServerListTest : public LoginWindowTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ServerListTest, PagesOfTenNewestFirst) {
    const ListCase& c = GetParam();
    json scenario = RoadScenario();
    scenario["login"] = json{{"servers", Servers(c.servers)}};
    Serve(scenario);
    OpenLoginScene();
    VisitorLogin();
    GameUILogin::instance()->ButtonChooseServer();
    GameUIServerList* list = GameUIServerList::instance();
    ASSERT_TRUE(list->IsShow());
    int shownCells = 0;
    std::vector<std::string> labels;
    // The list may hold empty or hidden cells, so only the active ones count as pages.
    for (const auto& cell : list->list)
        if (cell && cell->activeSelf()) {
            ++shownCells;
            labels.push_back(driver.LabelText("UI Root/Camera/ServerListPanel/Pages/" + cell->name() + "/Label"));
        }
    EXPECT_EQ(shownCells, c.pages);
    EXPECT_EQ(labels, c.labels);
    int shownServers = 0;
    for (const auto& s : list->rightList) shownServers += s && s->gameObject()->activeSelf();
    EXPECT_EQ(shownServers, c.shownOnFirstPage);
    // The left part appears only when there is a server to list.
    EXPECT_EQ(Shown("ServerListPanel/Left"), c.servers > 0);
    EXPECT_FALSE(Shown("ServerListPanel/Right")) << "no server used last";
    // Closing drops the page cells.
    list->ButtonClose();
    EXPECT_TRUE(list->list.empty());
}

// Pages cover fixed tens of ids, so 11 servers give 11 to 20, with a single server, and then 1 to
// 10. A label joins two filled-in texts with a dash: the fixture's "-40652|{0}" becomes
// "-40652|11" and "-40652|20", hence "-40652|11--40652|20".
INSTANTIATE_TEST_SUITE_P(Lists, ServerListTest,
                         ::testing::Values(ListCase{0, 0, {}, 0}, ListCase{10, 1, {"-40652|1--40652|10"}, 10},
                                           ListCase{11, 2, {"-40652|11--40652|20", "-40652|1--40652|10"}, 1}),
                         [](const auto& info) { return ::testsupport::CaseName("Servers", info.param.servers); });

TEST_F(LoginWindowTest, TheServerUsedLastIsPreselectedWhileItIsListed) {
    json scenario = RoadScenario();
    scenario["login"] = json{{"servers", Servers(3)}};
    Serve(scenario);
    // Set before the login, since the window picks its server when the choice view comes up.
    eng::Settings::Current().SetString("lastServer", "2");
    OpenLoginScene();
    VisitorLogin();
    EXPECT_EQ(driver.LabelText("UI Root/Camera/LoginPanel/Enter/Server/Name"), "S2");
    GameUILogin::instance()->ButtonChooseServer();
    EXPECT_EQ(driver.LabelText("UI Root/Camera/ServerListPanel/Right/Name"), "S2");
    // Picking a server in the list makes it the chosen one.
    ASSERT_TRUE(Click("ServerListPanel/Servers/0"));
    EXPECT_FALSE(Shown("ServerListPanel"));
    // Newest first holds for the pages, not within one: cell 0 of this page is the lowest id, S1.
    EXPECT_EQ(driver.LabelText("UI Root/Camera/LoginPanel/Enter/Server/Name"), "S1");

    // With ids 1 to 3 listed, 99 matches none, so Refresh falls back to the highest id, even
    // though S1 was picked just before.
    eng::Settings::Current().SetString("lastServer", "99");
    GameUILogin::instance()->Refresh();
    EXPECT_EQ(driver.LabelText("UI Root/Camera/LoginPanel/Enter/Server/Name"), "S3") << "not listed: the newest";
}

TEST_F(LoginWindowTest, AReplyHandlerRegisteredDirectlyAnswersOneReply) {
    // The SDK adapter puts the login window's handler on -10004 itself before its post.
    GameUILogin* w = GameUILogin::instance();
    // No server takes part: DoEvent hands both replies straight to what is registered. The first
    // one uses the handler up, so the second must leave the user name unchanged.
    net->AddEvent(NetWorkManager::EVENT_HTTPRECEIVE, eng::Handler(w, &GameUILogin::LoginReceive), false);
    net->DoEvent(NetWorkManager::EVENT_HTTPRECEIVE, {std::any(std::string(R"({"id":0,"userID":"first"})"))});
    net->DoEvent(NetWorkManager::EVENT_HTTPRECEIVE, {std::any(std::string(R"({"id":0,"userID":"second"})"))});
    EXPECT_EQ(NetData::username, "first") << "a later reply is some other request's";
}

TEST_F(LoginWindowTest, PressingLoginTwiceWithinASecondStartsOneSdkLogin) {
    UseSdk();
    // Drops login calls made during set-up, so the counts below start at zero.
    eng::NativeBridge::Current().ClearCalls();
    auto logins = [] { return eng::NativeBridge::Current().CountCalls("Login"); };
    GameUILogin* w = GameUILogin::instance();
    // Clears the time of the last press, so the first one cannot fall under the limit.
    w->saveTime = 0;
    w->Login();
    w->Login();
    EXPECT_EQ(logins(), 1u);
    // No frame is stepped in this test, so the third press still lies within the second; it gets
    // through only because going back clears the limit.
    w->ButtonBack();
    w->Login();
    EXPECT_EQ(logins(), 2u) << "back lifts the limit at once";
}

} // namespace
} // namespace Devozaz::test
