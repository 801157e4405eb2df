// The SDK's screen template "QvAccountManager" and the invite-row template, built with the engine's
// own widgets. The controllers find their widgets by these object names.
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardFocus.h"
#include "src/app/EffectWidgets.h"
#include "src/sdk/QvAccountManager.h"
#include "src/sdk/QvFBManager.h"
#include "src/sdk/QvMutiLanguage.h"
#include "src/sdk/QvMutiPay.h"

namespace Devozaz {

namespace {

using eng::ui::Node;

// A button with a label whose text is an SDK text key.
Node ButtonWithText(Node parent, const char* name, const char* key, float x, float y) {
    Node b = parent.Child(name);
    b.Pos(x, y).Sprite("qv_btn").Size(220, 64).Button();
    Node label = b.Child("Label");
    label.Label(key, 22).Outline().Active(false); // the key is set before the text component first wakes
    label.Add<QvMutiLanguage>()->languageKey = key;
    label.Active(true);
    return b;
}

void Input(Node parent, const char* name, float y, bool password) {
    Node in = parent.Child(name);
    in.Pos(0, y).Sprite("qv_input").Size(420, 60);
    in.Child("Label").Label("", 22).Outline().Size(400, 50);
    in.Input("");
    if (password) in.Get<eng::ui::InputField>()->inputType = eng::ui::InputType::Password;
}

void TipLine(Node parent, const char* canvas, float y) {
    Node c = parent.Child(canvas);
    c.Active(false).Pos(0, y);
    Node line = c.Child("TipLine");
    line.Sprite("qv_tip_bg").Size(600, 50);
    line.Add<eng::ui::CanvasGroup>();
    line.Add<AlphaTween>();
    line.Child("ErrorTips").Label("", 22).Size(580, 40);
}

void BuildAccountScreens(Node& root) {
    root.Panel(900).Widget(1280, 720);
    Node screens = root.Child("Root");
    screens.Add<QvAccount>();
    screens.Sprite("qv_bg").Size(640, 520);
    Input(screens, "AccountInput", 120, false);
    Input(screens, "PwdInput", 40, true);
    screens.Child("PwdLock").Active(false).Pos(0, 40).Widget(420, 60).Touchable();
    screens.Child("ShowPwdToggle").Pos(240, 40).Sprite("qv_eye").Size(48, 48).Toggle();
    screens.Child("ShowAccountListToggle").Pos(240, 120).Sprite("qv_arrow").Size(48, 48).Toggle();

    Node login = screens.Child("Login");
    login.Add<QvLogin>();
    Node first = login.Child("FirstLoginGroup");
    ButtonWithText(first, "LoginBtn", "Qv_LoginBtn", -120, -60);
    ButtonWithText(first, "GotoRegisterBtn", "Qv_RegisterBtn", 120, -60);
    Node normal = login.Child("NormalGroup");
    ButtonWithText(normal, "LoginBtn1", "Qv_LoginBtn", -120, -60);
    ButtonWithText(normal, "GotoRegisterBtn1", "Qv_RegisterBtn", 120, -60);
    ButtonWithText(normal, "ChangePwdBtn", "Qv_ChangePwdBtn", 0, -20);
    ButtonWithText(login, "GuestBtn", "Qv_GuestBtn", -120, -150);
    ButtonWithText(login, "FbLoginBtn", "Qv_FBLoginBtn", 120, -150);

    Node reg = screens.Child("Register");
    reg.Add<QvRegister>();
    ButtonWithText(reg, "RegisterBtn", "Qv_RegisterBtn", -120, -60);
    ButtonWithText(reg, "GotoLoginBtn", "Qv_GotoLoginBtn", 120, -60);

    Node bind = screens.Child("Bind");
    ButtonWithText(bind, "BindBtn", "Qv_BindBtn", -120, -60);
    ButtonWithText(bind, "FbBindBtn", "Qv_FBBindBtn", 120, -60);
    ButtonWithText(bind, "GotoLoginBtn1", "Qv_GotoLoginBtn", 0, -150);

    Node change = screens.Child("ChangePwd");
    Input(change, "NewPwdInput", -40, true);
    ButtonWithText(change, "EnsureChangePwdBtn", "Qv_EnsureBtn", -120, -120);
    ButtonWithText(change, "CancelChangePwdBtn", "Qv_CancelBtn", 120, -120);
    eng::ui::KeyboardFocus::SetDefaultButtons(
        *root.go(), {"Root/Login/FirstLoginGroup/LoginBtn", "Root/Login/NormalGroup/LoginBtn1", "Root/Register/RegisterBtn",
                     "Root/Bind/BindBtn", "Root/ChangePwd/EnsureChangePwdBtn"});

    Node list = screens.Child("HistoryList");
    list.Active(false).Pos(0, 60);
    Node layout = list.Child("LayoutGroup");
    layout.Widget(420, 2).Pivot(eng::ui::Pivot::Top);
    for (int i = 0; i < static_cast<int>(QvSDKData::MaxHistory); ++i) {
        Node row = layout.Child("Elem" + std::to_string(i));
        row.Active(false).Pos(0, -static_cast<float>(i * (QvAccountList::RowHeight + QvAccountList::RowGap)));
        row.Widget(420, QvAccountList::RowHeight);
        row.Child("Text").Label("", 22).Size(300, 50);
        row.Child("LoginBtn").Widget(340, QvAccountList::RowHeight).Button();
        row.Child("CloseBtn").Pos(190, 0).Sprite("qv_close").Size(40, 40).Button();
        row.Add<QvAccountElem>();
    }
    list.Add<QvAccountList>();
    list.Child("CloseAccountListBtn").Pos(0, 200).Widget(1280, 720).Button();

    root.Child("LoadingCanvas").Active(false).Widget(1280, 720).Touchable().Child("Icon").Sprite("qv_loading");
    TipLine(root, "TipsCanvas", -250);
    TipLine(root, "TipsCanvasPayCall", -300);

    Node tips = root.Child("WindowsTips");
    tips.Active(false).Sprite("qv_window").Size(560, 300);
    tips.Child("InfoText").Label("", 22).Size(500, 160);
    ButtonWithText(tips, "EnsureBtn", "Qv_EnsureBtn", -120, -100);
    ButtonWithText(tips, "QuitBtn", "Qv_CancelBtn", 120, -100);
    tips.Add<QvWindowTips>();

    Node fb = root.Child("FBManager");
    fb.Active(false).Sprite("qv_window").Size(900, 600);
    fb.Child("ShareToggle").Pos(-200, 260).Sprite("qv_tab").Size(180, 60).Toggle(QvFBManager::TabGroup);
    fb.Child("RequestToggle").Pos(0, 260).Sprite("qv_tab").Size(180, 60).Toggle(QvFBManager::TabGroup);
    fb.Child("ShareTips").Active(false).Pos(-130, 280).Sprite("qv_red");
    fb.Child("RequestTips").Active(false).Pos(70, 280).Sprite("qv_red");
    Node share = fb.Child("ShareObjs");
    share.Child("ShareBackImage").Texture(800, 400);
    ButtonWithText(share, "ShareBtn", "Qv_FBShareBtn", 0, -240);
    Node request = fb.Child("RequestObjs");
    request.Active(false);
    request.Child("ScrollView").Child("Content").Widget(800, 2).Pivot(eng::ui::Pivot::Top);
    request.Child("RequestCountText").Pos(0, -250).Label("", 22);
    request.Child("RequestSlider").Pos(0, -220).Widget(600, 20).Slider(0.0f);
    fb.Child("CloseBtn").Pos(420, 270).Sprite("qv_close").Button();
    fb.Add<QvFBManager>();

    Node pay = root.Child("MutiPay");
    pay.Active(false).Widget(1280, 720).Button();
    ButtonWithText(pay, "AliPayBtn", "Qv_AliPayBtn", -140, 0);
    ButtonWithText(pay, "WeChatPayBtn", "Qv_WeChatPayBtn", 140, 0);
    pay.Add<QvMutiPay>();

    Node web = root.Child("WebViewBg");
    web.Active(false).Widget(1280, 720).Touchable();
    web.Child("WebViewCloseBtn").Pos(600, 320).Sprite("qv_close").Button();

    root.Add<QvAccountManager>();
}

void BuildRequestRow(Node& root) {
    root.Widget(800, QvFBManager::RowHeight);
    root.Child("TitleText").Pos(-200, 30).Label("", 24);
    root.Child("DescText").Pos(-200, -20).Label("", 20);
    Node b = root.Child("Require");
    b.Pos(300, 0).Sprite("qv_btn").Size(180, 60).Button();
    b.Child("BtnText").Label("", 22);
    root.Add<QvFBReguestElem>();
}

} // namespace

void RegisterQvAccountTemplate() {
    if (!eng::Templates::Has(QvAccountManager::TemplateName))
        eng::ui::RegisterTemplate(QvAccountManager::TemplateName, BuildAccountScreens);
    if (!eng::Templates::Has(QvFBManager::RowTemplate))
        eng::ui::RegisterTemplate(QvFBManager::RowTemplate, BuildRequestRow);
}

} // namespace Devozaz
