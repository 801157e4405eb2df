/*
 * Starts the SDK bridge with this manager as both callback and click mask, then feeds its answers
 * to the start gate. The initialisation answer and the update prompt arrive separately, and both
 * write the kept update data.
 */
#include "src/sdk/SDKManager.h"

#include "engine/platform/Analytics.h"
#include "engine/platform/NativeBridge.h"
#include "src/app/Debuger.h"
#include "src/app/GameData.h"
#include "src/app/Logo.h"
#include "src/app/LogoPanel.h"
#include "src/config/Config.h"
#include "src/sdk/SDKLog.h"

namespace Devozaz {

void SDKManager::Init() {
    SdkBridge::Init(this, Config::Instance().isTest(), Config::Instance().language(), this);
    // Makes this manager the one that SDKManagerAdapter::Current() returns, which the exit box
    // looks up when it is answered.
    InstallHooks();
    // Without a server the SDK never reports itself initialised: the player learns why the start
    // screen stays.
    if (!SdkBridge::HasServer())
        if (LogoPanel* panel = LogoPanel::instance())
            panel->ShowStop(LogoPanel::SdkOfflineText);
}

void SDKManager::SetType(std::string_view channel) {
    Debuger::Log("SetType " + std::string(channel));
    constexpr int UploadInterval = 30;
    constexpr int DefaultReportMode = 0;
    eng::Analytics::Start(GameData::ANALYTICS_APPID(), channel, UploadInterval, Config::Instance().isTest(),
                          DefaultReportMode);
}

void SDKManager::OnInitCallBack(const std::string& info) {
    Debuger::Log("OnInitCallBack " + MaskJsonMembers(info)); // the reply carries the attribution key
    Logo::OnSdkInitFinish();
    update = SdkBridge::UpdatePrompt();
    isInit = true;
}

void SDKManager::ShowUpdate(const std::string& tUpdateUrl, const std::string& tUpdateDesc, bool tIsForceUpdate,
                            bool tIsNeedUpdate, const std::string& tUpdateTitle) {
    // Stored before the check, so the kept data matches the latest answer whichever branch
    // follows.
    update = {tUpdateUrl, tUpdateDesc, tIsForceUpdate, tIsNeedUpdate, tUpdateTitle};
    if (!tIsNeedUpdate) {
        Logo::isCheckUpdate = true;
        return;
    }
    // The update check is not marked as passed on this path; isCheckUpdate keeps the value it had.
    if (LogoPanel* panel = LogoPanel::instance())
        panel->OpenUpdateLog(tUpdateUrl, tUpdateDesc, tIsForceUpdate, tUpdateTitle);
}

void SDKManager::OpenUpdateUrl() { SdkBridge::OpenUpdateUrl(); }

} // namespace Devozaz
