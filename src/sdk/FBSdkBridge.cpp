#include "src/sdk/FBSdkBridge.h"

#include "engine/core/GameObject.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/NativeSide.h"
#include "src/sdk/AndroidSdkBridge.h"
#include "src/sdk/QvAccountManager.h"
#include "src/sdk/QvHttpRequest.h"
#include "src/sdk/QvSDKData.h"
#include "src/sdk/SDKLog.h"
#include "src/sdk/SdkBridge.h"

namespace Devozaz {

FBSdkBridge* FBSdkBridge::Instance() {
    if (FBSdkBridge* live = instance.Get()) return live;
    FBSdkBridge* made = SdkBridge::Instance()->gameObject()->AddComponent<FBSdkBridge>();
    instance = eng::Ref<FBSdkBridge>(made);
    return made;
}

void FBSdkBridge::OnDestroy() { instance = {}; }

bool FBSdkBridge::IsUseFacebook() {
    std::optional<std::string> id = SdkBridge::GetMetaData(AppIdMetaData);
    return id && !id->empty();
}

void FBSdkBridge::Call(std::string_view method, std::vector<std::string> args) {
    if (!eng::NativeInvoke(true, ModuleClass, "getInstance"))
        throw NativeCallError("Facebook module getInstance failed");
    if (!eng::NativeInvoke(false, ModuleClass, method, std::move(args)))
        throw NativeCallError("Facebook module call " + std::string(method) + " failed");
}

void FBSdkBridge::FBInit() {
    if (isInit) return;
    if (IsUseFacebook()) Call("FBInit", {});
    isInit = true;
}

void FBSdkBridge::FBLogin() {
    if (Ready()) Call("FBLogin", {});
}

void FBSdkBridge::FBShare(const std::string& url, const std::string& content) {
    if (Ready()) Call("FBShare", {url, content});
}

void FBSdkBridge::FBGameRequest(const std::string& content) {
    if (Ready()) Call("FBGameRequest", {content});
}

void FBSdkBridge::FBLogout() {
    if (Ready()) Call("FBLogout", {});
}

void FBSdkBridge::FBLogPurchases(float price, const std::string& currency) {
    if (Ready()) Call("FBLogPurchases", {eng::NativeArg(price), currency});
}

void FBSdkBridge::FBLogLogin(const std::string& qvAccountId, const std::string& userId) {
    if (Ready()) Call("FBLogLogin", {qvAccountId, userId});
}

void FBSdkBridge::FBLogLevelUp(int32_t level) {
    if (Ready()) Call("FBLogLevelUp", {eng::NativeArg(level)});
}

void FBSdkBridge::FBLogger(const std::string& eventName, const std::string& parameters) {
    if (Ready()) Call("FBLogger", {eventName, parameters});
}

void FBSdkBridge::FBLoginSuccessCallBack(const std::string& info) { QvAccountManager::Instance()->OnFBSdkLoginCallBack(info); }

void FBSdkBridge::FBShareSuccessCallBack(const std::string&) {
    QvHttpRequest::Instance()->QvFBShare([](const std::string& s) { FBSdkBridge::Instance()->OnFBShareToServerCallBack(s); });
}

void FBSdkBridge::FBGameRequestCallBack(const std::string& info) {
    SDKLog::Log("FBGameRequestCallBack " + info);
    QvHttpRequest::Instance()->QvFBInvite(
        info, [](const std::string& s) { FBSdkBridge::Instance()->OnFBGameRequestToServerCallBack(s); });
}

namespace {
void AfterReport(const char* kind) {
    QvAccountManager::Instance()->ReFreshFB();
    QvSDKData& data = QvSDKData::Instance();
    if (data.isNeedTipsGetReward) {
        QvAccountManager::Instance()->ShowFBGetRewardTips(kind);
        data.isNeedTipsGetReward = false;
    }
    SdkBridge::OnFBShareInfoChanged();
}
} // namespace

void FBSdkBridge::OnFBShareToServerCallBack(const std::string& obj) {
    SDKLog::Log("OnFBShareToServerCallBack " + obj);
    QvSDKData::Instance().RefreshFBShareData(obj);
    AfterReport("share");
}

void FBSdkBridge::OnFBGameRequestToServerCallBack(const std::string& obj) {
    SDKLog::Log("OnFBGameRequestToServerCallBack " + obj);
    QvSDKData::Instance().RereshFBInviteData(obj);
    AfterReport("request");
}

void FBSdkBridge::OnMessage(std::string_view name, const std::any& arg) {
    const std::string* text = std::any_cast<std::string>(&arg);
    if (!text) return;
    if (name == "FBLoginSuccessCallBack")
        FBLoginSuccessCallBack(*text);
    else if (name == "FBShareSuccessCallBack")
        FBShareSuccessCallBack(*text);
    else if (name == "FBGameRequestCallBack")
        FBGameRequestCallBack(*text);
}

} // namespace Devozaz
