#pragma once
// SdkBridge: the game's entry to the account SDK and the platform's native side. For now the
// version and package names, the SDK channel and the SDK's start with its answer to the game:
// the initialisation callback and the application-update prompt. The SDK's screens and calls come
// with the SDK.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The SDK channel when the platform names none.
#ifndef DEVOZAZ_SDK_CHANEL
#define DEVOZAZ_SDK_CHANEL 1
#endif

namespace Devozaz {

// What the SDK tells the game about its start.
class IQvSDKCallBack {
public:
    virtual ~IQvSDKCallBack() = default;
    virtual void OnInitCallBack(const std::string& info) = 0;
    virtual void ShowUpdate(const std::string& tUpdateUrl, const std::string& tUpdateDesc, bool tIsForceUpdate,
                            bool tIsNeedUpdate, const std::string& tUpdateTitle) = 0;
};

// The update prompt of the SDK's initialisation answer.
struct SdkUpdatePrompt {
    std::string tUpdateUrl;
    std::string tUpdateDesc;
    bool tIsForceUpdate = false;
    bool tIsNeedUpdate = false;
    std::string tUpdateTitle;
};

class SdkBridge {
public:
    // The maker's activity class whose static methods name the application.
    static constexpr std::string_view ActivityClass = "com.varnok.Sdk.SDKBridgeActivity";
    // The runtime platform number sent to the login-server directory (Android).
    static constexpr int32_t RuntimePlatform = 2;

    // The application's version name; none when the platform call fails.
    static std::optional<std::string> GetVersionName();
    // The application's package id; empty when the platform call fails.
    static std::string GetPackageName();
    // The SDK channel: the activity's meta-data "QvSdkChanel" as a decimal number, else the
    // build's own channel (also when the meta-data is not a number, which is logged).
    static int32_t GetSDKChanel();

    // Starts the SDK with the build's debug switch and language. It answers later, on the main
    // thread, through callback (OnInitCallBack, then ShowUpdate); see Poll.
    static void Init(IQvSDKCallBack* callback, bool debug, int32_t language);
    // Delivers the SDK's pending answers; the SDK manager calls it every frame.
    static void Poll();
    // Forgets a callback that goes away.
    static void Forget(IQvSDKCallBack* callback);

    // The update prompt the SDK answers with (no update needed unless set; tests and the native
    // side set it before the answer goes out).
    static inline SdkUpdatePrompt initAnswer;
    static inline std::string initInfo = "success";

private:
    static inline IQvSDKCallBack* pending = nullptr;
};

} // namespace Devozaz
