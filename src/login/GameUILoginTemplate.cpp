// The login window's layout: the account-login view (login and register forms), the server-choice
// view with the chosen server's cell, the countdown and version lines and the developer row.
#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Label.h"
#include "src/login/GameUILogin.h"
#include "src/login/GameUIServerList.h"

namespace Devozaz {
namespace {

void Bind(eng::GameObject& root, const std::string& path, eng::ui::Callback cb) {
    if (eng::GameObject* o = root.FindChild(path))
        if (auto* b = o->GetComponent<eng::ui::Button>()) b->onClick.Add(std::move(cb));
}

eng::Ref<eng::ui::InputField> Field(eng::GameObject& root, const std::string& path) {
    eng::GameObject* o = root.FindChild(path);
    auto* f = o ? o->GetComponent<eng::ui::InputField>() : nullptr;
    return f ? eng::Ref<eng::ui::InputField>(f) : eng::Ref<eng::ui::InputField>();
}

void Button(eng::ui::Node parent, const std::string& name, float x, float y, const std::string& text) {
    parent.Child(name).Pos(x, y).Sprite("btn").Size(200, 64).Button().Child("Label").Label(text, 22).Outline();
}

void Input(eng::ui::Node parent, const std::string& name, float y, bool password) {
    parent.Child(name).Pos(0, y).Sprite("input_back").Size(420, 56).Label("", 22).Outline().Input("", 0).With([password](eng::ui::Node& n) {
        if (password) n.Get<eng::ui::InputField>()->inputType = eng::ui::InputType::Password;
    });
}

} // namespace

void GameUILogin::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Panel(10).Widget(1280, 720);
    r.Child("LogoRoot");
    r.Child("ServerOpenTime").Pos(0, -200).Label("", 20).Active(false);
    r.Child("Version").Pos(520, -340).Label("", 18);

    eng::ui::Node fun = r.Child("Fun").Pos(-520, 300).Active(false);
    Button(fun, "ButtonInGame", 0, 0, "Main");
    Button(fun, "ButtonSkill", 0, -70, "Skill");
    Button(fun, "ButtonVersion", 0, -140, "Version");
    Button(fun, "ButtonMain", 0, -210, "MainSet");

    eng::ui::Node sdk = r.Child("LoginSDK");
    eng::ui::Node login = sdk.Child("Login");
    Input(login, "LUN", 80, false);
    Input(login, "LPW", 10, true);
    Button(login, "ButtonLogin", -110, -80, "Login");
    Button(login, "ButtonVisitor", 110, -80, "Visitor");
    Button(login, "ButtonRegister", -110, -160, "Register");
    Button(login, "ButtonBind", 110, -160, "Bind");
    eng::ui::Node reg = sdk.Child("Register").Active(false);
    Input(reg, "RUN", 120, false);
    Input(reg, "RPW", 50, true);
    Input(reg, "RPWS", -20, true);
    Button(reg.Child("Bind").Active(false), "ButtonBind", 0, -110, "Bind");
    Button(reg.Child("Reg"), "ButtonReg", 0, -110, "Register");
    Button(reg, "ButtonClose", 0, -190, "Back");

    eng::ui::Node enter = r.Child("Enter").Active(false);
    eng::ui::Node cell = enter.Child("Server").Pos(0, 20);
    cell.Button();
    BuildServerCell(*cell.go());
    Button(enter, "ButtonChoose", 260, 20, "Servers");
    Button(enter, "ButtonEnter", 0, -120, "Enter");
    Button(enter, "ButtonBack", -520, 300, "Back");
    Button(enter, "ButtonNotice", 520, 300, "Notice");

    // Fields before the window wakes, so its waking finds them.
    root.SetActive(false);
    auto* w = r.Add<GameUILogin>();
    w->logoRoot = root.FindChild("LogoRoot")->Self();
    w->serverOpenTimeDesc = eng::Ref<eng::ui::Label>(root.FindChild("ServerOpenTime")->GetComponent<eng::ui::Label>());
    w->versionLabel = eng::Ref<eng::ui::Label>(root.FindChild("Version")->GetComponent<eng::ui::Label>());
    w->rootFun = root.FindChild("Fun")->Self();
    w->rootEnter = root.FindChild("Enter")->Self();
    w->one = eng::Ref<One_ServerList>(root.FindChild("Enter/Server")->GetComponent<One_ServerList>());
    w->LUN = Field(root, "LoginSDK/Login/LUN");
    w->LPW = Field(root, "LoginSDK/Login/LPW");
    w->RUN = Field(root, "LoginSDK/Register/RUN");
    w->RPW = Field(root, "LoginSDK/Register/RPW");
    w->RPWS = Field(root, "LoginSDK/Register/RPWS");
    eng::ui::KeyboardFocus::SetDefaultButtons(
        root, {"LoginSDK/Login/ButtonLogin", "LoginSDK/Register/Reg/ButtonReg", "LoginSDK/Register/Bind/ButtonBind", "Enter/ButtonEnter"});
    Bind(root, "Fun/ButtonInGame", eng::ui::Callback(w, &GameUILogin::ButtonInGame));
    Bind(root, "Fun/ButtonSkill", eng::ui::Callback(w, &GameUILogin::ButtonSkill));
    Bind(root, "Fun/ButtonVersion", eng::ui::Callback(w, &GameUILogin::ButtonVersion));
    Bind(root, "Fun/ButtonMain", eng::ui::Callback(w, &GameUILogin::ButtonMain));
    Bind(root, "LoginSDK/Login/ButtonLogin", eng::ui::Callback(w, &GameUILogin::Login));
    Bind(root, "LoginSDK/Login/ButtonVisitor", eng::ui::Callback(w, &GameUILogin::LoginAuto));
    Bind(root, "LoginSDK/Login/ButtonRegister", eng::ui::Callback(w, &GameUILogin::ButtonOpenRegist));
    Bind(root, "LoginSDK/Login/ButtonBind", eng::ui::Callback(w, &GameUILogin::ButtonOpenBind));
    Bind(root, "LoginSDK/Register/Bind/ButtonBind", eng::ui::Callback(w, &GameUILogin::ButtonBind));
    Bind(root, "LoginSDK/Register/Reg/ButtonReg", eng::ui::Callback(w, &GameUILogin::ButtonRegist));
    Bind(root, "LoginSDK/Register/ButtonClose", eng::ui::Callback(w, &GameUILogin::CloseRegist));
    Bind(root, "Enter/Server", eng::ui::Callback(w, &GameUILogin::ButtonChooseServer));
    Bind(root, "Enter/ButtonChoose", eng::ui::Callback(w, &GameUILogin::ButtonChooseServer));
    Bind(root, "Enter/ButtonEnter", eng::ui::Callback(w, &GameUILogin::ButtonLogin));
    Bind(root, "Enter/ButtonBack", eng::ui::Callback(w, &GameUILogin::ButtonBack));
    Bind(root, "Enter/ButtonNotice", eng::ui::Callback(w, &GameUILogin::OpenNotice));
    root.SetActive(true); // wakes: the window registers itself
    root.SetActive(false);
}

// The login window's background effect: three layers of particles (not drawn here) that lean with
// the device, the nearer the more.
void BuildLogoEffect(eng::GameObject& root) {
    eng::ui::Node r(&root);
    for (const char* layer : {"back1", "back2", "back3"}) r.Child(layer);
}

void RegisterLoginTemplate() {
    eng::Templates::Register(GameUILogin::EffectName, &BuildLogoEffect);
    eng::Templates::Register(GameUILogin::TemplateName, &GameUILogin::Build);
}

} // namespace Devozaz
