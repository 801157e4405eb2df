/*
 * Starts the account SDK for the game, carries login, logout and exit through it, and answers
 * questions about channel, key, language and device. Channel 1 is served by QvAccountManager's own
 * screens, other channels by androidSdkBridge, whose results return as named texts through
 * OnMessage. Starting is a chain of replies: the base-address reply stores the login URL, the init
 * reply fills QvSDKData, and then the game's callback is told. A login result is sorted by
 * LoginCheck, sent to the server, and the server's reply goes to the game. Init comes first,
 * because without its callback the answers to the game are dropped.
 */
#include "src/sdk/SdkBridge.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/NativeSide.h"
#include "engine/platform/Settings.h"
#include "engine/util/Text.h"
#include "src/sdk/FBSdkBridge.h"
#include "src/sdk/QvAccountManager.h"
#include "src/sdk/QvHttpRequest.h"
#include "src/sdk/QvMutiLanguage.h"
#include "src/sdk/QvNotification.h"
#include "src/sdk/QvSDKData.h"
#include "src/sdk/SDKLog.h"
#include "src/sdk/SdkJson.h"
#include "src/sdk/SdkPlatform.h"

namespace Devozaz {

using SdkJson::Value;

// The table is indexed by the SDK's language number, so its order must follow that numbering: 3
// gives "ChineseTraditional". A number outside 0 to 6 comes back as digits, so 9 gives "9".
std::string SDKLanguageName(int32_t language) {
    static const char* names[] = {"SystemDefault", "ChineseSimplified",  "English", "ChineseTraditional",
                                  "Japanese",      "Korean",             "Max"};
    if (language >= 0 && language <= 6) return names[language];
    return std::to_string(language);
}

// Works on the lower-cased code cut at '-': "zh-Hant-HK" becomes zh, hant, hk and gives 3, "zh-CN"
// gives 1, "pt-BR" gives 2. An empty code also ends at 2.
int32_t SdkLanguage::GetSystemLanguage() {
    std::string code = eng::ToLower(SdkPlatform::SystemLanguage());
    std::vector<std::string> parts = eng::Split(code, '-');
    const std::string lang = parts.empty() ? std::string() : parts[0];
    if (lang == "zh") {
        // The script or region may stand at any place after the language, so all later parts are
        // searched before Simplified Chinese is assumed.
        for (size_t i = 1; i < parts.size(); ++i)
            if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo" || parts[i] == "hant") return 3;
        return 1;
    }
    if (lang == "ja") return 4;
    if (lang == "ko") return 5;
    return 2;
}

// ---- the object ---------------------------------------------------------------------------------

SdkBridge* SdkBridge::Instance() {
    // A live facade is reused; after a destroyed one the next call builds a fresh object, which
    // has no callback until Init runs again.
    if (SdkBridge* live = instance.Get()) return live;
    eng::Ref<eng::GameObject> go = eng::GameObject::Create(std::string(ObjectName));
    eng::Object::DontDestroyOnLoad(go);
    SdkBridge* made = go->AddComponent<SdkBridge>();
    instance = eng::Ref<SdkBridge>(made);
    return made;
}

// Clearing the reference makes Existing() answer null and lets Instance() build anew.
void SdkBridge::OnDestroy() { instance = {}; }

void SdkBridge::Update() { Poll(); }

void SdkBridge::Poll() {
    eng::DeliverNativeAnswers();
}

bool SdkBridge::HasServer() { return !QvSDKData::Instance().config.sdkBaseUrl.empty(); }

SdkUpdatePrompt SdkBridge::UpdatePrompt() {
    const QvSDKData& d = QvSDKData::Instance();
    // Filled by position, so the order here must follow the fields of SdkUpdatePrompt.
    return {d.tUpdateUrl, d.tUpdateDesc, d.tIsForceUpdate, d.tIsNeedUpdate, d.tUpdateTitle};
}

// An empty watch alone is ambiguous: it is also empty for a callback that is no engine component.
// Only when callBackWatched is set does it mean the component was destroyed, and then null is
// returned instead of a dangling pointer.
IQvSDKCallBack* SdkBridge::CallBack() const {
    if (callBackWatched && !callBackWatch) return nullptr;
    return mQvSDKCallBack;
}

IQvSDKClickMask* SdkBridge::Mask() const {
    if (maskWatched && !maskWatch) return nullptr;
    return mSdkClickMask;
}

// Uses Existing() so that a callback going away during shutdown does not create a new facade. The
// comparison protects a newer callback: if B has replaced A, forgetting A leaves B in place.
void SdkBridge::ForgetCallBack(const IQvSDKCallBack* callBack) {
    SdkBridge* f = Existing();
    if (f && callBack && f->mQvSDKCallBack == callBack) f->mQvSDKCallBack = nullptr;
}

void SdkBridge::ForgetMask(const IQvSDKClickMask* mask) {
    SdkBridge* f = Existing();
    if (f && mask && f->mSdkClickMask == mask) f->mSdkClickMask = nullptr;
}

void SdkBridge::OnMessage(std::string_view name, const std::any& arg) {
    // An argument that is not a std::string is treated as empty text, and a name not listed below
    // is ignored. A new entry point must be added to this chain before the native side can reach
    // it.
    const std::string* p = std::any_cast<std::string>(&arg);
    const std::string text = p ? *p : std::string();
    if (name == "OnInitCallBack")
        OnInitCallBack(text);
    else if (name == "OnLoginCallBack")
        OnLoginCallBack(text);
    else if (name == "OnLogoutCallBack")
        OnLogoutCallBack(text);
    else if (name == "OnExitCallBack")
        OnExitCallBack(text);
    else if (name == "OnWebViewClosed")
        OnWebViewClosed(text);
    else if (name == "OnCommonCallBack")
        OnCommonCallBack(text);
    else if (name == "OnQvSDKLoginCallBack")
        OnQvSDKLoginCallBack(text);
}

// ---- channel, key, language, device ---------------------------------------------------------------

namespace {
// The platform questions need no facade object: the bridge keeps no state.
AndroidSdkBridge& Platform() {
    static AndroidSdkBridge bridge;
    return bridge;
}
} // namespace

std::optional<std::string> SdkBridge::GetMetaData(const std::string& name) { return Platform().GetMetaData(name); }

int32_t SdkBridge::GetSDKChanel() {
    SDKLog::Log("QvSDK Call GetSDKChanel!");
    std::optional<std::string> meta = GetMetaData("QvSdkChanel");
    const int32_t configured = static_cast<int32_t>(QvSDKData::Instance().config.sdkChanel);
    // Meta-data in the package wins over the configuration: "2" gives channel 2, while missing or
    // empty meta-data gives the configured channel without an error.
    if (!meta || meta->empty()) return configured;
    if (std::optional<int32_t> channel = eng::ParseInt(*meta)) return *channel;
    // A packaging mistake must not stop every SDK request: the configured channel serves.
    eng::Log::Error("QvSdkChanel meta-data is not a number; the configured channel is used");
    return configured;
}

// Follows the same precedence as the channel. The log gets a masked key, the caller the full one.
std::string SdkBridge::GetSDKKey() {
    std::optional<std::string> meta = GetMetaData("QvSdkKey");
    std::string key = meta && !meta->empty() ? *meta : QvSDKData::Instance().config.key;
    SDKLog::Log("GetSDKKey" + MaskSecret(key));
    return key;
}

// Setting 0 gives 1. Setting 1 derives the number from the login channel, so channel 2 gives 2 *
// 1000 + 1 = 2001. Any other setting is itself the answer.
int32_t SdkBridge::GetPaySDKChanel() {
    const int32_t setting = static_cast<int32_t>(QvSDKData::Instance().config.paySDKChanelEnum);
    if (setting == 0) return 1;
    if (setting == 1) return GetSDKChanel() * 1000 + 1;
    return setting;
}

int32_t SdkBridge::GetLanguage() {
    SDKLog::Log("QvSDK Call GetLanguage!");
    const int32_t set = static_cast<int32_t>(QvSDKData::Instance().tLanguageEnum);
    // 0 is SystemDefault, which defers to the device; any other value is the choice made at Init.
    if (set != 0) return set;
    return SdkLanguage::GetSystemLanguage();
}

std::string SdkBridge::GetDeviceUniqueIdentifier() {
    static constexpr std::string_view Key = "DeviceUniqueIdentifier";
    eng::Settings& s = eng::Settings::Current();
    // A stored identifier takes precedence over the device's, so the answer stays the same even if
    // the device later reports another one.
    std::string id = s.HasKey(Key) ? s.GetString(Key) : eng::Device::DeviceId();
    s.SetString(Key, id);
    return id;
}

std::optional<std::string> SdkBridge::GetVersionName() { return Platform().GetVersionName(); }

std::string SdkBridge::GetPackageName() { return Platform().GetPackageName().value_or(""); }

std::string SdkBridge::GetVersionCode() { return std::to_string(Platform().GetVersionCode()); }

// ---- start ----------------------------------------------------------------------------------------

void SdkBridge::Init(IQvSDKCallBack* callBack, bool debug, int32_t language, IQvSDKClickMask* sdkClickMask) {
    SdkBridge* f = Instance();
    f->mQvSDKCallBack = callBack;
    auto* callBackComponent = dynamic_cast<eng::Component*>(callBack);
    // The flag and the watch must be set together, as CallBack() reads both. A null callback, or
    // one that is no component, is left unwatched and must be withdrawn through Forget before it
    // is destroyed.
    f->callBackWatched = callBackComponent != nullptr;
    f->callBackWatch = callBackComponent ? eng::Ref<eng::Component>(callBackComponent) : eng::Ref<eng::Component>();
    f->mSdkClickMask = sdkClickMask;
    auto* maskComponent = dynamic_cast<eng::Component*>(sdkClickMask);
    f->maskWatched = maskComponent != nullptr;
    f->maskWatch = maskComponent ? eng::Ref<eng::Component>(maskComponent) : eng::Ref<eng::Component>();
    f->isDebug = debug;
    if (!sdkClickMask)
        eng::Log::Warning("SdkBridge.Init without a click mask: a caller whose screens are drawn with the 2D "
                          "widget toolkit must implement IQvSDKClickMask, or SDK screens let touches through");
    // Switched before the first log line below, so that line already obeys the debug choice.
    SDKLog::isLog = debug;
    SDKLog::Log(eng::Format("Sdk Init key {0} isDebug {1} language {2}", MaskSecret(GetSDKKey()),
                            debug ? "True" : "False", SDKLanguageName(language)));
    // From here on GetLanguage answers with this value, and 0 leaves the choice to the device.
    QvSDKData::Instance().tLanguageEnum = static_cast<SDKLanguageEnum>(language);
    QvMutiLanguage::LoadLanguage();
    QvNotification::Instance()->Init();
    // Without a server the platform side starts whatever the channel is. Its answer still arrives
    // at OnInitCallBack, but RequestLoginUrl then returns at once, so the game's callback is not
    // told of an initialisation.
    if (!HasServer()) {
        // The platform's side still starts; no answer is made up for the game.
        eng::Log::Error("the account SDK is offline: the package's sdkConfig names no SDK server");
        f->androidSdkBridge.Init("");
        return;
    }
    if (GetSDKChanel() == 1)
        QvAccountManager::Instance()->Init(callBack);
    else
        f->androidSdkBridge.Init("");
}

// The text is only logged; its arrival is the signal that the channel's SDK has answered and the
// server part of the start may begin.
void SdkBridge::OnInitCallBack(const std::string& info) {
    SDKLog::Log("渠道SDK Init Callback !" + MaskJsonMembers(info));
    RequestLoginUrl();
}

void SdkBridge::RequestLoginUrl() {
    if (!HasServer()) return;
    // One handler serves both outcomes, so GetLoginURLCallBack alone decides between going on and
    // trying again. It looks the facade up when the reply arrives instead of holding a pointer
    // that may have died by then.
    SdkCallback handler = [](const std::string& s) { SdkBridge::Instance()->GetLoginURLCallBack(s); };
    QvHttpRequest::Instance()->QvSDKGetLoginURL(handler, handler);
}

void SdkBridge::ScheduleLoginUrlRetry() {
    // Cancelling first keeps at most one retry pending, even if several failures arrive within the
    // 3 seconds.
    CancelInvoke("WaitGetLoginUrl");
    Invoke("WaitGetLoginUrl", [this] { WaitGetLoginUrl(); }, 3.0f);
}

void SdkBridge::WaitGetLoginUrl() { RequestLoginUrl(); }

// Moves the start on to the init request or repeats the base-address request after 3 seconds. Both
// a non-zero errCode and a reply that cannot be read lead to the retry, but only the former shows
// the player a message.
void SdkBridge::GetLoginURLCallBack(const std::string& info) {
    SDKLog::Log("GetLoginURLCallBack" + MaskJsonMembers(info));
    try {
        Value v = SdkJson::Parse(info);
        if (SdkJson::Text(v, "errCode") != "0") {
            CancelInvoke("WaitGetLoginUrl");
            QvAccountManager::Instance()->ShowTips(SdkJson::Text(v, "errMsg"));
            ScheduleLoginUrlRetry();
            return;
        }
        QvSDKData::SetLoginUrl(SdkJson::Text(v, "url"));
        QvHttpRequest::Instance()->QvSDKInit([](const std::string& s) { SdkBridge::Instance()->OnQvSDKInitCallBack(s); },
                                             [](const std::string& s) { SdkBridge::Instance()->OnQvSDKInitError(s); });
    } catch (const std::exception& e) {
        SDKLog::LogError(std::string("GetLoginURLCallBack failed: ") + e.what());
        ScheduleLoginUrlRetry();
    }
}

void SdkBridge::OnQvSDKInitCallBack(const std::string& info) {
    SDKLog::Log("OnQvSDKCallBack" + MaskJsonMembers(info));
    QvSDKData& data = QvSDKData::Instance();
    // Must run before the lines below, which read the update fields and the attribution key that
    // this reply brings.
    data.OnInit(info);
    // The game hears of the initialisation first and of the update prompt second. Without a
    // callback both are skipped, yet Facebook and attribution still start.
    if (IQvSDKCallBack* cb = CallBack()) {
        cb->OnInitCallBack(info);
        cb->ShowUpdate(data.tUpdateUrl, data.tUpdateDesc, data.tIsForceUpdate, data.tIsNeedUpdate, data.tUpdateTitle);
    }
    FBSdkBridge::Instance()->FBInit();
    if (!data.attributionKey.empty()) {
        Attribution::SetIsDebug(isDebug);
        Attribution::Init(data.attributionKey);
    }
}

void SdkBridge::OnQvSDKInitError(const std::string& info) {
    eng::Log::Error("sdk init request failed: " + MaskJsonMembers(info));
    if (info.empty()) return;
    // The failure text need not be JSON, hence the parse that does not throw; the player sees a
    // tip only if the text holds an errMsg.
    std::optional<Value> v = SdkJson::TryParse(info);
    if (v && SdkJson::Has(*v, "errMsg")) QvAccountManager::Instance()->ShowTips(SdkJson::Text(*v, "errMsg"));
}

// ---- login ----------------------------------------------------------------------------------------

void SdkBridge::Login() {
    SDKLog::Log("QvSDK Call Login!");
    // On channel 1 the account screens take over. Otherwise the platform's answer comes later
    // through OnLoginCallBack and is examined by LoginCheck.
    if (GetSDKChanel() == 1)
        QvAccountManager::Instance()->Login();
    else
        Instance()->androidSdkBridge.Login("");
}

void SdkBridge::OnLoginCallBack(const std::string& info) {
    SDKLog::Log("渠道SDK Login Callback !" + MaskJsonMembers(info));
    LoginCheck(info);
}

namespace {
// The failure text the game receives, always valid JSON.
std::string LoginFailureText(const std::string& message) {
    // Built as a JSON value so that quotes in the message are escaped. This matters because
    // LoginCheck puts the channel's own JSON into it.
    Value v = Value::object();
    v["errCode"] = 1;
    v["errMsg"] = message;
    return SdkJson::Dump(v);
}
} // namespace

void SdkBridge::LoginFailed(const std::string& detail) {
    if (IQvSDKCallBack* cb = CallBack()) cb->OnLoginCallBack(LoginFailureText(eng::Format(LoginErrorFormat, detail)));
}

// Sets state and the stored user from the channel's result. NeedCheckSesson and Success go on to
// the server, whose reply answers the game; a failure is answered here directly.
void SdkBridge::LoginCheck(const std::string& logResult) {
    if (logResult.empty()) {
        if (IQvSDKCallBack* cb = CallBack()) cb->OnLoginCallBack(LoginFailureText(LoginEmptyError));
        return;
    }
    // The masked copy is made before the try block because the catch below also puts it into the
    // text for the game.
    const std::string shown = MaskJsonMembers(logResult);
    try {
        SDKLog::Log(shown);
        // Kept unmasked and before parsing, so it holds even a result that turns out unreadable; a
        // logout clears it.
        lastLoginInfo = logResult;
        Value v = SdkJson::Parse(logResult);
        // Preset to failure: if loginstate is not a number, ParseDecimal throws and state does not
        // keep the value of an earlier login.
        state = LoginStat::Filed;
        state = static_cast<LoginStat>(SdkJson::ParseDecimal(SdkJson::Text(v, "loginstate"), "loginstate"));
        QvSDKData& data = QvSDKData::Instance();
        switch (state) {
        // The channel's word is not enough here: the session goes to the server for checking, and
        // isLogin stays false meanwhile.
        case LoginStat::NeedCheckSesson:
            isLogin = false;
            data.chanelUserId = SdkJson::Text(v, "userId");
            LoginNotifyServer(data.chanelUserId, SdkJson::Text(v, "session"));
            break;
        case LoginStat::Filed:
            isLogin = false;
            data.chanelUserId.clear();
            LoginFailed("");
            break;
        case LoginStat::Success: {
            const std::string userId = SdkJson::Text(v, "userId");
            // A repeated success for the same user changes nothing stored; only the server login
            // is sent again.
            if (isLogin && userId == data.chanelUserId) {
                LoginNotifyServer(userId, "");
                break;
            }
            // Only channel 2 names the sub-channel in its result; for other channels the value
            // already held is kept.
            std::string platformId = GetSDKChanel() == 2 ? SdkJson::Text(v, "platformId") : data.subChannelId;
            isLogin = true;
            data.chanelUserId = userId;
            data.subChannelId = platformId;
            LoginNotifyServer(userId, "");
            break;
        }
        default:
            break;
        }
    } catch (const std::exception& e) {
        SDKLog::LogError(std::string("Login failed :") + e.what());
        // Anything thrown inside the block ends here, so the game gets a failure text instead of
        // silence.
        LoginFailed(shown + "exception :" + e.what());
    }
}

// The session is empty after a plain Success, as only NeedCheckSesson supplies one.
void SdkBridge::LoginNotifyServer(const std::string& userId, const std::string& session) {
    QvHttpRequest::Instance()->QvSDKLogin(1, userId, std::nullopt, std::nullopt, session,
                                          [](const std::string& s) { SdkBridge::Instance()->OnQvSDKLoginCallBack(s); });
}

void SdkBridge::OnQvSDKLoginCallBack(const std::string& info) {
    Value v;
    try {
        v = SdkJson::Parse(info);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("sdk login reply: ") + e.what());
        return;
    }
    // The account id is stored before the game is called, so QvAccountID() is already right inside
    // its callback. A refusal by the server is passed on unchanged and leaves the old id.
    if (SdkJson::Has(v, "errCode") && SdkJson::Text(v, "errCode") == "0" && SdkJson::Has(v, "tAccountId"))
        QvSDKData::Instance().mQvAccountId = SdkJson::Text(v, "tAccountId");
    if (IQvSDKCallBack* cb = CallBack()) cb->OnLoginCallBack(info);
}

