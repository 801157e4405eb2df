/*
 * Runs the login view from the account to the chosen game server. A login, by the SDK or as a
 * visitor, is answered in LoginReceive(), which keeps the reply, fills the server list and starts
 * the opening countdown if one is due. ButtonLogin() then loads the server's tables,
 * OnLoadXMLSuccess() goes on to ConnectServer(), and NetConnectSuccess() sends the login packet.
 * Each step is started by the event of the one before, and its handler is taken off again when it
 * runs. The steps share loginData, serverList, saveServer and the flags isVisitor, reConnect and
 * isLoginFromTimeDown.
 */
#include "src/login/GameUILogin.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Credentials.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/res/Templates.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/util/Text.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/LogoPanel.h"
#include "src/app/SaveManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/config/Config.h"
#include "src/config/XmlManager.h"
#include "src/data/UserDataManager.h"
#include "src/login/GameUIRoleList.h"
#include "src/login/GameUIServerList.h"
#include "src/login/LoginHttp.h"
#include "src/login/NoticePanel.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/ConnectPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/sdk/SDKManagerAdapter.h"
#include "src/sdk/SdkBridge.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

void OpenWaiting() {
    if (ConnectPanel* panel = ConnectPanel::instance()) panel->ButtonOpen();
}

void CloseWaiting() {
    if (ConnectPanel* panel = ConnectPanel::instance()) panel->ButtonClose();
}

// A missing field reads as empty text, so Regist() turns it down by its length check.
std::string Value(const eng::Ref<eng::ui::InputField>& field) { return field ? field->value() : std::string(); }

void SetValue(const eng::Ref<eng::ui::InputField>& field, const std::string& v) {
    if (field) field->SetValue(v);
}

// Counts characters, not bytes: an accented letter that takes two bytes in UTF-8 counts as one.
size_t Characters(const std::string& s) { return eng::Utf8Length(s); }

// Compares plain ASCII ranges, so the result does not depend on the locale and accented letters
// fail.
bool Alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// ^[A-Za-z0-9]+$
bool LettersAndDigits(std::string_view s) {
    // The pattern asks for at least one character, and the loop alone would let empty text pass.
    if (s.empty()) return false;
    for (char c : s)
        if (!Alnum(c)) return false;
    return true;
}

// ^([a-zA-Z0-9_\.\-])+\@(([a-zA-Z0-9\-])+\.)+([a-zA-Z0-9]{2,5})+$ : a name of letters, digits,
// '_', '.' and '-', then '@', then labels of letters, digits and '-' each ending in '.', then a
// last part of at least two letters or digits.
bool MailAddress(std::string_view s) {
    // The split is at the first '@'. A second one lands in the parts after it and fails there,
    // because neither check of the parts allows that character.
    const size_t at = s.find('@');
    if (at == std::string_view::npos || at == 0) return false;
    for (char c : s.substr(0, at))
        if (!Alnum(c) && c != '_' && c != '.' && c != '-') return false;
    std::vector<std::string> parts = eng::Split(s.substr(at + 1), '.');
    // At least one dot is needed after the '@': "mail" alone is one part and fails, while
    // "mail.org" gives "mail" and "org". The loop checks all parts but the last, which has its own
    // rule below.
    if (parts.size() < 2) return false;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i].empty()) return false;
        for (char c : parts[i])
            if (!Alnum(c) && c != '-') return false;
    }
    return parts.back().size() >= 2 && LettersAndDigits(parts.back());
}

} // namespace

std::string GameUILogin::VisitorPassword() { return DEVOZAZ_VISITOR_PASSWORD; }

// Gives null when there is no object or no such path, so callers test the result before use.
eng::GameObject* GameUILogin::Child(std::string_view path) const {
    return gameObject() ? gameObject()->FindChild(path) : nullptr;
}

void GameUILogin::Awake() {
    UIBase::Awake();
    if (eng::GameObject* login = Child("LoginSDK")) rootLogin = login->Self();
    // The logo effect is optional. Without its root or template, effect stays unset and
    // LateUpdate() skips the lean of the layers.
    if (logoRoot && eng::Templates::Has(EffectName)) {
        effect = eng::Templates::Instantiate(EffectName, logoRoot);
        if (effect) {
            effect->SetName("Effect_ui_logo"); // a path's separator has no place in an object's name
            effect->transform().SetLocalPosition(eng::Vec3{});
            effect->transform().SetLocalScale(eng::Vec3::One());
            if (eng::GameObject* b = effect->FindChild("back1")) effect1 = b->Self();
            if (eng::GameObject* b = effect->FindChild("back2")) effect2 = b->Self();
            if (eng::GameObject* b = effect->FindChild("back3")) effect3 = b->Self();
        }
    }
}

