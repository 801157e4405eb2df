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

std::string SDKLanguageName(int32_t language) {
    static const char* names[] = {"SystemDefault", "ChineseSimplified",  "English", "ChineseTraditional",
                                  "Japanese",      "Korean",             "Max"};
    if (language >= 0 && language <= 6) return names[language];
    return std::to_string(language);
}

int32_t SdkLanguage::GetSystemLanguage() {
    std::string code = eng::ToLower(SdkPlatform::SystemLanguage());
    std::vector<std::string> parts = eng::Split(code, '-');
    const std::string lang = parts.empty() ? std::string() : parts[0];
    if (lang == "zh") {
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
    if (SdkBridge* live = instance.Get()) return live;
    eng::Ref<eng::GameObject> go = eng::GameObject::Create(std::string(ObjectName));
    eng::Object::DontDestroyOnLoad(go);
    SdkBridge* made = go->AddComponent<SdkBridge>();
    instance = eng::Ref<SdkBridge>(made);
    return made;
}

void SdkBridge::OnDestroy() { instance = {}; }

void SdkBridge::Update() { Poll(); }

void SdkBridge::Poll() {
    eng::DeliverNativeAnswers();
    SdkBridge* f = Existing();
    if (!f || !f->startAnswerPending) return;
    f->startAnswerPending = false;
    const SdkUpdatePrompt prompt = initAnswer;
    if (IQvSDKCallBack* cb = f->CallBack()) {
        cb->OnInitCallBack(initInfo);
        cb->ShowUpdate(prompt.tUpdateUrl, prompt.tUpdateDesc, prompt.tIsForceUpdate, prompt.tIsNeedUpdate,
                       prompt.tUpdateTitle);
    }
}

bool SdkBridge::HasServer() { return !QvSDKData::Instance().config.sdkBaseUrl.empty(); }

SdkUpdatePrompt SdkBridge::UpdatePrompt() {
    if (!HasServer()) return initAnswer;
    const QvSDKData& d = QvSDKData::Instance();
    return {d.tUpdateUrl, d.tUpdateDesc, d.tIsForceUpdate, d.tIsNeedUpdate, d.tUpdateTitle};
}

IQvSDKCallBack* SdkBridge::CallBack() const {
    if (callBackWatched && !callBackWatch) return nullptr;
    return mQvSDKCallBack;
}

IQvSDKClickMask* SdkBridge::Mask() const {
    if (maskWatched && !maskWatch) return nullptr;
    return mSdkClickMask;
}

void SdkBridge::ForgetCallBack(const IQvSDKCallBack* callBack) {
    SdkBridge* f = Existing();
    if (f && callBack && f->mQvSDKCallBack == callBack) f->mQvSDKCallBack = nullptr;
}

void SdkBridge::ForgetMask(const IQvSDKClickMask* mask) {
    SdkBridge* f = Existing();
    if (f && mask && f->mSdkClickMask == mask) f->mSdkClickMask = nullptr;
}

void SdkBridge::OnMessage(std::string_view name, const std::any& arg) {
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
    if (!meta || meta->empty()) return configured;
    if (std::optional<int32_t> channel = eng::ParseInt(*meta)) return *channel;
    // A packaging mistake must not stop every SDK request: the configured channel serves.
    eng::Log::Error("QvSdkChanel meta-data is not a number; the configured channel is used");
    return configured;
}

std::string SdkBridge::GetSDKKey() {
    std::optional<std::string> meta = GetMetaData("QvSdkKey");
    std::string key = meta && !meta->empty() ? *meta : QvSDKData::Instance().config.key;
    SDKLog::Log("GetSDKKey" + MaskSecret(key));
    return key;
}

int32_t SdkBridge::GetPaySDKChanel() {
    const int32_t setting = static_cast<int32_t>(QvSDKData::Instance().config.paySDKChanelEnum);
    if (setting == 0) return 1;
    if (setting == 1) return GetSDKChanel() * 1000 + 1;
    return setting;
}

int32_t SdkBridge::GetLanguage() {
    SDKLog::Log("QvSDK Call GetLanguage!");
    const int32_t set = static_cast<int32_t>(QvSDKData::Instance().tLanguageEnum);
    if (set != 0) return set;
    return SdkLanguage::GetSystemLanguage();
}

std::string SdkBridge::GetDeviceUniqueIdentifier() {
    static constexpr std::string_view Key = "DeviceUniqueIdentifier";
    eng::Settings& s = eng::Settings::Current();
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
    SDKLog::isLog = debug;
    SDKLog::Log(eng::Format("Sdk Init key {0} isDebug {1} language {2}", MaskSecret(GetSDKKey()),
                            debug ? "True" : "False", SDKLanguageName(language)));
    QvSDKData::Instance().tLanguageEnum = static_cast<SDKLanguageEnum>(language);
    QvMutiLanguage::LoadLanguage();
    QvNotification::Instance()->Init();
    if (!HasServer()) {
        eng::Log::Warning("this build names no SDK server: the SDK answers its own start");
        f->androidSdkBridge.Init("");
        f->startAnswerPending = true;
        return;
    }
    if (GetSDKChanel() == 1)
        QvAccountManager::Instance()->Init(callBack);
    else
        f->androidSdkBridge.Init("");
}

void SdkBridge::OnInitCallBack(const std::string& info) {
    SDKLog::Log("渠道SDK Init Callback !" + info);
    RequestLoginUrl();
}

void SdkBridge::RequestLoginUrl() {
    if (!HasServer()) return;
    SdkCallback handler = [](const std::string& s) { SdkBridge::Instance()->GetLoginURLCallBack(s); };
    QvHttpRequest::Instance()->QvSDKGetLoginURL(handler, handler);
}

void SdkBridge::ScheduleLoginUrlRetry() {
    CancelInvoke("WaitGetLoginUrl");
    Invoke("WaitGetLoginUrl", [this] { WaitGetLoginUrl(); }, 3.0f);
}

void SdkBridge::WaitGetLoginUrl() { RequestLoginUrl(); }

void SdkBridge::GetLoginURLCallBack(const std::string& info) {
    SDKLog::Log("GetLoginURLCallBack" + info);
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
    data.OnInit(info);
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
    eng::Log::Error("sdk init request failed: " + info);
    if (info.empty()) return;
    std::optional<Value> v = SdkJson::TryParse(info);
    if (v && SdkJson::Has(*v, "errMsg")) QvAccountManager::Instance()->ShowTips(SdkJson::Text(*v, "errMsg"));
}

// ---- login ----------------------------------------------------------------------------------------

void SdkBridge::Login() {
    SDKLog::Log("QvSDK Call Login!");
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
    Value v = Value::object();
    v["errCode"] = 1;
    v["errMsg"] = message;
    return SdkJson::Dump(v);
}
} // namespace

