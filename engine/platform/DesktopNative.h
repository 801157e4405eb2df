#pragma once
// DesktopNative: the native side of a desktop build, where there is no Android runtime. It answers
// every call the platform bridges make as the maker's Android activity, its Facebook module and its
// local-notification class would, and as the iOS side does (nothing): initialisation, login,
// logout and exit answer later by name on the object "SdkBridge"; meta-data, version and package
// names answer at once from the options. Unknown classes and methods fail, as a missing Android
// method would. Every call is recorded on NativeBridge as it is for any native side.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/NativeSide.h"

namespace eng {

struct DesktopNativeOptions {
    std::string versionName = "1.9.0";
    int32_t versionCode = 19;
    std::string packageName = "com.varnok.qoro";
    // The application's meta-data ("QvSdkChanel", "QvSdkKey", "com.facebook.sdk.ApplicationId");
    // a name missing here reads as absent.
    std::map<std::string, std::string> metaData;
    // What the publisher's login answers: "loginstate" and the user of this desktop.
    int32_t loginState = 0;
    std::string userId = "desktop";
    std::string platformId = "0";
    // The text of the exit answer: "success" ends the application, any other text lets the game ask.
    std::string exitAnswer = "exit";
    // The Facebook identity the module answers a login with (JSON with an "id"), and the invited
    // friends it reports after a game request.
    std::string facebookIdentity = R"({"id":"desktop"})";
    std::string invitedFriends = "[]";
    // Methods, of any class, that fail as a missing Android method would: a test's way to see how
    // the game takes a native failure. The client program fills it from the environment variable
    // DEVOZAZ_NATIVE_FAIL (method names separated by commas).
    std::set<std::string> failingMethods;
};

// One notification scheduled with the notification class.
struct DesktopNotification {
    int32_t id = 0;
    std::string title;
    std::string content;
    std::string fireTime;
    int32_t repeatType = 0;
    int32_t dayOrWeek = 0;
};

class DesktopNative final : public NativeSide {
public:
    static constexpr const char* ActivityClass = "com.varnok.Sdk.SDKBridgeActivity";
    static constexpr const char* FacebookClass = "com.varnok.qvfbsdk.QvFbSDK";
    static constexpr const char* NotificationClass = "com.varnok.Sdk.Notification.LocalNotification";
    // The engine's own platform calls (the system browser).
    static constexpr const char* ApplicationClass = "Application";
    // The object the native side answers.
    static constexpr const char* AnswerObject = "SdkBridge";

    explicit DesktopNative(DesktopNativeOptions options = {});

    std::optional<std::string> Answer(const NativeCall& call, NativeBridge& bridge) override;

    const DesktopNativeOptions& options() const { return opts; }
    // What the notification class holds now, in the order added; cleared by its remove call.
    const std::vector<DesktopNotification>& Scheduled() const { return scheduled; }
    // Addresses handed to the system browser.
    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }

private:
    std::optional<std::string> Activity(const NativeCall& call, NativeBridge& bridge);
    std::optional<std::string> Facebook(const NativeCall& call, NativeBridge& bridge);
    std::optional<std::string> Notification(const NativeCall& call);

    DesktopNativeOptions opts;
    std::vector<DesktopNotification> scheduled;
    std::vector<std::string> openedUrls;
    bool loggedIn = false;
};

} // namespace eng