void GameUILogin::LateUpdate() {
    if (eng::Input::GetKeyUp(eng::KeyCode::F5) && rootFun) rootFun->SetActive(!rootFun->activeSelf());
    if (!effect) return;
    // The layers shift with the device's tilt, each by its own factor, which gives the logo depth.
    // For a.x = 0.5 they stand at x = 0.05, 0.125 and 0.2. The position is set and not added to,
    // so the layers cannot drift.
    const eng::Vec3 a = eng::Input::acceleration();
    auto lean = [&a](const eng::Ref<eng::GameObject>& layer, float depth) {
        if (layer) layer->transform().SetLocalPosition({depth * a.x, depth * a.y, 0});
    };
    lean(effect1, 0.1f);
    lean(effect2, 0.25f);
    lean(effect3, 0.4f);
}

// ---- opening and closing

void GameUILogin::ButtonOpen() {
    // The camera's object is remembered before it is switched off, because ButtonClose() needs it
    // to switch the camera on again.
    if (eng::Camera* camera = eng::Camera::main()) cameraMain = camera->gameObject()->Self();
    if (cameraMain) cameraMain->SetActive(false);
    isLoginFromTimeDown = false;
    reConnect = false;
    if (versionLabel) versionLabel->SetText(DevozazTools::GetLanguage(-40654, {GameData::version}));
    // Zero lets the Login() at the end of this method through its one-second gate, even right
    // after an earlier attempt.
    saveTime = 0;
    RootShow(true);
    if (rootFun) rootFun->SetActive(false);
    if (rootLogin) rootLogin->SetActive(true);
    if (rootEnter) rootEnter->SetActive(false);
    // The fields are filled from the remembered account, and the password comes from the
    // credential store under that name. After a visitor login in this view they are left alone.
    if (!isVisitor && SaveManager::ContainString(KeyUserName)) {
        const std::string user = SaveManager::LoadString(KeyUserName);
        SetValue(LUN, user);
        if (std::optional<std::string> pwd = eng::CredentialStore::Current().Load(CredentialService, user))
            SetValue(LPW, *pwd);
    }
    Login();
}

void GameUILogin::ButtonClose() {
    if (cameraMain) cameraMain->SetActive(true);
    RootShow(false);
}

bool GameUILogin::IsLogin() const { return rootLogin && rootLogin->activeSelf(); }

// ---- SDK and visitor login

void GameUILogin::Login() {
    const float now = eng::Time::realtimeSinceStartup();
    // Lets through one login per second. A login at 10.0 sets saveTime to 11.0, so one at 10.5 is
    // dropped, and so is one at exactly 11.0, since the time must be past it.
    if (!(saveTime < now)) return;
    saveTime = now + 1.0f;
    eng::Analytics::Event("clickLogin");
    AutoLogin();
}

void GameUILogin::AutoLogin() {
    // With an adapter the login is handed over to it. Without one nothing is sent, and the view
    // waits for the player to choose the visitor login.
    if (SDKManagerAdapter* sdk = SDKManagerAdapter::Current())
        sdk->Login();
    else
        eng::Log::Info("the account SDK's login is not available; the visitor login is");
}

void GameUILogin::LoginAuto() {
    // The key ends in the day of the month, so the question is put once in a day: on the 7th the
    // first call asks, and a second one that day goes straight on as a visitor.
    const std::string key = std::string(KeyVisitorTip) + std::to_string(eng::WallClock::LocalDayOfMonth());
    eng::Analytics::Event("clickLogin");
    if (SaveManager::LoadInt(key) == 1) {
        LoginAutoJudge(false);
        return;
    }
    // Saved before the box is shown, so the question counts as asked whatever the answer is.
    SaveManager::Save(key, 1);
    // The answer comes later, when this view may be gone, so the box's callback tests a Ref.
    eng::Ref<GameUILogin> self(this);
    One_YesNoBox* tip = GameUIMessageBox::ShowYesNoBox(
        DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-41165), [self](bool yes) {
            if (GameUILogin* w = self.Get()) w->LoginAutoJudge(yes);
        });
    // Without a box to ask with, the visitor goes on as a visitor.
    if (!tip) LoginAutoJudge(false);
}