void SdkBridge::LoginFailed(const std::string& detail) {
    if (IQvSDKCallBack* cb = CallBack()) cb->OnLoginCallBack(LoginFailureText(eng::Format(LoginErrorFormat, detail)));
}

void SdkBridge::LoginCheck(const std::string& logResult) {
    if (logResult.empty()) {
        if (IQvSDKCallBack* cb = CallBack()) cb->OnLoginCallBack(LoginFailureText(LoginEmptyError));
        return;
    }
    const std::string shown = MaskJsonMembers(logResult);
    try {
        SDKLog::Log(shown);
        lastLoginInfo = logResult;
        Value v = SdkJson::Parse(logResult);
        state = LoginStat::Filed;
        state = static_cast<LoginStat>(SdkJson::ParseDecimal(SdkJson::Text(v, "loginstate"), "loginstate"));
        QvSDKData& data = QvSDKData::Instance();
        switch (state) {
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
            if (isLogin && userId == data.chanelUserId) {
                LoginNotifyServer(userId, "");
                break;
            }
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
        LoginFailed(shown + "exception :" + e.what());
    }
}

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
    if (QvSDKData::Instance().IsFBLogin()) FBSdkBridge::Instance()->FBLogout();
    f->OnLogoutCallBack("");
}

void SdkBridge::OnLogoutCallBack(const std::string& info) {
    SDKLog::Log("渠道SDK Logout Callback !" + info);
    isLogin = false;
    lastLoginInfo.clear();
    if (IQvSDKCallBack* cb = CallBack()) cb->OnLogoutCallBack(info);
}

void SdkBridge::Exit() {
    SDKLog::Log("QvSDK Call Exit!");
    SdkBridge* f = Instance();
    QvAccountManager* screens = QvAccountManager::Instance();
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
    if (info == "success") {
        SdkPlatform::Quit();
        return;
    }
    if (IQvSDKCallBack* cb = CallBack()) cb->OnExitCallBack(info);
}

void SdkBridge::OnWebViewClosed(const std::string&) {
    std::function<void()> action = std::move(onWebViewClosed);
    onWebViewClosed = nullptr;
    if (action) action();
}

// ---- payment ----------------------------------------------------------------------------------------

void SdkBridge::Pay(int32_t itemId, int32_t amount, const std::string& userid, const std::string& userNickName,
                    const std::string& serverId, const std::string& userLv, const std::string& callBackInfo,
                    const std::string& extraData) {
    if (QvSDKData::Instance().config.paySDKChanelEnum == PaySDKChanelEnum::AliPayAndWeChat) {
        QvAccountManager::Instance()->ShowQvMutiPay(itemId, amount, userid, userNickName, serverId, userLv,
                                                    callBackInfo, extraData);
        return;
    }
    QvHttpRequest::Instance()->QvPayReq(GetPaySDKChanel(), QvSDKData::Instance().mQvAccountId, std::to_string(itemId),
                                        userid, userNickName, serverId, userLv, callBackInfo,
                                        [](const std::string& s) { SdkBridge::Instance()->OnQvPayReqCallBack(s, ""); });
}

