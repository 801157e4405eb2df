#pragma once
// The account SDK's enumerations and the two interfaces through which it reaches the game: the
// callback interface (every answer the SDK produces) and the click mask (a full-screen blocker the
// game shows while an SDK screen is up).
#include <cstdint>
#include <string>

namespace Devozaz {

// Login channel.
enum class SDKChanelEnum : int32_t {
    QvSDK = 1, // the maker's own SDK with its own account screens
    Rusk = 2,  // a publisher's native SDK behind the Android activity
};

// Payment channel setting.
enum class PaySDKChanelEnum : int32_t {
    Default = 0,
    DiffByPlat = 1,
    AliPay = 6,
    WeChat = 7,
    AliPayAndWeChat = 999,
};

enum class MyRuntimePlatform : int32_t { Base = 0, IOS = 1, Android = 2 };

// Native login result.
enum class LoginStat : int32_t { Success = 0, Filed = 1, NeedCheckSesson = 2 };

enum class SDKLanguageEnum : int32_t {
    SystemDefault = 0,
    ChineseSimplified = 1,
    English = 2,
    ChineseTraditional = 3,
    Japanese = 4,
    Korean = 5,
    Max = 6,
};

// The member name of a language ("English"); the number as text for values outside the list.
std::string SDKLanguageName(int32_t language);

// The update prompt of the SDK's initialisation reply.
struct SdkUpdatePrompt {
    std::string tUpdateUrl;
    std::string tUpdateDesc;
    bool tIsForceUpdate = false;
    bool tIsNeedUpdate = false;
    std::string tUpdateTitle;
};

// The game's side of the SDK.
class IQvSDKCallBack {
public:
    virtual ~IQvSDKCallBack() = default;
    // The SDK server's initialisation reply, whatever its "errCode".
    virtual void OnInitCallBack(const std::string& info) = 0;
    // The SDK server's login reply, or a failure text with "errCode" 1.
    virtual void OnLoginCallBack(const std::string& info) = 0;
    virtual void OnLogoutCallBack(const std::string& info) = 0;
    virtual void OnExitCallBack(const std::string& info) = 0;
    // {"isNeedShow":N,"tipsNum":N}
    virtual void OnFBShareInfoChangedCallBack(const std::string& info) = 0;
    virtual void ShowUpdate(const std::string& tUpdateUrl, const std::string& tUpdateDesc, bool tIsForceUpdate,
                            bool tIsNeedUpdate, const std::string& tUpdateTitle) = 0;
    // The rating reply, only when its "errCode" reads "0".
    virtual void OnFiveStarInfoChangedCallBack(const std::string& info) = 0;
};

class IQvSDKClickMask {
public:
    virtual ~IQvSDKClickMask() = default;
    virtual void ShowClickMask() = 0;
    virtual void HideClickMask() = 0;
};

} // namespace Devozaz