void GameUILogin::LoginAutoJudge(bool b) {
    // Yes leads to the register form in its bind mode and sends nothing yet. No posts a visitor
    // login with the device id as the user name.
    if (b) {
        OpenRegist(true);
        return;
    }
    const std::string device = eng::Device::DeviceId();
    const eng::net::HttpForm form{
        {"usr", device},
        {"pwd", VisitorPassword()},
        {"visitor", "1"},
        {"device", device},
        {"versionName", GameData::VERSION_PACKAGE},
        {"check", eng::Device::PlatformName() + "_" + std::string(GameData::checkVersion)},
    };
    // When the post does not start, the method ends before the waiting panel opens and before the
    // name, password and isVisitor change, so the former login state stays whole.
    if (!LoginHttp::Post(NetData::basicUrl + std::string(NetData::LOGINHOST), form,
                         eng::Handler(this, &GameUILogin::LoginReceive)))
        return;
    OpenWaiting();
    NetData::username = device;
    NetData::password = VisitorPassword();
    // LoginReceive() reads this flag and then does not remember the device as an account.
    isVisitor = true;
}

// ---- register and bind

void GameUILogin::Regist(const std::string& name) {
    const std::string user = Value(RUN);
    const std::string pwd = Value(RPW);
    // The two passwords are compared first. On a mismatch both are emptied for typing again, while
    // the user name stays.
    if (pwd != Value(RPWS)) {
        SetValue(RPW, "");
        SetValue(RPWS, "");
        DevozazTools::ShowHead(-41131, false);
        return;
    }
    // The limits include both ends: 6 to 12 characters for the password and 6 to 32 for the user
    // name. They are counted on the text as typed, before any trimming.
    if (Characters(pwd) < 6 || Characters(pwd) > 12 || Characters(user) < 6 || Characters(user) > 32) {
        DevozazTools::ShowHead(-41132, false);
        return;
    }
    if (!MailAddress(eng::Trim(user)) || !LettersAndDigits(eng::Trim(pwd))) {
        DevozazTools::ShowHead(-41133, false);
        return;
    }
    eng::net::HttpForm form{{"usr", user}, {"pwd", pwd}};
    std::string path(NetData::REGISTERHOST);
    // The same form serves two requests. "Bind" adds the device id and goes to the bind path; any
    // other name registers a new account.
    if (name == "Bind") {
        form.emplace_back("uniqueId", eng::Device::DeviceId());
        path = std::string(NetData::BIND);
    }
    if (!LoginHttp::Post(NetData::basicUrl + path, form, eng::Handler(this, &GameUILogin::RegistReceive))) return;
    OpenWaiting();
}

void GameUILogin::RegistReceive(const eng::Objs& obj) {
    // A caller that registered the handler on -10004 itself has it answered once.
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(NetWorkManager::EVENT_HTTPRECEIVE, eng::Handler(this, &GameUILogin::RegistReceive));
    // Closed before the reply is read, so a reply without text or with an unknown id still ends
    // the waiting.
    CloseWaiting();
    const std::string* text = obj.empty() ? nullptr : std::any_cast<std::string>(&obj[0]);
    if (!text) return;
    RegisterData data = RegisterData::FromJson(*text);
    switch (data.id) {
    case 2: DevozazTools::ShowHead(-41129, false); break;
    case 1: DevozazTools::ShowHead(-41128, false); break;
    case 0:
        DevozazTools::ShowHead(-41127, false);
        // The new account is copied to the login fields before the form closes. The Login() that
        // follows still passes the one-second gate, so it does nothing if another login began
        // within the last second.
        SetValue(LUN, Value(RUN));
        SetValue(LPW, Value(RPW));
        CloseRegist();
        Login();
        break;
    default: break;
    }
}

// Register and bind share one form, and bind chooses which of its two child objects shows. The
// fields are emptied at each opening, so nothing typed earlier comes back.
void GameUILogin::OpenRegist(bool bind) {
    if (eng::GameObject* o = Child("LoginSDK/Login")) o->SetActive(false);
    if (eng::GameObject* o = Child("LoginSDK/Register")) o->SetActive(true);
    if (eng::GameObject* o = Child("LoginSDK/Register/Bind")) o->SetActive(bind);
    if (eng::GameObject* o = Child("LoginSDK/Register/Reg")) o->SetActive(!bind);
    SetValue(RUN, "");
    SetValue(RPW, "");
    SetValue(RPWS, "");
}