void SdkBridge::OnQvPayReqCallBack(const std::string& info, const std::string& extraStr) {
    SDKLog::Log("OnQvPayReqCallBack " + info + " " + extraStr);
    try {
        Value v = SdkJson::Parse(info);
        if (SdkJson::Int(v, "errCode") != 0) {
            QvAccountManager::Instance()->ShowTipPayCallBack(SdkJson::Text(v, "errMsg"));
            return;
        }
        float price = 0.0f;
        if (SdkJson::Has(v, "price")) {
            std::optional<float> p = eng::ParseFloat(SdkJson::Text(v, "price"));
            if (!p) throw SdkJson::Error("\"price\" is not a number");
            price = *p;
        }
        const std::string callBackInfo = SdkJson::Text(v, "extra");
        const std::string callBackUrl = SdkJson::Text(v, "tCallBackUrl");
        const std::string rechargeId = SdkJson::Text(v, "tChannelConfig");
        const std::string itemName = SdkJson::Has(v, "tName") ? SdkJson::Text(v, "tName") : std::string();
        androidSdkBridge.Pay(rechargeId, price, itemName, 1, callBackInfo, callBackUrl, extraStr);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("pay order reply failed, no payment: ") + e.what());
    }
}

void SdkBridge::PaySuccessLog(float price, const std::string& currency) {
    FBSdkBridge::Instance()->FBLogPurchases(price, currency);
    Attribution::TrackEvent("af_purchase", {{"af_revenue", eng::NativeArg(price)}, {"af_currency", currency}});
}

// ---- role reports -----------------------------------------------------------------------------------

void SdkBridge::SetRoleData(const std::string& userid, const std::string& userNickName, const std::string& userLv,
                            const std::string& vipLv, const std::string& serverId, const std::string& serverName,
                            const std::string& extraData) {
    SdkBridge* f = Instance();
    QvSDKData& d = QvSDKData::Instance();
    d.gameUserId = userid;
    d.userNickName = userNickName;
    d.serverId = serverId;
    d.serverName = serverName;
    QvHttpRequest* http = QvHttpRequest::Instance();
    http->QvFBInit(d.mQvAccountId, userid, serverId, [](const std::string& s) { SdkBridge::Instance()->OnQvFBInitCallBack(s); });
    http->QvFiveStarInfo(d.mQvAccountId, userid, serverId,
                         [](const std::string& s) { SdkBridge::Instance()->OnQvFiveStarInfoInitCallBack(s); });
    http->QvSDKRoleEnter(d.mQvAccountId, serverId, userNickName, userLv, userid);
    FBSdkBridge::Instance()->FBLogLogin(d.mQvAccountId, userid);
    if (d.IsUseAttribution()) {
        Attribution::SetCustomerUserId(d.mQvAccountId + "_" + userid);
        Attribution::TrackEvent("af_login");
    }
    f->androidSdkBridge.SetRoleData(userid, userNickName, userLv, vipLv, serverId, serverName, extraData);
}

void SdkBridge::CreateRole(const std::string& userid, const std::string& userNickName, const std::string& userLv,
                           const std::string& serverId, const std::string& serverName, const std::string& extraData) {
    Instance()->androidSdkBridge.CreateRole(userid, userNickName, userLv, serverId, serverName, extraData);
}

void SdkBridge::UserLvUp(const std::string& userid, const std::string& userNickName, const std::string& userLv,
                         const std::string& vipLv, const std::string& serverId, const std::string& serverName,
                         const std::string& extraData) {
    if (std::optional<int32_t> level = eng::ParseInt(userLv); level && *level % 10 == 0) {
        FBSdkBridge::Instance()->FBLogLevelUp(*level);
        if (QvSDKData::Instance().IsUseAttribution()) Attribution::TrackEvent("af_level_achieved", {{"af_level", userLv}});
    }
    QvHttpRequest::Instance()->QvSDKRoleLvUp(userLv, userid);
    Instance()->androidSdkBridge.UserLvUp(userid, userNickName, userLv, vipLv, serverId, serverName, extraData);
}

void SdkBridge::OnQvFBInitCallBack(const std::string& info) {
    SDKLog::Log("OnQvFBInitCallBack " + info);
    QvSDKData::Instance().LoadFBData(info);
    QvAccountManager::Instance()->ReFreshFB();
    OnFBShareInfoChanged();
}

// ---- rating and Facebook share state ----------------------------------------------------------------