// ---- logout and exit --------------------------------------------------------------------------------

void SdkBridge::Logout() {
    SDKLog::Log("QvSDK Call Logout!");
    SdkBridge* f = Instance();
    if (GetSDKChanel() != 1) {
        f->androidSdkBridge.Logout("");
        return;
    }
    // Channel 1 has no platform SDK to wait for, so the logout is completed within this call,
    // after Facebook's own session is ended if it was used.
    if (QvSDKData::Instance().IsFBLogin()) FBSdkBridge::Instance()->FBLogout();
    f->OnLogoutCallBack("");
}

void SdkBridge::OnLogoutCallBack(const std::string& info) {
    SDKLog::Log("渠道SDK Logout Callback !" + MaskJsonMembers(info));
    // Cleared before the game is told, so IsLogin() is already false inside its callback.
    isLogin = false;
    lastLoginInfo.clear();
    if (IQvSDKCallBack* cb = CallBack()) cb->OnLogoutCallBack(info);
}

void SdkBridge::Exit() {
    SDKLog::Log("QvSDK Call Exit!");
    SdkBridge* f = Instance();
    QvAccountManager* screens = QvAccountManager::Instance();
    // While an SDK screen is open, an exit request closes the top one instead of leaving. With two
    // screens stacked, it takes a third request to reach the exit itself.
    if (!screens->IsCanQuit()) {
        screens->CloseTop();
        return;
    }
    if (GetSDKChanel() == 1)
        f->OnExitCallBack("");
    else
        f->androidSdkBridge.Exit("");
}

void SdkBridge::OnExitCallBack(const std::string& info) {
    SDKLog::Log("SDK Exit Callback !" + info);
    // Only the exact text "success" quits, and then the game is not called. Any other text,
    // including the empty one sent on channel 1, leaves the decision to the game.
    if (info == "success") {
        SdkPlatform::Quit();
        return;
    }
    if (IQvSDKCallBack* cb = CallBack()) cb->OnExitCallBack(info);
}

void SdkBridge::OnWebViewClosed(const std::string&) {
    // The action is taken out and the member emptied before it runs. It may therefore open another
    // web view, whose own action is not wiped, and a second close message does nothing.
    std::function<void()> action = std::move(onWebViewClosed);
    onWebViewClosed = nullptr;
    if (action) action();
}

} // namespace Devozaz