void GameUILogin::CloseRegist() {
    if (eng::GameObject* o = Child("LoginSDK/Login")) o->SetActive(true);
    if (eng::GameObject* o = Child("LoginSDK/Register")) o->SetActive(false);
}

// ---- the login reply

void GameUILogin::LoginReceive(const eng::Objs& obj) {
    // A caller that registered the handler on -10004 itself (the SDK adapter) has it answered once.
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(NetWorkManager::EVENT_HTTPRECEIVE, eng::Handler(this, &GameUILogin::LoginReceive));
    // As in RegistReceive(), the waiting ends whatever the reply holds.
    CloseWaiting();
    const std::string* text = obj.empty() ? nullptr : std::any_cast<std::string>(&obj[0]);
    // Without text the kept loginData and serverList stay, but the steps after this block still
    // run on them.
    if (text) {
        // A new object replaces the old one instead of being written over it, so a countdown that
        // still holds the old reply reads consistent values until its next pass.
        loginData = std::make_shared<LoginData>(LoginData::FromJson(*text));
        // The server's time is set before ShowServerOpenTime() below, whose countdown reads its
        // clock from TimeManager.
        TimeManager::SetGapTime(loginData->serverTime);
        GameData::isCheck = loginData->check == 1;
        switch (loginData->id) {
        case 0: {
            // The id from the reply replaces the name that was sent, and SendLogin() later uses
            // this one.
            NetData::username = loginData->userID;
            if (!isVisitor) {
                // The account now logged in is the one remembered (not the one before it); its
                // password goes only to the protected store.
                SaveManager::Save(KeyUserName, NetData::username);
                if (!NetData::password.empty())
                    eng::CredentialStore::Current().Store(CredentialService, NetData::username, NetData::password);
            }
            if (rootLogin) rootLogin->SetActive(false);
            if (rootEnter) rootEnter->SetActive(true);
            serverList = loginData->data;
            // The last entry counts as the newest server; back() needs the test because the list
            // may be empty.
            if (!serverList.empty()) serverList.back()->isNew = true;
            eng::Analytics::SetAccount("");
            eng::Analytics::SetAccount(NetData::username);
            Refresh();
            break;
        }
        case 1: DevozazTools::ShowHead(-20057, false); break;
        case 2: DevozazTools::ShowHead(-20058, false); break;
        case 4: DevozazTools::ShowHead(-20161, false); break;
        default: break;
        }
        NoticePanel* notice = NoticePanel::instance();
        GameUIServerList* list = GameUIServerList::instance();
        // The answer is in: the notice window waits no longer, whether the reply brought one or not.
        if (notice) notice->StopWaiting();
        // A stop notice goes before the announcement. The announcement is also held back while the
        // server list is open, and after the countdown's own login, so that it does not come up a
        // second time by itself.
        if (loginData->server_is_stop == 1) {
            if (notice) notice->ShowNotice(loginData->server_stop_desc, false);
        } else if (!loginData->announce.empty() && !(list && list->IsShow()) && !isLoginFromTimeDown) {
            if (notice) notice->ShowNotice(loginData->announce, true);
        }
    }
    // An open server list is opened again with the current entries, as it would otherwise go on
    // showing those it was given before.
    if (GameUIServerList* list = GameUIServerList::instance(); list && list->IsShow()) list->ButtonOpen(serverList);
    // Cleared only after the notice check above has read it, so the next login made by hand shows
    // its announcement again.
    isLoginFromTimeDown = false;
    ShowServerOpenTime();
}

void GameUILogin::Refresh() {
    if (!one) return;
    // The last used server is looked up by its id, saved as text, and otherwise the last entry is
    // taken. With three servers and "12" saved, an entry with id 12 at index 1 gives Init(1, ...);
    // without a match it is Init(2, ...). An empty list gives a null server.
    if (SaveManager::ContainString(KeyLastServer)) {
        const std::string last = SaveManager::LoadString(KeyLastServer);
        for (size_t i = 0; i < serverList.size(); ++i) {
            if (std::to_string(serverList[i]->id) == last) {
                one->Init(static_cast<int32_t>(i), serverList[i]);
                return;
            }
        }
    }
    if (serverList.empty())
        one->Init(0, nullptr);
    else
        one->Init(static_cast<int32_t>(serverList.size()) - 1, serverList.back());
}

