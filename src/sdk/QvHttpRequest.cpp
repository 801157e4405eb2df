#include "src/sdk/QvHttpRequest.h"

#include <cmath>
#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "src/sdk/QvAccountManager.h"
#include "src/sdk/QvSDKData.h"
#include "src/sdk/SDKLog.h"
#include "src/sdk/SdkBridge.h"
#include "src/sdk/SdkJson.h"
#include "src/sdk/SdkPlatform.h"

namespace Devozaz {

using eng::net::HttpForm;

QvHttpRequest* QvHttpRequest::Instance() {
    if (QvHttpRequest* live = instance.Get()) return live;
    SdkBridge* facade = SdkBridge::Instance();
    QvHttpRequest* made = facade->gameObject()->AddComponent<QvHttpRequest>();
    instance = eng::Ref<QvHttpRequest>(made);
    return made;
}

QvHttpRequest::~QvHttpRequest() = default;

void QvHttpRequest::OnDestroy() { instance = {}; }

void QvHttpRequest::AddCommonInfo(HttpForm& form) {
    SdkBridge* f = SdkBridge::Instance();
    form.emplace_back("tKey", f->GetSDKKey());
    form.emplace_back("tLanguageEnum", std::to_string(f->GetLanguage()));
    form.emplace_back("tChannel", std::to_string(f->GetSDKChanel()));
    form.emplace_back("tDeviceId", SdkBridge::GetDeviceUniqueIdentifier());
    form.emplace_back("tVersionId", SdkBridge::GetVersionName().value_or(""));
    form.emplace_back("tPacketName", f->GetPackageName());
    form.emplace_back("tSystemPlat", std::to_string(SdkBridge::RuntimePlatform));
    form.emplace_back("tDeviceMode", SdkPlatform::deviceModel);
    form.emplace_back("tOperatingSystem", SdkPlatform::OperatingSystem());
    form.emplace_back("tGraphicsDeviceName", SdkPlatform::graphicsDeviceName);
}

std::string QvHttpRequest::GetTimeStamp() {
    // Local now minus the epoch as a local time: the time zone's offset now against its offset
    // on 1970-01-01.
    const int64_t nowMs = eng::WallClock::NowMs();
    const std::tm now = SdkPlatform::ToLocal(nowMs / 1000);
    const std::tm epoch = SdkPlatform::ToLocal(0);
    const int64_t ms = nowMs + (static_cast<int64_t>(now.tm_gmtoff) - static_cast<int64_t>(epoch.tm_gmtoff)) * 1000;
    return std::to_string(ms);
}

namespace {

bool IsSecretField(const std::string& name) {
    // The Facebook login result is a login credential like the password.
    return name == "tKey" || name == "tPwd" || name == "tSrcPwd" || name == "tNowPwd" || name == "tSession" ||
           name == "tAllFacebookId";
}

} // namespace

std::string QvHttpRequest::LogForm(const std::string& url, const HttpForm& fields) {
    std::string out = url + "?";
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out += "&";
        out += fields[i].first + "=" + (IsSecretField(fields[i].first) ? MaskSecret(fields[i].second) : fields[i].second);
    }
    return out;
}

void QvHttpRequest::Start(std::string url, HttpForm fields, bool showLoading, SdkCallback success, SdkCallback error) {
    SendHttp(url, std::move(fields), true, showLoading, std::move(success), std::move(error));
}

void QvHttpRequest::SendHttp(const std::string& url, HttpForm args, bool isPost, bool isShowLoading,
                             SdkCallback success, SdkCallback error) {
    StartRoutine(Run(url, std::move(args), isPost, isShowLoading, std::move(success), std::move(error)), "QvHttp");
}

eng::Routine QvHttpRequest::Run(std::string url, HttpForm fields, bool isPost, bool isShowLoading, SdkCallback success,
                                SdkCallback error) {
    if (isShowLoading) QvAccountManager::Instance()->ShowLoading();
    if (!http) http = std::make_unique<eng::net::HttpSession>();
    std::shared_ptr<eng::net::HttpRequest> request;
    if (isPost) {
        SDKLog::Log("sdk url :" + LogForm(url, fields));
        request = http->PostForm(url, fields);
    } else {
        std::string address = url + "?";
        for (size_t i = 0; i < fields.size(); ++i) address += (i ? "&" : "") + fields[i].first + "=" + fields[i].second;
        eng::Log::Info(LogForm(url, fields));
        request = http->Get(address);
    }
    eng::net::HttpRequest* r = request.get();
    co_await eng::WaitUntil([r] { return r->IsDone(); });
    try {
        if (request->Error().empty()) {
            SDKLog::Log("sdk backMsg = " + MaskJsonMembers(request->Text()));
            if (success) success(request->Text());
        } else {
            eng::Log::Info("sdk request failed: " + request->Error());
            if (error) error(request->Error());
        }
    } catch (const std::exception& e) {
        eng::Log::Error("sdk reply handler failed: " + std::string(e.what()));
    }
    request.reset();
    QvAccountManager::Instance()->CloseLoading();
}

void QvHttpRequest::QvSDKGetLoginURL(SdkCallback success, SdkCallback error) {
    HttpForm form;
    AddCommonInfo(form);
    Start(QvSDKData::Instance().config.sdkBaseUrl, std::move(form), true, std::move(success), std::move(error));
}

void QvHttpRequest::QvSDKInit(SdkCallback success, SdkCallback error) {
    HttpForm form;
    AddCommonInfo(form);
    Start(QvSDKData::Instance().GetInitURL(), std::move(form), true, std::move(success), std::move(error));
}

