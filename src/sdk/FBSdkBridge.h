#pragma once
// FBSdkBridge: the SDK's Facebook operations forwarded to the maker's Facebook module on the Android
// side, and the module's answers turned into SDK server reports and SDK state. Facebook is in use
// only when the application declares a Facebook application id; until the SDK's initialisation
// reply has arrived every forwarded operation does nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Devozaz {

class FBSdkBridge : public eng::Component {
public:
    static constexpr std::string_view ModuleClass = "com.varnok.qvfbsdk.QvFbSDK";
    static constexpr const char* AppIdMetaData = "com.facebook.sdk.ApplicationId";

    // The bridge, added to the facade's object on first use.
    static FBSdkBridge* Instance();

    bool isInit = false;

    // True when the activity's meta-data names a Facebook application id; asked anew each time.
    static bool IsUseFacebook();
    void FBInit();
    void FBLogin();
    void FBShare(const std::string& url, const std::string& content);
    void FBGameRequest(const std::string& content);
    void FBLogout();
    void FBLogPurchases(float price, const std::string& currency);
    void FBLogLogin(const std::string& qvAccountId, const std::string& userId);
    void FBLogLevelUp(int32_t level);
    void FBLogger(const std::string& eventName, const std::string& parameters);

    // The module's answers by name.
    void FBLoginSuccessCallBack(const std::string& info);
    void FBShareSuccessCallBack(const std::string& info);
    void FBGameRequestCallBack(const std::string& info);
    // The SDK server's replies to the share and invitation reports.
    void OnFBShareToServerCallBack(const std::string& obj);
    void OnFBGameRequestToServerCallBack(const std::string& obj);

    void OnMessage(std::string_view name, const std::any& arg) override;

protected:
    void OnDestroy() override;

private:
    bool Ready() const { return isInit && IsUseFacebook(); }
    // getInstance on the module class, then the named method on the module object.
    static void Call(std::string_view method, std::vector<std::string> args);
    static inline eng::Ref<FBSdkBridge> instance;
};

} // namespace Devozaz