void GameUILogin::ButtonBack() {
    if (rootEnter) rootEnter->SetActive(false);
    if (rootLogin) rootLogin->SetActive(true);
    // The player may log in again at once after going back, without waiting for the gate in
    // Login().
    saveTime = 0;
}

void GameUILogin::ButtonChooseServer() {
    if (GameUIServerList* list = GameUIServerList::instance()) list->ButtonOpen(serverList);
}

void GameUILogin::OpenNotice() {
    if (NoticePanel* notice = NoticePanel::instance()) notice->ButtonOpen();
}

// ---- the opening countdown

void GameUILogin::ShowServerOpenTime() {
    // Each login reply comes through here, so the running countdown is stopped first; otherwise
    // two of them would write to the same label.
    StopRoutine("TimeCountDown");
    if (loginData && loginData->serverOpenTime != 0 && loginData->isNeedShowOpenTime == 1) {
        if (serverOpenTimeDesc) serverOpenTimeDesc->gameObject()->SetActive(true);
        StartRoutine(TimeCountDown(), "TimeCountDown");
    } else if (serverOpenTimeDesc) {
        serverOpenTimeDesc->gameObject()->SetActive(false);
    }
}

eng::Routine GameUILogin::TimeCountDown() {
    for (;;) {
        // Taken anew on each pass, so a newer reply is picked up within a second, and the copy
        // keeps the reply alive while the pass uses it.
        std::shared_ptr<LoginData> d = loginData;
        if (!d) co_return;
        TimeManager* time = TimeManager::instance();
        std::string left = time ? time->GetTimeHHMMSS(d->serverOpenTime) : std::string();
        if (serverOpenTimeDesc)
            serverOpenTimeDesc->SetText(eng::Format(d->serverOpenCountDownDesc, d->serverOpenName, left));
        // Tested after the label is set, so the text for the opening moment is still shown. If the
        // server opens at 1000 and the clock reads 998, two waits follow, then one more second,
        // and the login is posted at about 1001.
        if (TimeManager::GetEpochSyn() >= d->serverOpenTime) break;
        co_await eng::WaitSeconds(1.0f);
    }
    co_await eng::WaitSeconds(1.0f);
    // Set before the login is posted, because LoginReceive() reads it to hold back the
    // announcement and then clears it.
    isLoginFromTimeDown = true;
    // The kept SDK login is posted again; without one the countdown's login is over.
    SDKManagerAdapter* sdk = SDKManagerAdapter::Current();
    if (sdk && !sdk->saveInfo.empty())
        sdk->OnLoginCallBack(sdk->saveInfo);
    else
        isLoginFromTimeDown = false;
}

// ---- entering the chosen server

void GameUILogin::ButtonLogin() {
    if (serverOpenTimeDesc) serverOpenTimeDesc->gameObject()->SetActive(false);
    std::shared_ptr<ServerData> server = one ? one->data : nullptr;
    if (!server) {
        DevozazTools::ShowHead(-20059, false);
        return;
    }
    // A stopped server shows its notice and the view stays open, so another one can be chosen.
    if (server->tIsStop == 1) {
        if (NoticePanel* notice = NoticePanel::instance()) notice->ShowNotice(server->tStopDesc, true);
        return;
    }
    // From here the logo panel stands in for the login view while the tables load;
    // OnLoadXMLSuccess() closes it.
    ButtonClose();
    if (LogoPanel* logo = LogoPanel::instance()) {
        logo->ButtonOpen();
        logo->ShowVersion(true);
    }
    // The version must be set before Init() starts the loading of the tables for this server.
    NetData::table_version_id = server->tableVersionId;
    XmlManager* xml = XmlManager::instance();
    if (!xml) {
        eng::Log::Error("no table store to load the tables of " + server->name);
        return;
    }
    // Added before Init(), so the event is not missed even if the tables are ready at once.
    xml->AddEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &GameUILogin::OnLoadXMLSuccess), false);
    xml->Init();
}

void GameUILogin::OnLoadXMLSuccess(const eng::Objs&) {
    // Taken off so that a later load of the tables does not connect again by itself; ButtonLogin()
    // adds it anew.
    if (XmlManager* xml = XmlManager::existing())
        xml->RemoveEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &GameUILogin::OnLoadXMLSuccess));
    if (LogoPanel* logo = LogoPanel::instance()) logo->ButtonClose();
    ConnectServer();
    if (SDKManagerAdapter* sdk = SDKManagerAdapter::Current()) sdk->SetNotification();
}

