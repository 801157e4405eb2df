/*
 * Carries the game's requests to the account SDK through SdkBridge and turns the SDK's answers
 * into login requests, the exit box and main screen state. A login result is posted at once or
 * queued while the login server is busy; PostQueuedLogin, run each frame by the manager, then
 * sends one entry at a time. Role reports and purchases read the shared player data and the chosen
 * server, and send nothing unless both exist. InstallHooks has to run before Current() yields an
 * adapter, which the exit box uses when it is answered.
 */
#include "src/sdk/SDKManagerAdapter.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Device.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/util/Text.h"
#include "src/app/Debuger.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/config/Config.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/login/GameUILogin.h"
#include "src/login/LoginData.h"
#include "src/login/LoginHttp.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/city/SetPanel.h"
#include "src/net/ConnectPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/sdk/AndroidSdkBridge.h" // NativeCallError
#include "src/sdk/QvNotification.h"
#include "src/sdk/SDKLog.h"
#include "src/sdk/SdkBridge.h"
#include "src/sdk/SdkJson.h"
#include "src/sdk/SdkPlatform.h"
#include "src/sdk/QvSDKData.h"

namespace Devozaz {

using SdkJson::Value;

namespace {

// Takes the reply when no login window existed at posting time. An empty argument list counts as a
// failed reply; either way the result is only logged.
void LoginReceiveStandIn(const eng::Objs& objs) {
    eng::Log::Info(objs.empty() ? "login server reply failed (no login window)" : "login server reply (no login window)");
}

// The receiver is picked when the request is posted, not when the reply arrives, so a login window
// opened in between does not get that reply.
eng::Handler LoginReceive() {
    if (GameUILogin* login = GameUILogin::instance()) return eng::Handler(login, &GameUILogin::LoginReceive);
    return eng::Handler(&LoginReceiveStandIn);
}

// A native call of a role report that fails is logged and the report goes on: the player's entry
// into the world never waits on the platform's SDK.
template <class Call>
void Native(const std::string& what, Call&& call) {
    // Only NativeCallError is absorbed. Other exceptions still reach the caller of the report.
    try {
        call();
    } catch (const NativeCallError& e) {
        eng::Log::Error("sdk " + what + " failed, the game goes on: " + e.what());
    }
}

// A price in the general number format (shortest form that reads back the same).
std::string GeneralNumber(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

SDKManagerAdapter::~SDKManagerAdapter() {
    // Cleared only when it points here, so destroying an older adapter does not unhook a newer one
    // that has called InstallHooks since.
    if (current == this) current = nullptr;
    // The bridge knows this object through two separate interfaces, so each is withdrawn on its
    // own; the casts pick which base pointer is meant. Leaving one registered would let the bridge
    // call into a destroyed object.
    SdkBridge::Forget(static_cast<IQvSDKCallBack*>(this));
    SdkBridge::Forget(static_cast<IQvSDKClickMask*>(this));
}

std::shared_ptr<ServerData> SDKManagerAdapter::saveServer() { return GameUILogin::saveServer; }

void SDKManagerAdapter::InstallHooks() {
    current = this;
}

// ---- login ----------------------------------------------------------------------------------------

void SDKManagerAdapter::Login() {
    eng::Analytics::Event("sdklogin");
    SdkBridge::Login();
}

void SDKManagerAdapter::OnLoginCallBack(const std::string& info) {
    // Results keep their order: one that comes while others wait goes behind them.
    if (LoginHttp::Busy() || !queuedLogins.empty()) {
        queuedLogins.push_back(info);
        eng::Log::Info("sdk login result waits for the login server to answer the request that is out");
        return;
    }
    PostLogin(info);
}

void SDKManagerAdapter::PostQueuedLogin() {
    // At most one result leaves per call. Posting it can make the login server busy again, and the
    // rest then wait for a later frame.
    if (queuedLogins.empty() || LoginHttp::Busy()) return;
    // Taken out of the queue before it is posted, so a result that is unusable or refused is
    // dropped and not retried on every frame.
    const std::string info = std::move(queuedLogins.front());
    queuedLogins.pop_front();
    PostLogin(info);
}

// Reads the SDK's JSON answer, posts the account to the login server and records the login only
// once the request has been accepted. Each early return leaves saveInfo and the waiting panel
// untouched.
void SDKManagerAdapter::PostLogin(const std::string& info) {
    std::string accountId;
    try {
        Value v = SdkJson::Parse(info);
        // Compared as text: an errCode of "0" goes on, while another value ends here without a log
        // line or a request.
        if (SdkJson::Text(v, "errCode") != "0") return;
        accountId = SdkJson::Text(v, "tAccountId");
    } catch (const std::exception& e) {
        // Nothing is posted; the player stays on the login panel.
        eng::Log::Error(std::string("sdk login result unusable: ") + e.what());
        return;
    }
    const eng::net::HttpForm form{{"platType", std::to_string(SdkBridge::GetSDKChanel())},
                                  {"platId", accountId},
                                  {"deviceId", eng::Device::DeviceId()},
                                  {"versionName", SdkBridge::GetVersionName().value_or("")},
                                  {"subChannel", QvSDKData::Instance().subChannelId},
                                  {"language", std::to_string(static_cast<int32_t>(Config::Instance().language()))}};
    // Reaching the lines below means the request went out, not that the login server has agreed;
    // its verdict comes later through the handler from LoginReceive.
    if (!LoginHttp::Post(NetData::basicUrl + std::string(NetData::PLATLOGIN), form, LoginReceive())) {
        eng::Log::Warning("sdk login result not posted");
        return;
    }
    if (ConnectPanel* waiting = ConnectPanel::instance()) waiting->ButtonOpen();
    saveInfo = info;
    eng::Log::Info("LoginSuccess:" + MaskJsonMembers(info));
    eng::Analytics::Event("sdkloginsuccess");
}

// Logs in with an access token instead of an SDK result. Here info is the bare token and not JSON,
// so saveInfo then holds a different kind of text than after PostLogin, and the log masks it
// whole.
void SDKManagerAdapter::LoginSuccess(const std::string& info) {
    const eng::net::HttpForm form{{"accessToken", info},
                                  {"device", eng::Device::DeviceId()},
                                  {"check", eng::Device::PlatformName() + "_12"}};
    // This road does not use queuedLogins: a token that cannot be posted now is logged and
    // dropped.
    if (!LoginHttp::Post(NetData::basicUrl + std::string(NetData::TAKENHOST), form, LoginReceive())) {
        eng::Log::Warning("token login not posted");
        return;
    }
    if (ConnectPanel* waiting = ConnectPanel::instance()) waiting->ButtonOpen();
    saveInfo = info;
    // The access token is a secret: only its length reaches the log.
    Debuger::Log("LoginSuccess:" + MaskSecret(info));
}

void SDKManagerAdapter::LogOff(const std::string&) {
    // A log-off while the account-login view is up has no world to leave.
    const GameUILogin* login = GameUILogin::instance();
    const bool showing = login && login->IsLogin();
    eng::Log::Info(std::string("SDK LogOff ") + (showing ? "True" : "False"));
    if (showing) return;
    // The connection is closed before the login scene loads, and silently, since the player is
    // leaving the world on purpose. Either step is skipped when its object does not exist.
    if (NetWorkManager* net = NetWorkManager::instance()) net->DisConnect(NetWorkManager::DisConnectSilent);
    if (GameControl* gc = GameControl::instance()) gc->LoadScene(GameState::Login);
}

void SDKManagerAdapter::ShowLog(const std::string& message) { eng::Log::Info(message); }

// ---- role reports -----------------------------------------------------------------------------------

void SDKManagerAdapter::SendPlayer(int32_t state) {
    // Local shared pointers keep the player and server objects alive through the native calls
    // below, even if the globals are replaced meanwhile.
    std::shared_ptr<PlayerData> p = NetData::playerData;
    std::shared_ptr<ServerData> server = saveServer();
    if (!p || !server) {
        eng::Log::Error("sdk SendPlayer " + std::to_string(state) + ": no player or no chosen server, nothing reported");
        return;
    }
    const std::string guild = p->meetData && p->meetData->name ? *p->meetData->name : std::string();
    const int32_t money = DevozazTools::GetRes(static_cast<ResType>(MoneyType));
    Debuger::Log(std::to_string(p->id) + "," + p->name + "," + std::to_string(server->id) + "," + server->name +
                 "," + std::to_string(p->level) + "," + std::to_string(money) + "," + std::to_string(p->vip) + "," +
                 std::to_string(p->createTime / 1000) + "," + guild + "," + std::to_string(state) + "," +
                 "sdk SendPlayer state = " + std::to_string(state));
    // Filled on channel 2 only. Guild "Wolves" with 500 money gives "Wolves,500,"; without a guild
    // it is ",500,", so the money keeps its position.
    const std::string extraData =
        SdkBridge::GetSDKChanel() == 2 ? guild + "," + std::to_string(money) + "," : std::string();
    const std::string userid = std::to_string(p->id);
    const std::string userLv = std::to_string(p->level);
    const std::string vipLv = std::to_string(p->vip);
    const std::string serverId = std::to_string(server->id);
    const std::string& serverName = server->name;
    auto fiveStar = [](bool show) { GameUIMain::SetFiveStarState(show); };
    auto setRoleData = [&] {
        Native("SetRoleData", [&] { SdkBridge::SetRoleData(userid, p->name, userLv, vipLv, serverId, serverName, extraData); });
    };
    switch (state) {
    // A new role makes two native reports. Each has its own guard, so a failing CreateRole still
    // lets SetRoleData go out.
    case 0:
        Native("CreateRole", [&] { SdkBridge::CreateRole(userid, p->name, userLv, serverId, serverName, extraData); });
        fiveStar(false);
        setRoleData();
        break;
    case 1:
        fiveStar(false);
        setRoleData();
        break;
    case 2:
        // A level-up leaves the rating state on the main screen as it is, unlike the two cases
        // above.
        Native("UserLvUp", [&] { SdkBridge::UserLvUp(userid, p->name, userLv, vipLv, serverId, serverName, extraData); });
        break;
    default:
        break;
    }
}

// ---- purchases and extra data -------------------------------------------------------------------------

void SDKManagerAdapter::PayPrepare(int32_t bid, float price, const std::string& iname, int32_t balance) {
    std::optional<std::string_view> column = XmlManager::GetValue(XmlType::vipShopTemplate, bid, "ProductID", true);
    // A missing column and a text that is not a number both end as an empty value, so one check
    // below covers them.
    std::optional<int32_t> productId = column ? eng::ParseInt(*column) : std::nullopt;
    if (!productId) {
        eng::Log::Error("PayPrepare: row " + std::to_string(bid) + " has no usable ProductID, nothing sent");
        return;
    }
    std::shared_ptr<PlayerData> p = NetData::playerData;
    std::shared_ptr<ServerData> server = saveServer();
    if (!p || !server) {
        eng::Log::Error("PayPrepare: no player or no chosen server, nothing sent");
        return;
    }
    // Joins server, player and shop row with "t": server 3, player 1001 and row 5 give "3t1001t5".
    // The first part is the chosen server's id, while the Pay call also passes the player's own
    // serverID.
    const std::string callBackInfo = std::to_string(server->id) + "t" + std::to_string(p->id) + "t" + std::to_string(bid);
    SdkBridge::Pay(*productId, 1, std::to_string(p->id), p->name, std::to_string(p->serverID), std::to_string(p->level),
                   callBackInfo, "");
    SetExtraData(2, {{"balance", std::to_string(balance)}});
    eng::Analytics::CustomEvent("paySDKOpen",
                                {{"rechargeid", std::to_string(bid)}, {"price", GeneralNumber(price)}, {"itemName", iname}});
}

void SDKManagerAdapter::PaySuccessLog(int32_t id, float price, const std::string& currency) {
    // The currency goes to the SDK only; the analytics event below carries just the row id and the
    // price.
    SdkBridge::PaySuccessLog(price, currency);
    eng::Analytics::CustomEvent("paysuccess", {{"rechargeid", std::to_string(id)}, {"price", GeneralNumber(price)}});
}

void SDKManagerAdapter::ChangeNickName(const std::string& nickName) { SetExtraData(1, {{"nickName", nickName}}); }

// Builds one flat JSON object in which type is a number and the other values are strings.
// ChangeNickName("Ann") sends type 1 with nickName "Ann"; PayPrepare sends type 2 with the
// balance. A parameter named "type" would overwrite the number, since the parameters are written
// after it.
void SDKManagerAdapter::SetExtraData(int32_t type, const std::vector<std::pair<std::string, std::string>>& param) {
    Value v = Value::object();
    v["type"] = type;
    for (const auto& [key, value] : param) v[key] = value;
    const std::string text = SdkJson::Dump(v);
    Debuger::LogError("data = " + text);
    SdkBridge::SetExtraData(text);
}

// ---- notifications ------------------------------------------------------------------------------------

void SDKManagerAdapter::SetNotification() {
    QvNotification* n = QvNotification::Instance();
    // Removing first keeps repeated calls from piling up duplicates. It also means that without a
    // table nothing stays scheduled.
    n->RemoveLocalNotifications();
    const Table* table = XmlManager::GetTable(XmlType::notificationTemplate);
    if (!table) return;
    for (const auto& entry : *table) {
        // Named copies, not structured bindings: clang before 16 cannot capture those.
        const auto id = entry.first;
        const auto& row = entry.second;
        // Reads one numeric column of the current row. A missing column and a malformed number
        // throw the same error, which names the row and the column for the log.
        auto number = [&row, id](std::string_view column) {
            std::optional<std::string_view> v = row.Get(column);
            std::optional<int32_t> n = v ? eng::ParseInt(*v) : std::nullopt;
            if (!n)
                throw SdkJson::Error("notification row " + std::to_string(id) + ": \"" + std::string(column) +
                                     "\" is not a number");
            return *n;
        };
        try {
            const int32_t repeatType = number("type");
            const int32_t dayOrWeek = number("dayOrWeek");
            // A missing pushTime is no error here: it is handed on as an empty text.
            const std::string time(row.Get("pushTime").value_or(""));
            const std::string title = DevozazTools::GetLanguage(number("title_i18n"));
            const std::string content = DevozazTools::GetLanguage(number("content_i18n"));
            // Reached only after all columns of the row were read, so a bad row is not scheduled
            // in part.
            n->AddLocalNotification(id, title, content, time, static_cast<NotificationRepeatType>(repeatType), dayOrWeek);
        } catch (const SdkJson::Error& e) {
            // The rows before stay scheduled.
            eng::Log::Error(e.what());
            // Leaves the whole loop, not just this row: if the second of three rows is bad, the
            // first stays scheduled and the third is not added.
            return;
        }
    }
}

// ---- exit and log-out ---------------------------------------------------------------------------------

void SDKManagerAdapter::Exit() { SdkBridge::Exit(); }

void SDKManagerAdapter::OnExitCallBack(const std::string&) {
    // A box that is open, or being answered (its yes answer runs Exit once more).
    if (escBox) {
        // A second exit request while the box is up answers it with no, so pressing back twice
        // closes the box again.
        if (auto* box = escBox->GetComponent<One_YesNoBox>()) box->ButtonNo();
        return;
    }
    One_YesNoBox* box = GameUIMessageBox::ShowYesNoBox(
        DevozazTools::GetLanguage(ExitTitle), DevozazTools::GetLanguage(ExitText), [](bool yes) {
            // Looked up when the box is answered and not captured when it opens, because the
            // adapter may be gone by then. Disconnecting and quitting do not depend on it.
            SDKManagerAdapter* a = Current();
            if (yes) {
                if (a) a->Exit();
                if (NetWorkManager* net = NetWorkManager::instance()) net->DisConnect(NetWorkManager::DisConnectSilent);
                SdkPlatform::Quit();
            }
            // Cleared last: while Exit runs above, escBox is still set, so an exit callback
            // arriving during that call takes the branch for an open box and does not open a
            // second one.
            if (a) a->escBox = {};
        });
    // If no box could be shown the reference stays empty, and the next exit callback tries again.
    escBox = box ? box->gameObject()->Self() : eng::Ref<eng::GameObject>();
}

void SDKManagerAdapter::LogOut() { SdkBridge::Logout(); }

void SDKManagerAdapter::OnLogoutCallBack(const std::string&) {
    SetPanel::LogoutCallBack();
}

// ---- Facebook, rating, mask, pages ----------------------------------------------------------------------

void SDKManagerAdapter::OnFBShareInfoChangedCallBack(const std::string& info) {
    eng::Log::Info(info);
    // Both values are read into locals before a member changes, so an exception from bad JSON
    // leaves the old Facebook state whole. It is not caught here and passes to the caller.
    Value v = SdkJson::Parse(info);
    const bool show = SdkJson::Text(v, "isNeedShow") == "1";
    const int32_t tips = SdkJson::Int(v, "tipsNum");
    isNeedShowFb = show;
    fbTipsCount = tips;
    GameUIMain::RefreshFBState();
}

void SDKManagerAdapter::OnFiveStarInfoChangedCallBack(const std::string& info) {
    Value v = SdkJson::Parse(info);
    // Only the text "1" shows the rating entry; another value hides it.
    const bool show = SdkJson::Text(v, "isNeedShow") == "1";
    SdkJson::Int(v, "status"); // carried; must be an integer
    GameUIMain::SetFiveStarState(show);
}

// Builds a full-screen touch-catching panel with the mask component on it. The root is switched
// off last, so the mask blocks nothing until SdkShow turns it on.
void SDKMaskManager::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Panel(800).Widget(1280, 720).Touchable();
    r.Add<SDKMaskManager>();
    root.SetActive(false);
}

void SDKMaskManager::RegisterTemplate() { eng::Templates::Register(TemplateName, &SDKMaskManager::Build); }

void SDKManagerAdapter::ShowClickMask() {
    // Without a live mask object the request is dropped and not remembered, so a mask created
    // later does not start out shown.
    if (SDKMaskManager* m = SDKMaskManager::instance()) m->SdkShow();
}

void SDKManagerAdapter::HideClickMask() {
    if (SDKMaskManager* m = SDKMaskManager::instance()) m->SdkHide();
}

void SDKManagerAdapter::BugReport() {
    std::shared_ptr<PlayerData> p = NetData::playerData;
    // The report is made of player data alone, so before a player is loaded the call does nothing.
    if (!p) return;
    SdkBridge::QvSDKBugReport(std::to_string(p->id), std::to_string(p->serverID), p->name);
}

void SDKManagerAdapter::ShowFB() { SdkBridge::ShowFB(); }

void SDKManagerAdapter::OpenFiveStar() { SdkBridge::OpenFiveStar(); }

} // namespace Devozaz
