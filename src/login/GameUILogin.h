#pragma once
// GameUILogin: the login window. It takes the player from the account login to an open game
// connection on a chosen server: the SDK login (started whenever the window opens) or the
// visitor login against the login server, registration and binding of a login-server account,
// the account's server list with the chosen server, the countdown to a new server's opening, the
// table load of the chosen server, the connection and the login request 10001. After a lost
// connection the same window reconnects to the chosen server.
//
// One instance lives for the whole run (a persistent window), so its fields survive scene loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "src/app/UIBase.h"
#include "src/login/LoginData.h"

// The six-digit password every visitor account logs in with.
#ifndef DEVOZAZ_VISITOR_PASSWORD
#define DEVOZAZ_VISITOR_PASSWORD "135246"
#endif

namespace eng::ui {
class InputField;
class Label;
} // namespace eng::ui

namespace Devozaz {

class One_ServerList;

class GameUILogin : public UIBase<GameUILogin> {
public:
    static constexpr const char* TemplateName = "LoginPanel";
    // The packaged background effect with its layers "back1" to "back3".
    static constexpr const char* EffectName = "Logo/Effect_ui_logo";
    static constexpr int16_t CM_LOGIN = 10001;
    static constexpr int16_t SM_ROLE_LIST = 20001;
    // Settings keys.
    static constexpr const char* KeyLastServer = "lastServer";
    static constexpr const char* KeyUserName = "username";
    static constexpr const char* KeyVisitorTip = "VisitorTip";
    // The protected credential that remembers the password of "username".
    static constexpr const char* CredentialService = "devozaz.login";

    // The chosen server: the target of 10001, of the enter-world step and of every reconnect.
    static inline std::shared_ptr<ServerData> saveServer;

    eng::Ref<eng::ui::Label> serverOpenTimeDesc;
    eng::Ref<eng::ui::Label> versionLabel;
    std::shared_ptr<LoginData> loginData;
    bool isLoginFromTimeDown = false;
    eng::Ref<eng::GameObject> logoRoot;
    eng::Ref<eng::GameObject> effect;
    eng::Ref<eng::GameObject> effect1, effect2, effect3;
    eng::Ref<One_ServerList> one;
    eng::Ref<eng::GameObject> cameraMain;
    eng::Ref<eng::GameObject> rootFun;
    eng::Ref<eng::GameObject> rootLogin;
    eng::Ref<eng::GameObject> rootEnter;
    float saveTime = 0;
    std::vector<std::shared_ptr<ServerData>> serverList;
    bool isVisitor = false;
    bool reConnect = false;
    eng::Ref<eng::ui::InputField> LUN, LPW;
    eng::Ref<eng::ui::InputField> RUN, RPW, RPWS;

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}

    void Login();
    void AutoLogin();
    void LoginAuto();
    void LoginAutoJudge(bool b);
    bool IsLogin() const;
    void Regist(const std::string& name);
    void RegistReceive(const eng::Objs& obj);
    void OpenRegist(bool bind);
    void CloseRegist();
    void LoginReceive(const eng::Objs& obj);
    void Refresh();
    void ButtonBack();
    void ButtonChooseServer();
    void ShowServerOpenTime();
    void OpenNotice();
    void ButtonLogin();
    void OnLoadXMLSuccess(const eng::Objs& args);
    void ConnectServer();
    void NetConnectSuccess(const eng::Objs& objs);
    void ReConnect();
    void ButtonInGame();
    void ButtonSkill();
    void ButtonVersion();
    void ButtonMain();

    // The button bindings that take no argument.
    void ButtonRegist() { Regist("Reg"); }
    void ButtonBind() { Regist("Bind"); }
    void ButtonOpenRegist() { OpenRegist(false); }
    void ButtonOpenBind() { OpenRegist(true); }

    // The visitor password of the build (a setting of the build, never logged).
    static std::string VisitorPassword();

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
    // Releasing F5 shows or hides the developer row; the background's layers follow the device's
    // acceleration.
    void LateUpdate() override;

private:
    eng::Routine TimeCountDown();
    void SendLogin();
    void DeveloperScene(const std::string& scene);
    eng::GameObject* Child(std::string_view path) const;
};

void RegisterLoginTemplate();

} // namespace Devozaz
