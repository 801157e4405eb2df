#pragma once
// SDKManager: the account SDK's game-side manager: its start, the analytics set-up and what the
// start gate needs of it (the initialisation callback and the application-update prompt). The rest
// of the game's side of the SDK (login, role reports, purchases, notifications, exit, the main
// screen's state, the click mask) is SDKManagerAdapter's.
#include <string>
#include <string_view>

#include "src/app/ManagerBase.h"
#include "src/sdk/SDKManagerAdapter.h"
#include "src/sdk/SdkBridge.h"

namespace Devozaz {

class SDKManager : public ManagerBase<SDKManager>, public SDKManagerAdapter {
public:
    // Starts the SDK with the build's test flag as debug switch, the configured language and this
    // manager as the click mask, and points the login road's hooks at the adapter.
    void Init() override;
    // Logs "SetType " + channel and starts the game-analytics service on that channel.
    void SetType(std::string_view channel);
    // Nothing; reaching the manager creates it.
    void AskType() {}

    // The SDK finished its start: the start gate may count it, and its update data is kept.
    void OnInitCallBack(const std::string& info) override;
    // An update is needed: the start screen shows the box; otherwise the update check passes.
    void ShowUpdate(const std::string& tUpdateUrl, const std::string& tUpdateDesc, bool tIsForceUpdate,
                    bool tIsNeedUpdate, const std::string& tUpdateTitle) override;
    // Opens the update address of the SDK's answer in the platform's browser.
    void OpenUpdateUrl();

    bool isInit = false;
    SdkUpdatePrompt update;

protected:
    void Update() override {
        SdkBridge::Poll();
        PostQueuedLogin();
    }
    void OnDestroy() override { SdkBridge::Forget(this); }
};

} // namespace Devozaz
