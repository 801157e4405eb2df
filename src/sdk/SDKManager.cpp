#include "src/sdk/SDKManager.h"

#include "engine/platform/Analytics.h"
#include "src/app/Debuger.h"
#include "src/app/GameData.h"
#include "src/config/Config.h"
#include "src/sdk/SdkBridge.h"

namespace Devozaz {

void SDKManager::Init() { SdkBridge::Init(Config::Instance().isTest(), Config::Instance().language()); }

void SDKManager::SetType(std::string_view channel) {
    Debuger::Log("SetType " + std::string(channel));
    constexpr int UploadInterval = 30;
    constexpr int DefaultReportMode = 0;
    eng::Analytics::Start(GameData::ANALYTICS_APPID(), channel, UploadInterval, Config::Instance().isTest(),
                          DefaultReportMode);
}

} // namespace Devozaz