// Reached from OnLoadXMLSuccess() and from ReConnect(), so the server is read again from the
// chosen entry and may be missing.
void GameUILogin::ConnectServer() {
    std::shared_ptr<ServerData> server = one ? one->data : nullptr;
    if (!server) {
        eng::Log::Error("no chosen server to connect to");
        return;
    }
    eng::Analytics::Event("ChooseSever", server->name);
    std::string host;
    int32_t port = 0;
    if (!server->SplitUrl(host, port)) {
        // Not an address the client can enter: logged, and the choice view comes back.
        eng::Log::Error("server " + std::to_string(server->id) + " has no host:port address: \"" + server->url + "\"");
        // The waiting panel may be open from ReConnect(), and the view was closed by
        // ButtonLogin(); both are undone so the player can choose again.
        CloseWaiting();
        DevozazTools::ShowHead(-20059, false);
        reConnect = false;
        RootShow(true);
        return;
    }
    // Set only once the address has been read. The login packet takes its server id from here, so
    // it names the server being connected to even if the choice changes meanwhile.
    saveServer = server;
    NetWorkManager* net = NetWorkManager::instance();
    if (!net) return;
    // An open socket is dropped before the new connection starts, so the two do not overlap.
    if (net->HasSocket()) net->DisConnect(NetWorkManager::DisConnectSilent);
    // Added before ConnectSocket(), so that a quick connection still finds its handler.
    net->AddEvent(NetWorkManager::EVENT_NETCONNECTED, eng::Handler(this, &GameUILogin::NetConnectSuccess), false);
    OpenWaiting();
    net->ConnectSocket(host, port);
}

void GameUILogin::NetConnectSuccess(const eng::Objs&) {
    // Taken off at the first connection, since ConnectServer() adds it again for each attempt.
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(NetWorkManager::EVENT_NETCONNECTED, eng::Handler(this, &GameUILogin::NetConnectSuccess));
    CloseWaiting();
    if (saveServer) eng::Analytics::Event("LoginSever", saveServer->name);
    UserDataManager::Instance().mPlayerDataManager->isCreateRole = false;
    SendLogin();
}

void GameUILogin::SendLogin() {
    // The order and width of these writes are the packet's layout: two strings, a byte and two
    // ints. A change here must be matched by the side that reads it.
    SendPackage p(CM_LOGIN);
    p.addString(NetData::username);
    p.addString(NetData::password);
    p.addByte(GameData::platformType);
    p.addInt(saveServer ? saveServer->id : 0);
    p.addInt(static_cast<int32_t>(Config::Instance().language()));
    GameUIRoleList* roles = GameUIRoleList::instance();
    // The reply is the role list, and it goes to the role list view and not back to this one.
    // Without that view an empty handler is passed.
    p.Send(SM_ROLE_LIST, roles ? eng::Handler(roles, &GameUIRoleList::Net20001_CallBack) : eng::Handler(), true);
}

void GameUILogin::ReConnect() {
    // The first call tries the same server once more and sets the flag. A call that finds it still
    // set gives up and loads the login scene. ButtonOpen() and an unreadable address in
    // ConnectServer() clear it.
    if (reConnect) {
        if (GameControl* gc = GameControl::instance()) gc->LoadScene(GameState::Login);
        return;
    }
    reConnect = true;
    OpenWaiting();
    ConnectServer();
}

// ---- developer row

void GameUILogin::ButtonInGame() {
    // Goes straight to the main state, with no login and no server connection made here.
    if (GameControl* gc = GameControl::instance()) gc->LoadScene(GameState::Main);
}

void GameUILogin::DeveloperScene(const std::string& scene) {
    if (DownloadManager* loader = DownloadManager::instance()) loader->Clear(nullptr, true);
    // A scene missing from the build is only logged, and the player stays in the login view.
    if (!eng::Scenes::Has(scene)) {
        eng::Log::Warning("this build has no developer scene " + scene);
        return;
    }
    if (GameControl* gc = GameControl::instance()) gc->LoadScene(scene, {});
}

void GameUILogin::ButtonSkill() { DeveloperScene("SkillView"); }
void GameUILogin::ButtonVersion() { DeveloperScene("Version"); }
void GameUILogin::ButtonMain() { DeveloperScene("MainSet"); }

} // namespace Devozaz
