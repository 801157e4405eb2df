/*
 * Builds the login-directory request from a base address, a fixed path and four numeric query
 * values. LoginServerUrl prefers directoryBase and asks DirectoryBase only when that is empty.
 */
#include "src/update/ServerConfig.h"

#include "src/app/Debuger.h"
#include "src/sdk/SdkBridge.h"

namespace Devozaz {

std::string ServerConfig::DirectoryBase(ForceLoginServerEnum choice) {
    switch (choice) {
    case ForceLoginServerEnum::ForceLoginServerEnumJzvOnLine:
    case ForceLoginServerEnum::ForceLoginServerEnumSgJzvOnline:
    case ForceLoginServerEnum::ForceLoginServerEnumEn: return DEVOZAZ_DIRECTORY_ALTERNATE;
    case ForceLoginServerEnum::ForceLoginServerEnumRusk: return DEVOZAZ_DIRECTORY_PUBLISHER;
    default: return DEVOZAZ_DIRECTORY_MAIN;
    }
}

std::string ServerConfig::LoginServerUrl() {
    const ForceLoginServerEnum choice = Config::Instance().forceLoginServerEnum();
    // An override changes only the base; the query still carries the configured choice. Trailing
    // slashes are stripped next because DirectoryPath starts with one.
    std::string base = directoryBase.empty() ? DirectoryBase(choice) : directoryBase;
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string url = base + DirectoryPath + "?ForceLoginServerEnum=" + std::to_string(static_cast<int32_t>(choice)) +
                      "&platEnum=" + std::to_string(SdkBridge::GetSDKChanel()) +
                      "&MyRunTime=" + std::to_string(SdkBridge::RuntimePlatform) + "&versionCode=0";
    Debuger::Log("LoginServerUrl :" + url);
    return url;
}

} // namespace Devozaz
