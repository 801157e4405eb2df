#pragma once
// SDKDemo: drives the SDK facade from a test scene of its own ("SDKDemo": buttons, input fields and
// a text log); the game never opens it. It is its own SDK callback, so every answer lands in the
// on-screen log, and passes no click mask.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/sdk/SdkTypes.h"

namespace eng::ui {
class Button;
class InputField;
class Label;
} // namespace eng::ui

namespace Devozaz {

// A drop-down list as the demo uses it: its options and the selected index (a click on its
// object selects the next option).
class DemoDropdown : public eng::Component {
public:
    std::vector<std::string> options;
    int value = 0;
    void Select(int index);
    void OnMessage(std::string_view name, const std::any& arg) override;
};

class SDKDemo : public eng::Component, public IQvSDKCallBack {
public:
    static constexpr const char* SceneName = "SDKDemo";

    eng::Ref<eng::ui::Button> loginBtn, logoutBtn, quitBtn, clearBtn, initBtn, setRoleBtn, openFbBtn, resetUserTimestap,
        rechargeBtn, testRequestButton, bugReportBtn, addNotification, removeAllNotification, fiveStarBtn;
    eng::Ref<eng::ui::InputField> requestInput, serverIdInput, userIdInput, rechargeId, notificationTitle,
        notificationContent, notificationTime, notificationDay, notificationType, notificationId;
    eng::Ref<DemoDropdown> languageDrop;
    eng::Ref<eng::GameObject> fbTips;
    eng::Ref<eng::ui::Label> text;
    int resolutionHeight = 720;
    int resolutionWidth = 0;
    int screenWidth = 0;
    int screenHeight = 0;

    // IQvSDKCallBack
    void OnInitCallBack(const std::string& info) override;
    void OnLoginCallBack(const std::string& info) override;
    void OnLogoutCallBack(const std::string& info) override;
    void OnExitCallBack(const std::string& info) override;
    void OnFBShareInfoChangedCallBack(const std::string& info) override;
    void ShowUpdate(const std::string&, const std::string&, bool, bool, const std::string&) override {}
    void OnFiveStarInfoChangedCallBack(const std::string& info) override;
    void OnInitErrorCallBack(const std::string& info);
    void OnLoginErrorCallBack(const std::string& info);
    void SetResolution();

    // The buttons' actions.
    void OnInit();
    void OnLogin();
    void OnLogout();
    void OnQuit();
    void OnClear();
    void OnSetRole();
    void OnOpenFb();
    void OnResetUserTimestap();
    void OnRecharge();
    void OnTestRequest();
    void OnBugReport();
    void OnAddNotification();
    void OnRemoveAllNotification();
    void OnFiveStar();

    // Builds the scene's widgets and the demo under a new root object.
    static void BuildScene();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Append(const std::string& line);
    std::string Field(const eng::Ref<eng::ui::InputField>& f) const;
};

// Registers the scene "SDKDemo".
void RegisterSdkDemoScene();

} // namespace Devozaz