void SdkBridge::OpenFiveStar() {
    QvSDKData& d = QvSDKData::Instance();
    SdkPlatform::OpenURL(d.tUpdateUrl);
    QvHttpRequest::Instance()->QvFiveStarOpen(
        d.mQvAccountId, d.gameUserId, d.serverId,
        [](const std::string& s) { SdkBridge::Instance()->OnQvFiveStarInfoInitCallBack(s); });
}

void SdkBridge::OnQvFiveStarInfoInitCallBack(const std::string& info) { OnFiveStarInfoChanged(info); }

void SdkBridge::OnFiveStarInfoChanged(const std::string& info) {
    std::optional<Value> v = SdkJson::TryParse(info);
    if (!v) {
        eng::Log::Error("OnFiveStarInfoChanged error : reply is not JSON");
        return;
    }
    if (!SdkJson::Has(*v, "errCode") || SdkJson::Text(*v, "errCode") != "0") {
        eng::Log::Error("OnFiveStarInfoChanged error :" + info);
        return;
    }
    if (IQvSDKCallBack* cb = CallBack()) cb->OnFiveStarInfoChangedCallBack(info);
}

void SdkBridge::OnFBShareInfoChanged() {
    SdkBridge* f = Instance();
    const std::shared_ptr<QvFBData>& data = QvSDKData::Instance().mQvFBData;
    // Before the first Facebook information there is nothing to show.
    const int32_t isNeedShow = data ? data->tIsNeedShow : 0;
    const int32_t tips = data ? data->GetTipsNum() : 0;
    const std::string text = "{\"isNeedShow\":" + std::to_string(isNeedShow) + ",\"tipsNum\":" + std::to_string(tips) + "}";
    if (IQvSDKCallBack* cb = f->CallBack()) cb->OnFBShareInfoChangedCallBack(text);
}

// ---- pages, web view, mask ----------------------------------------------------------------------------

namespace {
std::string Escape(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}
} // namespace

std::string SdkBridge::BugReportAddress(const std::string& tUserId, const std::string& tServerId,
                                        const std::string& tNickName) {
    QvSDKData& d = QvSDKData::Instance();
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"tAccountId", d.mQvAccountId},
        {"tUserId", tUserId},
        {"tServerId", tServerId},
        {"tNickName", tNickName},
        {"tKey", GetSDKKey()},
        {"tLanguageEnum", std::to_string(GetLanguage())},
        {"tChannel", std::to_string(GetSDKChanel())},
        {"tDeviceId", GetDeviceUniqueIdentifier()},
        {"tVersionId", GetVersionName().value_or("")},
        {"tPacketName", GetPackageName()},
        {"tDeviceMode", SdkPlatform::deviceModel},
        {"tOperatingSystem", SdkPlatform::OperatingSystem()},
        {"tGraphicsDeviceName", SdkPlatform::graphicsDeviceName}};
    std::string url = d.bugReportUrl + "?";
    for (size_t i = 0; i < pairs.size(); ++i)
        url += (i ? "&" : "") + eng::Format("{0}={1}", Escape(pairs[i].first), Escape(pairs[i].second));
    return url;
}

void SdkBridge::QvSDKBugReport(const std::string& tUserId, const std::string& tServerId, const std::string& tNickName) {
    SdkPlatform::OpenURL(BugReportAddress(tUserId, tServerId, tNickName));
}

void SdkBridge::ShowFB() { QvAccountManager::Instance()->ShowFBShare(); }

void SdkBridge::OpenUpdateUrl() { SdkPlatform::OpenURL(QvSDKData::Instance().tUpdateUrl); }

void SdkBridge::ShowUserCenter(const std::string& info) { Instance()->androidSdkBridge.ShowUserCenter(info); }

void SdkBridge::SetExtraData(const std::string& info) { Instance()->androidSdkBridge.SetExtraData(info); }

void SdkBridge::ShowWebView(const std::string& url, float x, float y, float width, float height,
                            std::function<void()> onViewClosed) {
    SdkBridge* f = Instance();
    f->onWebViewClosed = std::move(onViewClosed);
    f->androidSdkBridge.ShowWebView(url, x, y, width, height);
}

void SdkBridge::CloseWebView() { Instance()->androidSdkBridge.CloseWebView(); }

bool SdkBridge::IsLogin() { return Instance()->isLogin; }

std::string SdkBridge::QvAccountID() { return QvSDKData::Instance().mQvAccountId; }

std::string SdkBridge::SDKUserID() { return QvSDKData::Instance().chanelUserId; }

void SdkBridge::ShowMask() {
    if (IQvSDKClickMask* m = Instance()->Mask()) m->ShowClickMask();
}

void SdkBridge::HideMask() {
    if (IQvSDKClickMask* m = Instance()->Mask()) m->HideClickMask();
}

} // namespace Devozaz
