#pragma once
// SDKManagerAdapter: the game's side of the account SDK beyond its start: the SDK login turned into
// the login server's "/LoginByTypeWithLanguage", the role reports, purchases and their logs, the
// native extra data, the local notifications from the notification table, the exit box, log-out,
// the Facebook and rating state of the main screen and the click mask. SDKManager derives from it
// and adds the start (its Init, OnInitCallBack and ShowUpdate).
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "src/sdk/SdkTypes.h"

namespace Devozaz {

struct ServerData;

// The click-blocking mask the SDK raises while its own screens are up: a full-screen blocker of the
// game's windows, above them all and below the SDK's screens. Its object is the persistent window
// "SdkMaskPanel", hidden until the SDK shows it.
class SDKMaskManager : public eng::Component {
public:
    static constexpr const char* TemplateName = "SdkMaskPanel";

    static SDKMaskManager* instance() { return _instance.Get(); }
    void SdkShow() { gameObject()->SetActive(true); }
    void SdkHide() { gameObject()->SetActive(false); }

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override { _instance = eng::Ref<SDKMaskManager>(this); }
    void OnDestroy() override {
        if (_instance.Get() == this) _instance = {};
    }

private:
    static inline eng::Ref<SDKMaskManager> _instance;
};

class SDKManagerAdapter : public IQvSDKCallBack, public IQvSDKClickMask {
public:
    // Language texts of the exit box.
    static constexpr int32_t ExitTitle = -20129;
    static constexpr int32_t ExitText = -20149;
    static constexpr int32_t MoneyType = 2;

    bool isNeedShowFb = false;
    int32_t fbTipsCount = 0;
    eng::Ref<eng::GameObject> escBox;
    std::string saveInfo;
    // The game server the player chose; the login window keeps it (GameUILogin::saveServer) for the
    // login request, the enter-world step and the role reports.
    static std::shared_ptr<ServerData> saveServer();
    std::map<std::string, std::string> savePayData;

    struct PayData {
        int32_t Flag = 0;
        std::string TCIOrderId, guid, Ext1, Ext2;
    };

    void Login();
    // A successful result is posted to the login server; while another login-server request is
    // out it waits in queuedLogins and goes out once that one is answered.
    void OnLoginCallBack(const std::string& info) override;
    // Posts the oldest waiting SDK login result when no login-server request is out (each frame).
    void PostQueuedLogin();
    // SDK login results that came while another login-server request was out, oldest first.
    std::deque<std::string> queuedLogins;
    // 0 role created, 1 role entered, 2 level up; any other value only logs.
    void SendPlayer(int32_t state);
    void PayPrepare(int32_t bid, float price, const std::string& iname, int32_t balance);
    void PaySuccessLog(int32_t id, float price, const std::string& currency);
    void ChangeNickName(const std::string& nickName);
    // Replaces every scheduled notification with one per notification table row.
    void SetNotification();
    void Exit();
    void OnExitCallBack(const std::string& info) override;
    void LogOut();
    void OnLogoutCallBack(const std::string& info) override;
    void OnFBShareInfoChangedCallBack(const std::string& info) override;
    void OnFiveStarInfoChangedCallBack(const std::string& info) override;
    void ShowClickMask() override;
    void HideClickMask() override;
    void BugReport();
    void ShowFB();
    void OpenFiveStar();
    void LogOff(const std::string& info);
    void LoginSuccess(const std::string& info);
    void ShowLog(const std::string& message);
    bool IsNeedUpdate() const { return false; }

    // Makes this the adapter the login window and the back key reach and points the role reports
    // at it. Called by the manager when it starts.
    void InstallHooks();
    // The live adapter; null before InstallHooks and after it is gone.
    static SDKManagerAdapter* Current() { return current; }

    ~SDKManagerAdapter() override;

private:
    static inline SDKManagerAdapter* current = nullptr;
    void PostLogin(const std::string& info);
    void SetExtraData(int32_t type, const std::vector<std::pair<std::string, std::string>>& param);
};

} // namespace Devozaz