void QvHttpRequest::QvSDKLogin(int32_t loginType, const std::string& account, std::optional<std::string> pwd,
                               std::optional<std::string> mail, std::optional<std::string> session,
                               SdkCallback success) {
    HttpForm form;
    std::string channelId = account;
    if (loginType == 3) {
        SdkJson::Value result = SdkJson::Parse(account);
        channelId = SdkJson::Text(result, "id");
        form.emplace_back("tAllFacebookId", account);
    }
    form.emplace_back("tChannelId", channelId);
    if (pwd) form.emplace_back("tPwd", *pwd);
    if (session) form.emplace_back("tSession", *session);
    if (mail) form.emplace_back("tMail", *mail);
    form.emplace_back("tLoginType", std::to_string(loginType));
    AddCommonInfo(form);
    Start(QvSDKData::Instance().GetLoginURL(), std::move(form), true, std::move(success));
}

void QvHttpRequest::QvSDKQuickLogin(SdkCallback success, SdkCallback error) {
    HttpForm form;
    AddCommonInfo(form);
    Start(QvSDKData::Instance().GetQuickLoginURL(), std::move(form), true, std::move(success), std::move(error));
}

void QvHttpRequest::QvSDKBind(const std::string& account, const std::string& pwd, const std::string& fbids,
                              SdkCallback success, const std::string&, SdkCallback error) {
    HttpForm form{{"tChannelId", account}, {"tPwd", pwd}};
    if (!fbids.empty()) form.emplace_back("tAllFacebookId", fbids);
    AddCommonInfo(form);
    Start(QvSDKData::Instance().GetBindURL(), std::move(form), true, std::move(success), std::move(error));
}

void QvHttpRequest::QvSDKChangePwd(const std::string& account, const std::string& srcPwd, const std::string& newPwd,
                                   SdkCallback success) {
    HttpForm form{{"tSrcPwd", srcPwd}, {"tNowPwd", newPwd}, {"tChannelId", account}};
    AddCommonInfo(form);
    Start(QvSDKData::Instance().GetChangePwdURL(), std::move(form), true, std::move(success));
}

void QvHttpRequest::QvPayReq(int32_t payChanel, const std::string& accountId, const std::string& tStageId,
                             const std::string& userId, const std::string& userNickName, const std::string& serverId,
                             const std::string& userLv, const std::string& tExtra1, SdkCallback success) {
    HttpForm form;
    AddCommonInfo(form);
    form.emplace_back("tAccountId", accountId);
    form.emplace_back("tExtra1", tExtra1);
    form.emplace_back("tTime", GetTimeStamp());
    form.emplace_back("tPayChannel", std::to_string(payChanel));
    form.emplace_back("tStageId", tStageId);
    form.emplace_back("tUserId", userId);
    form.emplace_back("tServerId", serverId);
    form.emplace_back("tNickName", userNickName);
    form.emplace_back("tLv", userLv);
    Start(QvSDKData::Instance().GetQvPayReqURL(), std::move(form), true, std::move(success));
}

void QvHttpRequest::QvSDKRoleEnter(const std::string& tAccountId, const std::string& tServerId,
                                   const std::string& tName, const std::string& tLv, const std::string& tUserId) {
    HttpForm form{{"tAccountId", tAccountId}, {"tServerId", tServerId}, {"tName", tName}, {"tLv", tLv},
                  {"tUserId", tUserId}};
    AddCommonInfo(form);
    Start(QvSDKData::Instance().GetQvRoleEnterURL(), std::move(form), false, {});
}

void QvHttpRequest::QvSDKRoleLvUp(const std::string& tLv, const std::string& tUserId) {
    HttpForm form{{"tLv", tLv}, {"tUserId", tUserId}};
    AddCommonInfo(form);
    Start(QvSDKData::Instance().GetQvRoleLvUpURL(), std::move(form), false, {});
}

void QvHttpRequest::AddRoleFields(HttpForm& form, const std::string& accountId, const std::string& userId,
                                  const std::string& serverId) {
    AddCommonInfo(form);
    form.emplace_back("tAccountId", accountId);
    form.emplace_back("tUserId", userId);
    form.emplace_back("tServerId", serverId);
}

void QvHttpRequest::QvFBInit(const std::string& accountId, const std::string& userId, const std::string& serverId,
                             SdkCallback success) {
    HttpForm form;
    AddRoleFields(form, accountId, userId, serverId);
    Start(QvSDKData::Instance().GetFBInitURL(), std::move(form), false, std::move(success));
}

void QvHttpRequest::QvFiveStarInfo(const std::string& accountId, const std::string& userId,
                                   const std::string& serverId, SdkCallback success) {
    HttpForm form;
    AddRoleFields(form, accountId, userId, serverId);
    Start(QvSDKData::Instance().GetFiveStarInfoURL(), std::move(form), false, std::move(success));
}

void QvHttpRequest::QvFiveStarOpen(const std::string& accountId, const std::string& userId,
                                   const std::string& serverId, SdkCallback success) {
    HttpForm form;
    AddRoleFields(form, accountId, userId, serverId);
    Start(QvSDKData::Instance().GetFiveStarOpenURL(), std::move(form), false, std::move(success));
}

void QvHttpRequest::QvFBShare(SdkCallback success) {
    QvSDKData& d = QvSDKData::Instance();
    HttpForm form;
    AddRoleFields(form, d.mQvAccountId, d.gameUserId, d.serverId);
    Start(d.GetFBShareURL(), std::move(form), true, std::move(success));
}

void QvHttpRequest::QvFBInvite(const std::string& inviteFriends, SdkCallback success) {
    QvSDKData& d = QvSDKData::Instance();
    HttpForm form;
    AddRoleFields(form, d.mQvAccountId, d.gameUserId, d.serverId);
    form.emplace_back("tInviteFriend", inviteFriends);
    Start(d.GetFBInviteURL(), std::move(form), true, std::move(success));
}

} // namespace Devozaz
