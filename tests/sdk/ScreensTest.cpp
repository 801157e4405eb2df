// The SDK's own account screens: the login state from the history, the password lock, the login,
// registration, guest, bind and password-change roads against the SDK server, the history list and
// the back key.
#include "tests/sdk/SdkFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"

namespace Devozaz::test {
namespace {

// Walks the account screens as a user would, by typing into fields, clicking widgets by path or
// calling the button handlers, then checks the visible layers, the requests the server received
// and the answers to the game. Start seeds the server, initialises the SDK and fetches the
// screens, so it has to come first in each test. Remember writes the local history, which decides
// what the login screen shows when it opens. Replies arrive while Settle runs frames, so results
// of a request are checked after it.
class ScreensTest : public SdkTest {
protected:
    void Start(nlohmann::json section = nlohmann::json::object()) {
        Server(std::move(section));
        SdkBridge::Init(&game, true, 2, &mask);
        ASSERT_TRUE(Settle());
        screens = QvAccountManager::Instance();
    }
    // A name other than "account" or "pwd" selects the new-password field.
    void Type(const char* field, const std::string& text) {
        eng::ui::InputField* f = field == std::string("account") ? screens->accountInput.Get()
                                 : field == std::string("pwd")   ? screens->pwdInput.Get()
                                                                 : screens->newPwdInput.Get();
        f->SetValue(text);
    }
    // Looks at the whole parent chain, so a group that is switched on inside a closed screen does
    // not count as shown; neither does an empty reference.
    bool Shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeInHierarchy(); }
    template <class T>
    bool Shown(const eng::Ref<T>& c) {
        return c && c->gameObject()->activeInHierarchy();
    }
    std::string Tip() { return screens->tipsCanvas->activeSelf() ? screens->errorTips->text() : ""; }
    // Puts an account into the history without a login; the one written last is the newest, which
    // the login screen follows.
    static void Remember(const std::string& id, const std::string& name, const std::string& pwd, bool bound,
                         bool facebook = false) {
        QvSDKData::Instance().WriteHistory(std::make_shared<AccountInfo>(id, name, pwd, bound, facebook));
    }

