#pragma once
// SdkBridge: the one object through which the game reaches the account SDK and the platform. The
// game's SDK adapter starts it, asks it to log in, log out, exit and pay, and reports roles, levels
// and purchases to it; it routes each request to the maker's own SDK (its account screens and HTTP
// API) or to a publisher's SDK behind the Android activity, by the login channel. It also answers
// the small questions of the platform: SDK key and channel, language, device identifier, the
// application's version and package names.
//
// The facade is a component on the persistent object "SdkBridge". The native side and the SDK's own
// screens reach it by calling a named method of that object with one text (OnMessage); every answer
// of the SDK reaches the game through the callback interface given at Init.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/sdk/AndroidSdkBridge.h"
#include "src/sdk/IosSdkBridge.h"
#include "src/sdk/SdkTypes.h"

namespace Devozaz {

class SdkLanguage {
public:
    // The device's system language as an SDK language: Chinese and Simplified Chinese 1,
    // Traditional Chinese 3, Japanese 4, Korean 5, anything else 2 (English).
    static int32_t GetSystemLanguage();
};

class SdkBridge : public eng::Component {
public:
    static constexpr std::string_view ObjectName = "SdkBridge";
    // The maker's activity class whose static methods name the application.
    static constexpr std::string_view ActivityClass = AndroidSdkBridge::ActivityClass;
    // The runtime platform of this build (Android).
    static constexpr int32_t RuntimePlatform = static_cast<int32_t>(MyRuntimePlatform::Android);
    static constexpr const char* LoginErrorFormat = "sdk login error : {0}";
    static constexpr const char* LoginEmptyError = "sdk login error : result is empty";

    // The facade; made on first use on a new persistent object named "SdkBridge".
    static SdkBridge* Instance();
    // The live facade without making one.
    static SdkBridge* Existing() { return instance.Get(); }

    std::function<void()> onWebViewClosed;
    AndroidSdkBridge androidSdkBridge;
    IosSdkBridge iosSdkBridge;
    IQvSDKCallBack* mQvSDKCallBack = nullptr;
    LoginStat state = LoginStat::Success;
    bool isLogin = false;
    std::string lastLoginInfo;
    IQvSDKClickMask* mSdkClickMask = nullptr;
    bool isDebug = true;

    // ---- for the game and the other SDK parts ----
    // Starts the SDK: the callback, the debug switch, the SDK language, the click mask (may be null).
    static void Init(IQvSDKCallBack* callBack, bool isDebug, int32_t language, IQvSDKClickMask* sdkClickMask = nullptr);
    static void Login();
    static void Logout();
    static void Exit();
    static void Pay(int32_t itemId, int32_t amount, const std::string& userid, const std::string& userNickName,
                    const std::string& serverId, const std::string& userLv, const std::string& callBackInfo,
                    const std::string& extraData);
    static void SetRoleData(const std::string& userid, const std::string& userNickName, const std::string& userLv,
                            const std::string& vipLv, const std::string& serverId, const std::string& serverName,
                            const std::string& extraData);
    static void CreateRole(const std::string& userid, const std::string& userNickName, const std::string& userLv,
                           const std::string& serverId, const std::string& serverName, const std::string& extraData);
    static void UserLvUp(const std::string& userid, const std::string& userNickName, const std::string& userLv,
                         const std::string& vipLv, const std::string& serverId, const std::string& serverName,
                         const std::string& extraData);
    static void QvSDKBugReport(const std::string& tUserId, const std::string& tServerId, const std::string& tNickName);
    // The bug-report page's address (what QvSDKBugReport opens).
    static std::string BugReportAddress(const std::string& tUserId, const std::string& tServerId,
                                        const std::string& tNickName);
    static void OpenFiveStar();
    static void ShowFB();
    static void OpenUpdateUrl();
    static void PaySuccessLog(float price, const std::string& currency);
    static int32_t GetLanguage();
    static std::string GetDeviceUniqueIdentifier();
    static int32_t GetSDKChanel();
    static int32_t GetPaySDKChanel();
    static std::string GetSDKKey();
    static std::optional<std::string> GetMetaData(const std::string& name);
    static std::optional<std::string> GetVersionName();
    static std::string GetPackageName();
    static std::string GetVersionCode();
    static void ShowUserCenter(const std::string& info);
    static void SetExtraData(const std::string& info);
    static void ShowWebView(const std::string& url, float x, float y, float width, float height,
                            std::function<void()> onViewClosed);
    static void CloseWebView();
    static bool IsLogin();
    static std::string QvAccountID();
    static std::string SDKUserID();
    static void ShowMask();
    static void HideMask();
    static void OnFBShareInfoChanged();
    void OnQvPayReqCallBack(const std::string& info, const std::string& extraStr);
    // Forgets a callback or mask that goes away.
    template <class T>
    static void Forget(T* target) {
        if constexpr (std::is_convertible_v<T*, const IQvSDKCallBack*>) ForgetCallBack(target);
        if constexpr (std::is_convertible_v<T*, const IQvSDKClickMask*>) ForgetMask(target);
    }
    static void ForgetCallBack(const IQvSDKCallBack* callBack);
    static void ForgetMask(const IQvSDKClickMask* mask);
    // Hands the native side's queued answers to their objects (also done every frame by the facade),
    // and the start's own answer in a build without an SDK server.
    static void Poll();

    // ---- a build that names no SDK server ----
    // Without a base-address service (an empty sdkBaseUrl) the SDK has no server to start
    // against: it says so in the log and never reports itself initialised.
    static bool HasServer();
    // The update prompt of the SDK server's last initialisation reply.
    static SdkUpdatePrompt UpdatePrompt();

    // ---- entry points called by name (each with one text) ----
    void OnInitCallBack(const std::string& info);
    void OnLoginCallBack(const std::string& info);
    void OnLogoutCallBack(const std::string& info);
    void OnExitCallBack(const std::string& info);
    void OnWebViewClosed(const std::string& info);
    void OnCommonCallBack(const std::string&) {}
    void OnQvSDKLoginCallBack(const std::string& info);

    // ---- reply handlers of the SDK's HTTP requests ----
    void GetLoginURLCallBack(const std::string& info);
    void OnQvSDKInitCallBack(const std::string& info);
    void OnQvSDKInitError(const std::string& info);
    void OnQvFBInitCallBack(const std::string& info);
    void OnQvFiveStarInfoInitCallBack(const std::string& info);
    void OnQvPayReqCallBack(const std::string& info) { OnQvPayReqCallBack(info, ""); }
    // Repeats the base-address request (the retry timer's target).
    void WaitGetLoginUrl();
    void LoginCheck(const std::string& logResult);
    void LoginNotifyServer(const std::string& userId, const std::string& session);

    void OnMessage(std::string_view name, const std::any& arg) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    IQvSDKCallBack* CallBack() const;
    IQvSDKClickMask* Mask() const;
    void RequestLoginUrl();
    void ScheduleLoginUrlRetry();
    void OnFiveStarInfoChanged(const std::string& info);
    void LoginFailed(const std::string& detail);

    // The callback and mask are watched when they are engine components, so a destroyed one is
    // never called.
    eng::Ref<eng::Component> callBackWatch;
    bool callBackWatched = false;
    eng::Ref<eng::Component> maskWatch;
    bool maskWatched = false;
    static inline eng::Ref<SdkBridge> instance;
};

} // namespace Devozaz
