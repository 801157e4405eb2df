#pragma once
// What the SDK asks of the platform besides the native bridges: the system browser, ending the
// application, the device's names, the local calendar, and the install-attribution service (a
// stand-in that records what would have been reported).
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Devozaz {

class SdkPlatform {
public:
    // Opens the address in the system browser; nothing is awaited.
    static void OpenURL(const std::string& url);
    // Ends the application after the current frame.
    static void Quit();
    static inline int quitRequests = 0; // (tests)

    // As the platform names them: the device model, the operating system with its version, the
    // graphics device. Tests may set them.
    static inline std::string deviceModel = "Desktop";
    static std::string OperatingSystem();
    static inline std::string operatingSystemOverride;
    static inline std::string graphicsDeviceName = "Headless";

    // The device's system language as a language code ("zh-CN", "zh-TW", "en-US", "fr-FR", ...):
    // from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) unless set.
    static std::string SystemLanguage();
    static inline std::string systemLanguageOverride;

    // The wall clock (eng::WallClock) as a local calendar time of the device's time zone.
    static std::tm LocalNow();
    static std::tm ToLocal(int64_t epochSeconds);
    // Local calendar fields (tm_isdst -1: the time zone decides) to seconds since 1970.
    static int64_t FromLocal(std::tm local);
    // The local date as short date text "yyyy/MM/dd" and back (none when the text is no such date).
    static std::string ShortDate(const std::tm& local);
    static bool ParseShortDate(std::string_view text, std::tm& out);
};

// The install-attribution service. This build has none: calls are recorded in order.
struct AttributionRecord {
    std::string call; // "SetDebug", "Init", "SetCustomerUserId", "Event"
    std::string name; // key, user id or event name
    std::vector<std::pair<std::string, std::string>> values;
};

class Attribution {
public:
    static void SetIsDebug(bool debug);
    static void Init(const std::string& key);
    static void SetCustomerUserId(const std::string& id);
    static void TrackEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> values = {});

    static const std::vector<AttributionRecord>& Records();
    static size_t Count(std::string_view eventName);
    static void Clear();
};

} // namespace Devozaz