    RecordingCallBack game;
    RecordingMask mask;
    QvAccountManager* screens = nullptr;
};

TEST_F(ScreensTest, LoginStateFollowsTheNewestAccount) {
    Start();
    SdkBridge::Login();
    EXPECT_TRUE(Shown(screens->login));
    EXPECT_TRUE(Shown(screens->firstLoginGroup));
    EXPECT_FALSE(Shown(screens->normalGroup));
    EXPECT_EQ(screens->accountInput->value(), "");
    EXPECT_TRUE(screens->pwdInput->enabled());
    EXPECT_TRUE(mask.up);
    // The history toggle switches itself off when there is no history.
    ASSERT_TRUE(driver.Click("QvAccountManager/Root/ShowAccountListToggle"));
    EXPECT_FALSE(screens->showAccountListToggle->value());
    EXPECT_FALSE(Shown(screens->historyAccountList));

    struct Case {
        const char* what;
        bool bound, facebook;
        const char* field; // the password field
        bool editable;
        const char* label;
    };
    // The remembered password is shown and editable just for a bound account without Facebook. The
    // other two get the filler text and a locked field.
    const Case cases[] = {
        {"bound", true, false, "pw1", true, "Register"},
        {"Facebook", true, true, QvAccountManager::PwdFiller, false, "Register"},
        {"guest", false, false, QvAccountManager::PwdFiller, false, "Bind account"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The Facebook row also carries the name GUEST1 yet expects "Register", so the label must
        // follow the bound flag and not the name.
        Remember("1", c.bound && !c.facebook ? "alice" : "GUEST1", "pw1", c.bound, c.facebook);
        // Enters the login state again, which fills the fields from the history just changed.
        screens->GotoLoginBtn();
        EXPECT_TRUE(Shown(screens->normalGroup));
        EXPECT_EQ(screens->pwdInput->value(), c.field);
        EXPECT_EQ(screens->pwdInput->enabled(), c.editable);
        EXPECT_EQ(Shown(screens->pwdLock), !c.editable);
        EXPECT_EQ(Shown(screens->changePwdBtn), c.editable);
        EXPECT_EQ(driver.LabelText("QvAccountManager/Root/Login/NormalGroup/GotoRegisterBtn1/Label"), c.label);
    }
    // A guest newest: the register button leads to the bind state.
    ASSERT_TRUE(driver.Click("QvAccountManager/Root/Login/NormalGroup/GotoRegisterBtn1"));
    EXPECT_EQ(screens->state(), QvAccountManager::UIState::Bind);
}

TEST_F(ScreensTest, EmptyFieldsSendNothing) {
    Start();
    SdkBridge::Login();
    Type("account", "alice");
    ASSERT_TRUE(driver.Click("QvAccountManager/Root/Login/FirstLoginGroup/LoginBtn"));
    EXPECT_EQ(Tip(), "Account name and password must not be empty");
    // Frames run before the count, so a request sent in spite of the tip would have reached the
    // server.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server->Count("Login.php"), 0u);
}

TEST_F(ScreensTest, RegisterThenLoginWritesTheHistoryAndReachesTheGame) {
    Start();
    SdkBridge::Login();
    ASSERT_TRUE(driver.Click("QvAccountManager/Root/Login/FirstLoginGroup/GotoRegisterBtn"));
    EXPECT_EQ(screens->state(), QvAccountManager::UIState::Register);
    Type("account", "alice");
    Type("pwd", "secret");
    ASSERT_TRUE(driver.Click("QvAccountManager/Root/Register/RegisterBtn"));
    ASSERT_TRUE(Settle());
    // Registration uses the same address as login and differs by its type, 2.
    EXPECT_EQ(server->SdkRequests("Login.php").at(0).Field("tLoginType"), "2");
    EXPECT_FALSE(Shown(screens->root));
    ASSERT_EQ(game.logins.size(), 1u);
    // The server assigns the id, so the test takes it from the reply the game received.
    const std::string accountId = SdkJson::Text(SdkJson::Parse(game.logins[0]), "tAccountId");
    EXPECT_EQ(QvSDKData::Instance().mQvAccountId, accountId);
    EXPECT_EQ(QvSDKData::Instance().chanelUserId, "alice");
    ASSERT_EQ(QvSDKData::Instance().mRecentAccountInfoList.size(), 1u);
    EXPECT_EQ(QvSDKData::Instance().mRecentAccountInfoList[0]->accountName, "alice");
    EXPECT_FALSE(mask.up);

    // A wrong password is refused with the server's text; the screens stay.
    SdkBridge::Login();
    // The name is not typed again: it was filled in from the account remembered a moment ago.
    Type("pwd", "wrong");
    ASSERT_TRUE(driver.Click("QvAccountManager/Root/Login/NormalGroup/LoginBtn1"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Tip(), "wrong password");
    EXPECT_TRUE(Shown(screens->root));
    // Still the one from the registration; a refusal stays on the screens and is not passed to the
    // game.
    EXPECT_EQ(game.logins.size(), 1u);
}

TEST_F(ScreensTest, PasswordChangeUpdatesTheRememberedPassword) {
    Start({{"accounts", {{{"name", "alice"}, {"pwd", "old-pw"}, {"accountId", "1001"}}}}});
    SdkBridge::Login();
    Type("account", "alice");
    Type("pwd", "old-pw");
    screens->OnLoginBtn();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(game.logins.size(), 1u);

    SdkBridge::Login();
    // The prefilled password matters beyond display: nothing retypes it, and it goes out as
    // tSrcPwd below.
    EXPECT_EQ(screens->pwdInput->value(), "old-pw");
    ASSERT_TRUE(driver.Click("QvAccountManager/Root/Login/NormalGroup/ChangePwdBtn"));
    EXPECT_EQ(screens->state(), QvAccountManager::UIState::ChangePwd);
    Type("new", "new-pw");
    ASSERT_TRUE(driver.Click("QvAccountManager/Root/ChangePwd/EnsureChangePwdBtn"));
    ASSERT_TRUE(Settle());
    sandbox::SdkRequestRecord change = server->SdkRequests("ChangePwd.php").at(0);
    EXPECT_EQ(change.Field("tSrcPwd"), "old-pw");
    EXPECT_EQ(change.Field("tNowPwd"), "new-pw");
    EXPECT_EQ(Tip(), "Password changed");
    EXPECT_EQ(screens->state(), QvAccountManager::UIState::Login);
    EXPECT_EQ(screens->pwdInput->value(), "new-pw");
    // The password is kept in the credential store under the account id, not under the name.
    EXPECT_EQ(eng::CredentialStore::Current().Load(QvPlayerPref::CREDENTIAL_SERVICE, "1001"), "new-pw");
    // And after a restart.
    QvSDKData::Reset();
    // The reset empties the memory, so the new password can come just from what was saved.
    QvSDKData::Instance().LoadSavedData();
    EXPECT_EQ(QvSDKData::Instance().mRecentAccountInfoList.at(0)->pwd, "new-pw");
}

TEST_F(ScreensTest, GuestAccountsLockThePasswordAndLogInAsGuest) {
    Start();
    Remember("55", "GUEST55", "", false);
    SdkBridge::Login();
    // A name that begins with GUEST and is not remembered locks the field.
    Type("account", "GUEST999");
    // The handler gets the text directly, so the lock is checked without a login; the ordinary
    // name that follows must unlock the field again.
    screens->OnInputAccount("GUEST999");
    EXPECT_FALSE(screens->pwdInput->enabled());
    EXPECT_EQ(screens->pwdInput->value(), QvAccountManager::PwdFiller);
    screens->OnInputAccount("bob");
    EXPECT_TRUE(screens->pwdInput->enabled());
    // A remembered guest turns the login button into the guest login.
    Type("account", "GUEST55");
    // The typed password plays no part for a remembered guest: the request goes to QuickLogin.php.
    Type("pwd", "whatever");
    ASSERT_TRUE(driver.Click("QvAccountManager/Root/Login/NormalGroup/LoginBtn1"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server->Count("QuickLogin.php"), 1u);
    EXPECT_EQ(server->Count("Login.php"), 0u);
    EXPECT_EQ(game.logins.size(), 1u); // a guest written today: no reminder
}

TEST_F(ScreensTest, GuestBindReminderHoldsTheLoginUntilAnswered) {
    // The account is tied to the device id the fixture sets, so the guest login yields id 77, the
    // same id as the remembered guest with the old date.
    Start({{"accounts", {{{"name", ""}, {"accountId", "77"}, {"bound", false}, {"deviceId", "device-1"}}}}});
    auto old = std::make_shared<AccountInfo>("77", "GUEST77", "", false, false);
    old->time = "2021/03/07"; // three days ago
    QvSDKData::Instance().WriteHistory(old);
    SdkBridge::Login();
    screens->GuestLoginBtn();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Shown(screens->windowsTips));
    // The server has already answered, but the result is held back while the reminder is open.
    EXPECT_TRUE(game.logins.empty());
    EXPECT_FALSE(SdkBridge::Instance() == nullptr);
    // The back key answers the reminder with its quit action: the login goes on to the game.
    SdkBridge::Exit();
    EXPECT_FALSE(Shown(screens->windowsTips));
    ASSERT_EQ(game.logins.size(), 1u);
    EXPECT_TRUE(game.exits.empty());
}

TEST_F(ScreensTest, HistoryListRowsHeightAndDelete) {
    Start();
    for (int n : {1, 3, 5}) {
        SCOPED_TRACE(n);
        // Starts each round with an empty list, so the number of rows is n and not the sum of the
        // rounds.
        QvSDKData::Reset();
        for (int i = 0; i < n; ++i) Remember(std::to_string(i), "name" + std::to_string(i), "p", true);
        SdkBridge::Login();
        screens->showAccountListToggle->Set(true);
        EXPECT_TRUE(Shown(screens->historyAccountList));
        // Rows are 67 high with gaps of 2 between them: three rows give 3 * 67 + 2 * 2 = 205, and
        // one row gives 67 with no gap.
        EXPECT_EQ(screens->historyAccountList->layoutGroup->height(), 67 * n + 2 * n - 2);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Shown(screens->historyAccountList->elemList[static_cast<size_t>(i)]), i < n);
    }
    // Deleting the newest row refills the list; deleting the last one goes back to the first login.
    ASSERT_TRUE(driver.Click("QvAccountManager/Root/HistoryList/LayoutGroup/Elem0/CloseBtn"));
    // The last round left five accounts, so one deletion leaves four, and the loop below removes
    // those.
    EXPECT_EQ(QvSDKData::Instance().mRecentAccountInfoList.size(), 4u);
    // The front is looked up again on each pass, since the deletion before it changed the list.
    for (int i = 0; i < 4; ++i) screens->DeleteHistory(QvSDKData::Instance().mRecentAccountInfoList.front());
    EXPECT_FALSE(screens->showAccountListToggle->value());
    EXPECT_TRUE(Shown(screens->firstLoginGroup));
}

TEST_F(ScreensTest, BackKeyClosesTheTopLayerFirst) {
    Start();
    SdkBridge::Login();
    EXPECT_FALSE(screens->IsCanQuit());
    // With the screens open, the back key is used up by closing them; the game hears of it on the
    // second press.
    SdkBridge::Exit();
    EXPECT_FALSE(Shown(screens->root));
    EXPECT_TRUE(game.exits.empty());
    EXPECT_FALSE(mask.up);
    SdkBridge::Exit();
    EXPECT_EQ(game.exits, std::vector<std::string>{""});
    // The SDK hands the exit to the game and does not ask the platform to quit by itself.
    EXPECT_EQ(SdkPlatform::quitRequests, 0);
}

TEST_F(ScreensTest, LateReplyAfterClosingStillLogsIn) {
    Start({{"accounts", {{{"name", "alice"}, {"pwd", "pw"}, {"accountId", "1001"}}}}});
    SdkBridge::Login();
    Type("account", "alice");
    Type("pwd", "pw");
    screens->OnLoginBtn();
    SdkBridge::Exit(); // during the request: screens and loading layer close
    EXPECT_FALSE(Shown(screens->root));
    EXPECT_FALSE(Shown(screens->loadingCanvas));
    // Closing the screens does not cancel the request, so its reply still writes the history and
    // reaches the game.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(game.logins.size(), 1u);
    EXPECT_EQ(QvSDKData::Instance().mRecentAccountInfoList.size(), 1u);
}

TEST_F(ScreensTest, FacebookLoginAndBind) {
    Start({{"accounts", {{{"name", ""}, {"accountId", "77"}, {"bound", false}, {"deviceId", "device-1"}}}}});
    eng::NativeBridge::Current().SetResult("", "getMetaData", "fb-app");
    // Scripts the native side: a call to FBLogin is answered by a message to the bridge's success
    // handler. The script is set once and serves both the login and the later bind.
    eng::NativeBridge::Current().AnswerAfter("", "FBLogin", {"SdkBridge", "FBLoginSuccessCallBack", R"({"id":"4242"})"});
    SdkBridge::Login();
    screens->OnFbLoginBtn();
    // Lets the scripted answer arrive; the login request starts from its handler, so Settle
    // follows.
    driver.Step();
    ASSERT_TRUE(Settle());
    auto logins = server->SdkRequests("Login.php");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].Field("tLoginType"), "3");
    // The login sends the id taken out of the answer, and the remembered name is "fb" plus that
    // id.
    EXPECT_EQ(logins[0].Field("tChannelId"), "4242");
    ASSERT_EQ(game.logins.size(), 1u);
    EXPECT_EQ(QvSDKData::Instance().mRecentAccountInfoList.at(0)->accountName, "fb4242");
    EXPECT_TRUE(QvSDKData::Instance().IsFBLogin());
    // The next Facebook answer after the bind button is a bind.
    SdkBridge::Login();
    screens->OnFBBindBtn();
    driver.Step();
    ASSERT_TRUE(Settle());
    auto binds = server->SdkRequests("Bind.php");
    ASSERT_EQ(binds.size(), 1u);
    // A bind sends the answer's whole JSON text, where the login sent the bare id.
    EXPECT_EQ(binds[0].Field("tAllFacebookId"), R"({"id":"4242"})");
    // The flag must be down again afterwards, or the next Facebook login would be treated as
    // another bind.
    EXPECT_FALSE(screens->isFbBind);
}

} // namespace
} // namespace Devozaz::test
