#pragma once
// AndroidSdkBridge: the facade's platform operations as calls on the Android side: instance
// methods of the running activity and static methods of the maker's activity class. Stateless;
// every call is made afresh. A failing call (no activity, no such method, a failure inside it)
// throws NativeCallError to the caller; operations with a result give none for an absent text.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Devozaz {

struct NativeCallError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class AndroidSdkBridge {
public:
    static constexpr std::string_view ActivityClass = "com.varnok.Sdk.SDKBridgeActivity";

    void Init(const std::string& info);
    void Login(const std::string& info);
    void Logout(const std::string& info);
    void Exit(const std::string& info);
    void Pay(const std::string& rechargeId, float price, const std::string& itemName, int32_t amount,
             const std::string& callBackInfo, const std::string& callBackUrl, const std::string& extraData);
    void SetRoleData(const std::string& userid, const std::string& userNickName, const std::string& userLv,
                     const std::string& vipLv, const std::string& serverId, const std::string& serverName,
                     const std::string& extraData);
    void CreateRole(const std::string& userid, const std::string& userNickName, const std::string& userLv,
                    const std::string& serverId, const std::string& serverName, const std::string& extraData);
    void UserLvUp(const std::string& userid, const std::string& userNickName, const std::string& userLv,
                  const std::string& vipLv, const std::string& serverId, const std::string& serverName,
                  const std::string& extraData);
    void SetExtraData(const std::string& info);
    // The application's meta-data value; none or empty when it declares none.
    std::optional<std::string> GetMetaData(const std::string& metaName);
    void ShowUserCenter(const std::string& info);
    void ShowWebView(const std::string& url, float x, float y, float w, float h);
    void CloseWebView();
    bool IsLogin(const std::string& info);
    std::optional<std::string> UserId(const std::string& userId);
    void ShowFbShare();
    void ShowFbInvite(const std::string& appUrl, const std::string& imgUrl);
    void CheckCrash(const std::string& appkey, const std::string& p);
    // The attribution-tracking call of the activity.
    void TrackEvent(const std::string& eventName, const std::string& data);

    // Static methods of the activity class.
    std::optional<std::string> GetVersionName();
    // Throws NativeCallError when the call fails or its result is no integer.
    int32_t GetVersionCode();
    std::optional<std::string> GetPackageName();

private:
    // An instance call whose result is not used; throws when it fails.
    static void Instance(std::string_view method, std::vector<std::string> args);
};

} // namespace Devozaz
