#pragma once
// SdkBridge: the game's entry to the account SDK and the platform's native side. For now the
// version and package names and the SDK's start; the SDK's screens and calls come with the SDK.
#include <optional>
#include <string>
#include <string_view>

namespace Devozaz {

class SdkBridge {
public:
    // The maker's activity class whose static methods name the application.
    static constexpr std::string_view ActivityClass = "com.varnok.Sdk.SDKBridgeActivity";

    // The application's version name; none when the platform call fails.
    static std::optional<std::string> GetVersionName();
    // The application's package id; empty when the platform call fails.
    static std::string GetPackageName();
    // Starts the SDK with the build's debug switch and language; it answers later through the
    // SDK manager.
    static void Init(bool debug, int32_t language);
};

} // namespace Devozaz
