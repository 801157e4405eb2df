#include "src/sdk/AndroidSdkBridge.h"

#include "engine/platform/NativeBridge.h"
#include "engine/platform/NativeSide.h"
#include "engine/util/Text.h"

namespace Devozaz {

using eng::NativeArg;

void AndroidSdkBridge::Instance(std::string_view method, std::vector<std::string> args) {
    if (!eng::NativeInvoke(false, ActivityClass, method, std::move(args)))
        throw NativeCallError("native call " + std::string(method) + " failed");
}

void AndroidSdkBridge::Init(const std::string& info) { Instance("Init", {info}); }
void AndroidSdkBridge::Login(const std::string& info) { Instance("Login", {info}); }
void AndroidSdkBridge::Logout(const std::string& info) { Instance("Logout", {info}); }
void AndroidSdkBridge::Exit(const std::string& info) { Instance("Exit", {info}); }

void AndroidSdkBridge::Pay(const std::string& rechargeId, float price, const std::string& itemName, int32_t amount,
                           const std::string& callBackInfo, const std::string& callBackUrl,
                           const std::string& extraData) {
    Instance("Pay", {rechargeId, NativeArg(price), itemName, NativeArg(amount), callBackInfo, callBackUrl, extraData});
}

void AndroidSdkBridge::SetRoleData(const std::string& userid, const std::string& userNickName,
                                   const std::string& userLv, const std::string& vipLv, const std::string& serverId,
                                   const std::string& serverName, const std::string& extraData) {
    Instance("SetRoleData", {userid, userNickName, userLv, vipLv, serverId, serverName, extraData});
}

void AndroidSdkBridge::CreateRole(const std::string& userid, const std::string& userNickName,
                                  const std::string& userLv, const std::string& serverId,
                                  const std::string& serverName, const std::string& extraData) {
    Instance("CreateRole", {userid, userNickName, userLv, serverId, serverName, extraData});
}

void AndroidSdkBridge::UserLvUp(const std::string& userid, const std::string& userNickName,
                                const std::string& userLv, const std::string& vipLv, const std::string& serverId,
                                const std::string& serverName, const std::string& extraData) {
    Instance("UserLvUp", {userid, userNickName, userLv, vipLv, serverId, serverName, extraData});
}

void AndroidSdkBridge::SetExtraData(const std::string& info) { Instance("SetExtraData", {info}); }

std::optional<std::string> AndroidSdkBridge::GetMetaData(const std::string& metaName) {
    return eng::NativeInvoke(false, ActivityClass, "getMetaData", {metaName});
}

void AndroidSdkBridge::ShowUserCenter(const std::string& info) { Instance("ShowUserCenter", {info}); }

void AndroidSdkBridge::ShowWebView(const std::string& url, float x, float y, float w, float h) {
    Instance("ShowWebView", {url, NativeArg(x), NativeArg(y), NativeArg(w), NativeArg(h)});
}

void AndroidSdkBridge::CloseWebView() { Instance("CloseWebView", {}); }

bool AndroidSdkBridge::IsLogin(const std::string& info) {
    std::optional<std::string> r = eng::NativeInvoke(false, ActivityClass, "IsLogin", {info});
    if (!r) throw NativeCallError("native call IsLogin failed");
    return *r == "true";
}

std::optional<std::string> AndroidSdkBridge::UserId(const std::string& userId) {
    return eng::NativeInvoke(false, ActivityClass, "GetUserId", {userId});
}

void AndroidSdkBridge::ShowFbShare() { Instance("ShowFbShare", {}); }
void AndroidSdkBridge::ShowFbInvite(const std::string& appUrl, const std::string& imgUrl) {
    Instance("ShowFbInvite", {appUrl, imgUrl});
}
void AndroidSdkBridge::CheckCrash(const std::string& appkey, const std::string& p) {
    Instance("CheckCrash", {appkey, p});
}
void AndroidSdkBridge::TrackEvent(const std::string& eventName, const std::string& data) {
    Instance("TrackEvent", {eventName, data});
}

std::optional<std::string> AndroidSdkBridge::GetVersionName() {
    return eng::NativeInvoke(true, ActivityClass, "GetVersionName");
}

int32_t AndroidSdkBridge::GetVersionCode() {
    std::optional<std::string> r = eng::NativeInvoke(true, ActivityClass, "GetVersionCode");
    std::optional<int32_t> code = r ? eng::ParseInt(*r) : std::nullopt;
    if (!code) throw NativeCallError("native call GetVersionCode failed");
    return *code;
}

std::optional<std::string> AndroidSdkBridge::GetPackageName() {
    return eng::NativeInvoke(true, ActivityClass, "GetPackageName");
}

} // namespace Devozaz
