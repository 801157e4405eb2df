#include "src/sdk/QvAccountManager.h"

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"
#include "engine/util/Text.h"
#include "src/app/EffectWidgets.h"
#include "src/sdk/FBSdkBridge.h"
#include "src/sdk/QvFBManager.h"
#include "src/sdk/QvHttpRequest.h"
#include "src/sdk/QvAccountPart.h"
#include "src/sdk/QvMutiLanguage.h"
#include "src/sdk/QvMutiPay.h"
#include "src/sdk/SDKLog.h"
#include "src/sdk/SdkBridge.h"
#include "src/sdk/SdkJson.h"

#include <optional>

namespace Devozaz {

using SdkJson::Value;

namespace {

using qvaccount::Part;

using qvaccount::ChildObject;

void SetActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

template <class T>
void SetActive(const eng::Ref<T>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

bool Shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }

// A tip line: its canvas shown, its fade restarted, the text set.
void ShowTipLine(const eng::Ref<eng::GameObject>& canvas, const eng::Ref<AlphaTween>& tween,
                 const eng::Ref<eng::ui::Label>& label, const std::string& tips) {
    SetActive(canvas, true);
    if (tween) tween->Begin();
    if (label) label->SetText(tips);
}

// Both typed; otherwise the screen's tip says one is empty.
bool BothTyped(QvAccountManager& screen, const std::string& account, const std::string& pwd) {
    if (!account.empty() && !pwd.empty()) return true;
    screen.ShowTips(QvMutiLanguage::GetLang("Qv_AccountOrPwdEmptyTips"));
    return false;
}

// An account service reply, logged without its secrets; when it reports an error the screen's tip
// shows the message and there is nothing more to do.
std::optional<Value> Accepted(QvAccountManager& screen, const char* what, const std::string& info) {
    SDKLog::Log(std::string(what) + " " + MaskJsonMembers(info));
    Value v = SdkJson::Parse(info);
    if (SdkJson::Text(v, "errCode") != "0") {
        screen.ShowTips(SdkJson::Text(v, "errMsg"));
        return std::nullopt;
    }
    return v;
}

// The history record of a login brought up to date (a new one when there is none) and stored.
// pwd is the typed password: a new record takes it, an existing one only when replacePwd.
std::shared_ptr<AccountInfo> Remember(std::shared_ptr<AccountInfo> record, const std::string& accountId,
                                      const std::string& name, const std::string& pwd, bool replacePwd, bool isBind,
                                      bool isFacebookLogin) {
    if (record) {
        record->accountId = accountId;
        record->isBind = isBind;
        record->accountName = name;
        if (replacePwd) record->pwd = pwd;
        record->isFacebookLogin = isFacebookLogin;
    } else {
        record = std::make_shared<AccountInfo>(accountId, name, pwd, isBind, isFacebookLogin);
    }
    QvSDKData::Instance().WriteHistory(record);
    return record;
}

} // namespace

// ---- the manager --------------------------------------------------------------------------------

QvAccountManager* QvAccountManager::Instance() {
    if (QvAccountManager* live = instance.Get()) return live;
    RegisterQvAccountTemplate();
    eng::Ref<eng::GameObject> go = eng::Templates::Instantiate(TemplateName);
    if (!go) throw std::runtime_error("the SDK screen template could not be made");
    go->SetName(TemplateName);
    QvAccountManager* made = go->GetComponent<QvAccountManager>();
    if (!made) throw std::runtime_error("the SDK screen template has no QvAccountManager");
    instance = eng::Ref<QvAccountManager>(made);
    return made;
}

void QvAccountManager::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

void QvAccountManager::Wire() {
    const eng::GameObject* g = gameObject();
    root = ChildObject(g, "Root");
    accountInput = Part<eng::ui::InputField>(g, "Root/AccountInput");
    pwdInput = Part<eng::ui::InputField>(g, "Root/PwdInput");
    pwdLock = ChildObject(g, "Root/PwdLock");
    showPwdToggle = Part<eng::ui::Toggle>(g, "Root/ShowPwdToggle");
    showAccountListToggle = Part<eng::ui::Toggle>(g, "Root/ShowAccountListToggle");
    login = ChildObject(g, "Root/Login");
    firstLoginGroup = ChildObject(g, "Root/Login/FirstLoginGroup");
    normalGroup = ChildObject(g, "Root/Login/NormalGroup");
    loginBtn = Part<eng::ui::Button>(g, "Root/Login/FirstLoginGroup/LoginBtn");
    gotoRegisterBtn = Part<eng::ui::Button>(g, "Root/Login/FirstLoginGroup/GotoRegisterBtn");
    loginBtn1 = Part<eng::ui::Button>(g, "Root/Login/NormalGroup/LoginBtn1");
    gotoRegisterBtn1 = Part<eng::ui::Button>(g, "Root/Login/NormalGroup/GotoRegisterBtn1");
    changePwdBtn = Part<eng::ui::Button>(g, "Root/Login/NormalGroup/ChangePwdBtn");
    guestBtn = Part<eng::ui::Button>(g, "Root/Login/GuestBtn");
    fbLoginBtn = Part<eng::ui::Button>(g, "Root/Login/FbLoginBtn");
    register_ = ChildObject(g, "Root/Register");
    registerBtn = Part<eng::ui::Button>(g, "Root/Register/RegisterBtn");
    gotoLoginBtn = Part<eng::ui::Button>(g, "Root/Register/GotoLoginBtn");
    bind = ChildObject(g, "Root/Bind");
    bindBtn = Part<eng::ui::Button>(g, "Root/Bind/BindBtn");
    fbBindBtn = Part<eng::ui::Button>(g, "Root/Bind/FbBindBtn");
    gotoLoginBtn1 = Part<eng::ui::Button>(g, "Root/Bind/GotoLoginBtn1");
    changePwd = ChildObject(g, "Root/ChangePwd");
    newPwdInput = Part<eng::ui::InputField>(g, "Root/ChangePwd/NewPwdInput");
    ensureChangePwdBtn = Part<eng::ui::Button>(g, "Root/ChangePwd/EnsureChangePwdBtn");
    cancelChangePwdBtn = Part<eng::ui::Button>(g, "Root/ChangePwd/CancelChangePwdBtn");
    historyAccountList = Part<QvAccountList>(g, "Root/HistoryList");
    closeAccountListBtn = Part<eng::ui::Button>(g, "Root/HistoryList/CloseAccountListBtn");
    loadingCanvas = ChildObject(g, "LoadingCanvas");
    tipsCanvas = ChildObject(g, "TipsCanvas");
    errorTips = Part<eng::ui::Label>(g, "TipsCanvas/TipLine/ErrorTips");
    tipsCanvasPayCall = ChildObject(g, "TipsCanvasPayCall");
    errorTipsPayCall = Part<eng::ui::Label>(g, "TipsCanvasPayCall/TipLine/ErrorTips");
    windowsTips = Part<QvWindowTips>(g, "WindowsTips");
    qvFBManager = Part<QvFBManager>(g, "FBManager");
    qvMutiPayManager = Part<QvMutiPay>(g, "MutiPay");
    webViewBg = ChildObject(g, "WebViewBg");
    webViewCloseBtn = Part<eng::ui::Button>(g, "WebViewBg/WebViewCloseBtn");
    // The fades sit on the tip labels' parents.
    if (errorTips && errorTips->gameObject()->parent())
        if (auto* t = errorTips->gameObject()->parent()->GetComponent<AlphaTween>()) tipsTween = eng::Ref<AlphaTween>(t);
    if (errorTipsPayCall && errorTipsPayCall->gameObject()->parent())
        if (auto* t = errorTipsPayCall->gameObject()->parent()->GetComponent<AlphaTween>())
            tipsTweenPayCall = eng::Ref<AlphaTween>(t);
    if (historyAccountList) historyAccountList->Wire();
}

void QvAccountManager::Awake() {
    instance = eng::Ref<QvAccountManager>(this);
    Wire();
    HideLogin();
    eng::Object::DontDestroyOnLoad(gameObject());
    BindHandlers();
}

void QvAccountManager::BindHandlers() {
    using eng::ui::Callback;
    auto click = [this](const eng::Ref<eng::ui::Button>& b, void (QvAccountManager::*m)()) {
        if (b) b->onClick.Add(Callback(this, m));
    };
    click(registerBtn, &QvAccountManager::OnRegisterBtn);
    click(loginBtn, &QvAccountManager::OnLoginBtn);
    click(loginBtn1, &QvAccountManager::OnLoginBtn);
    click(gotoLoginBtn, &QvAccountManager::GotoLoginBtn);
    click(gotoLoginBtn1, &QvAccountManager::GotoLoginBtn);
    click(gotoRegisterBtn, &QvAccountManager::GotoRegisterBtn);
    click(gotoRegisterBtn1, &QvAccountManager::GotoRegisterBtn);
    click(guestBtn, &QvAccountManager::GuestLoginBtn);
    if (showAccountListToggle)
        showAccountListToggle->onChange.Add(Callback(this, &QvAccountManager::OnAccountListToggle));
    if (showPwdToggle) showPwdToggle->onChange.Add(Callback(this, &QvAccountManager::OnPwdToggle));
    click(fbLoginBtn, &QvAccountManager::OnFbLoginBtn);
    click(webViewCloseBtn, &QvAccountManager::OnCloseWebViewBtn);
    if (accountInput) accountInput->onSubmit.Add(Callback(this, &QvAccountManager::OnAccountSubmit));
    click(fbBindBtn, &QvAccountManager::OnFBBindBtn);
    click(bindBtn, &QvAccountManager::OnBindBtn);
    click(changePwdBtn, &QvAccountManager::OnChangePwdBtn);
    click(closeAccountListBtn, &QvAccountManager::OnCloseAccountListBtn);
    click(ensureChangePwdBtn, &QvAccountManager::OnEnsureChangePwdBtn);
    click(cancelChangePwdBtn, &QvAccountManager::OnCancelChangePwdBtn);
    if (FBSdkBridge::IsUseFacebook()) {
        SetActive(fbLoginBtn, true);
    } else {
        SetActive(fbLoginBtn, false);
        if (guestBtn) {
            eng::Vec3 p = guestBtn->transform().localPosition();
            guestBtn->transform().SetLocalPosition({0.0f, p.y, p.z});
        }
    }
}

std::string QvAccountManager::AccountText() const { return accountInput ? accountInput->value() : std::string(); }

void QvAccountManager::OnAccountListToggle() { OnShowAccountList(showAccountListToggle->value()); }

void QvAccountManager::OnPwdToggle() { OnShowPwd(showPwdToggle->value()); }

void QvAccountManager::OnAccountSubmit() { OnInputAccount(AccountText()); }
std::string QvAccountManager::PwdText() const { return pwdInput ? pwdInput->value() : std::string(); }

std::shared_ptr<AccountInfo> QvAccountManager::FindByName(const std::string& name) const {
    for (const auto& a : QvSDKData::Instance().mRecentAccountInfoList)
        if (a->accountName == name) return a;
    return nullptr;
}

std::shared_ptr<AccountInfo> QvAccountManager::FindById(const std::string& id) const {
    for (const auto& a : QvSDKData::Instance().mRecentAccountInfoList)
        if (a->accountId == id) return a;
    return nullptr;
}

void QvAccountManager::Init(IQvSDKCallBack*) {
    if (SdkBridge* f = SdkBridge::Instance()) f->gameObject()->SendMessage("OnInitCallBack", std::string("success"));
}

void QvAccountManager::SendLoginToFacade(const std::string& info) {
    SdkBridge::Instance()->gameObject()->SendMessage("OnQvSDKLoginCallBack", info);
}

// ---- states -------------------------------------------------------------------------------------

void QvAccountManager::ChangeState(UIState s) {
    SetActive(root, true);
    SetActive(login, false);
    SetActive(register_, false);
    SetActive(bind, false);
    SetActive(changePwd, false);
    uiState = s;
    switch (s) {
    case UIState::Login: SetActive(login, true); break;
    case UIState::Register: SetActive(register_, true); break;
    case UIState::Bind: SetActive(bind, true); break;
    case UIState::ChangePwd: SetActive(changePwd, true); break;
    case UIState::None: break;
    }
}

void QvAccountManager::SetPwdEditable(bool editable) {
    SetActive(showPwdToggle, editable);
    SetActive(pwdLock, !editable);
    if (pwdInput) pwdInput->SetEnabled(editable);
    SetActive(changePwdBtn, editable);
}

void QvAccountManager::GotoLoginBtn() {
    ChangeState(UIState::Login);
    if (showAccountListToggle) showAccountListToggle->Set(false);
    SetActive(historyAccountList, false);
    if (pwdInput) pwdInput->inputType = eng::ui::InputType::Password;
    const auto& history = QvSDKData::Instance().mRecentAccountInfoList;
    if (history.empty()) {
        SetActive(normalGroup, false);
        SetActive(firstLoginGroup, true);
        if (accountInput) accountInput->SetValue("");
        if (pwdInput) pwdInput->SetValue("");
        SetPwdEditable(true);
        return;
    }
    SetActive(normalGroup, true);
    SetActive(firstLoginGroup, false);
    const std::shared_ptr<AccountInfo> r = history.front();
    if (accountInput) accountInput->SetValue(r->accountName);
    eng::ui::Label* label = nullptr;
    if (gotoRegisterBtn1)
        if (eng::GameObject* l = gotoRegisterBtn1->gameObject()->FindChild("Label")) label = l->GetComponent<eng::ui::Label>();
    if (r->isBind && !r->isFacebookLogin) {
        if (pwdInput) pwdInput->SetValue(r->pwd);
        if (label) label->SetText(QvMutiLanguage::GetLang("Qv_RegisterBtn"));
        SetPwdEditable(true);
    } else {
        if (pwdInput) pwdInput->SetValue(PwdFiller);
        if (label) label->SetText(QvMutiLanguage::GetLang(r->isBind ? "Qv_RegisterBtn" : "Qv_RegisterBindBtn"));
        SetPwdEditable(false);
    }
}

void QvAccountManager::OnInputAccount(const std::string& text) {
    std::shared_ptr<AccountInfo> r = FindByName(text);
    const bool lock = r ? (!r->isBind || r->isFacebookLogin) : eng::StartsWith(text, "GUEST");
    if (lock && pwdInput) pwdInput->SetValue(PwdFiller);
    SetPwdEditable(!lock);
}

void QvAccountManager::GotoRegisterBtn() {
    if (accountInput) accountInput->SetValue("");
    if (pwdInput) pwdInput->SetValue("");
    SetPwdEditable(true);
    if (showPwdToggle) showPwdToggle->Set(false);
    const auto& history = QvSDKData::Instance().mRecentAccountInfoList;
    ChangeState(history.empty() || history.front()->isBind ? UIState::Register : UIState::Bind);
}

// ---- buttons ------------------------------------------------------------------------------------

void QvAccountManager::OnLoginBtn() {
    const std::string account = AccountText();
    const std::string pwd = PwdText();
    if (std::shared_ptr<AccountInfo> r = FindByName(account)) {
        if (!r->isBind) {
            GuestLoginBtn();
            return;
        }
        if (r->isFacebookLogin) {
            OnFbLoginBtn();
            return;
        }
    }
    if (!BothTyped(*this, account, pwd)) return;
    QvHttpRequest::Instance()->QvSDKLogin(1, account, pwd, std::nullopt, std::nullopt, [](const std::string& s) {
        QvAccountManager::Instance()->OnLoginSuccess(s);
    });
}

void QvAccountManager::OnRegisterBtn() {
    const std::string account = AccountText();
    const std::string pwd = PwdText();
    if (!BothTyped(*this, account, pwd)) return;
    QvHttpRequest::Instance()->QvSDKLogin(2, account, pwd, std::nullopt, std::nullopt, [](const std::string& s) {
        QvAccountManager::Instance()->OnRegisterSuccess(s);
    });
}

void QvAccountManager::OnBindBtn() {
    const std::string account = AccountText();
    const std::string pwd = PwdText();
    if (!BothTyped(*this, account, pwd)) return;
    QvHttpRequest::Instance()->QvSDKBind(
        account, pwd, "", [](const std::string& s) { QvAccountManager::Instance()->OnRegisterSuccess(s); }, "", {});
}

void QvAccountManager::GuestLoginBtn() {
    QvHttpRequest::Instance()->QvSDKQuickLogin([](const std::string& s) { QvAccountManager::Instance()->OnLoginSuccess(s); },
                                               {});
}

void QvAccountManager::OnFbLoginBtn() { FBSdkBridge::Instance()->FBLogin(); }

void QvAccountManager::OnFBBindBtn() {
    isFbBind = true;
    FBSdkBridge::Instance()->FBLogin();
}

void QvAccountManager::OnFBSdkLoginCallBack(const std::string& info) {
    const bool bindIt = isFbBind;
    isFbBind = false;
    if (bindIt) {
        QvHttpRequest::Instance()->QvSDKBind(
            "", "", info, [](const std::string& s) { QvAccountManager::Instance()->OnRegisterSuccess(s); }, "", {});
        return;
    }
    try {
        QvHttpRequest::Instance()->QvSDKLogin(3, info, std::nullopt, std::nullopt, std::nullopt,
                                              [](const std::string& s) { QvAccountManager::Instance()->OnFBLoginSuccess(s); });
    } catch (const std::exception& e) {
        SDKLog::LogError(std::string("Facebook login answer unusable, nothing sent: ") + e.what());
    }
}

void QvAccountManager::OnChangePwdBtn() {
    ChangeState(UIState::ChangePwd);
    SetActive(changePwdBtn, false);
    if (newPwdInput) newPwdInput->SetValue("");
}

void QvAccountManager::OnEnsureChangePwdBtn() {
    const std::string newPwd = newPwdInput ? newPwdInput->value() : std::string();
    if (newPwd.empty()) {
        ShowTips(QvMutiLanguage::GetLang("Qv_AccountOrPwdEmptyTips"));
        return;
    }
    QvHttpRequest::Instance()->QvSDKChangePwd(AccountText(), PwdText(), newPwd, [](const std::string& s) {
        QvAccountManager::Instance()->OnChangePwdCallBack(s);
    });
}

void QvAccountManager::OnShowPwd(bool isShowPwd) {
    if (!pwdInput) return;
    pwdInput->inputType = isShowPwd ? eng::ui::InputType::Standard : eng::ui::InputType::Password;
    const std::string text = pwdInput->value();
    pwdInput->SetValue("", false);
    pwdInput->SetValue(text, false);
}

void QvAccountManager::OnShowAccountList(bool isShow) {
    SetActive(historyAccountList, isShow);
    if (!isShow) return;
    const auto& history = QvSDKData::Instance().mRecentAccountInfoList;
    if (history.empty()) {
        if (showAccountListToggle) showAccountListToggle->Set(false);
        SetActive(historyAccountList, false);
        return;
    }
    if (historyAccountList) historyAccountList->Init(history);
}

void QvAccountManager::OnCloseAccountListBtn() {
    if (showAccountListToggle) showAccountListToggle->Set(false);
}

void QvAccountManager::LoginByHistory(std::shared_ptr<AccountInfo> info) {
    if (!info) return;
    if (accountInput) accountInput->SetValue(info->accountName);
    if (pwdInput) pwdInput->SetValue(info->pwd);
    if (info->isBind)
        OnLoginBtn();
    else
        GuestLoginBtn();
}

void QvAccountManager::DeleteHistory(std::shared_ptr<AccountInfo> info) {
    if (!info) return;
    QvSDKData& data = QvSDKData::Instance();
    data.DeleteHistory(*info);
    if (data.mRecentAccountInfoList.empty()) {
        if (showAccountListToggle) showAccountListToggle->Set(false);
        GotoLoginBtn();
    } else if (historyAccountList) {
        historyAccountList->Init(data.mRecentAccountInfoList);
    }
}

// ---- replies ------------------------------------------------------------------------------------

void QvAccountManager::OnLoginSuccess(const std::string& info) {
    const std::optional<Value> reply = Accepted(*this, "OnLoginSuccess", info);
    if (!reply) return;
    const Value& v = *reply;
    HideLogin();
    const bool isBind = SdkJson::Text(v, "tIsBind") == "1";
    const std::string accountId = SdkJson::Text(v, "tAccountId");
    const std::string fbId = SdkJson::Has(v, "tFacebookId") ? SdkJson::Text(v, "tFacebookId") : std::string();
    const std::string typed = AccountText();
    QvSDKData& data = QvSDKData::Instance();
    data.chanelUserId = isBind ? typed : accountId;
    data.mQvAccountId = accountId;
    const std::string name = !fbId.empty() ? "fb" + fbId : isBind ? typed : "GUEST" + accountId;
    std::shared_ptr<AccountInfo> record =
        Remember(FindById(accountId), accountId, name, PwdText(), true, isBind, !fbId.empty());
    if (isBind || !record->IsNeedBind()) {
        SendLoginToFacade(info);
        return;
    }
    if (windowsTips)
        windowsTips->Show(QvMutiLanguage::GetLang("Qv_GuestBindTips"), [] { QvAccountManager::Instance()->GotoRegisterBtn(); },
                          [info] { SendLoginToFacade(info); });
}

void QvAccountManager::OnFBLoginSuccess(const std::string& info) {
    const std::optional<Value> reply = Accepted(*this, "OnFBLoginSuccess", info);
    if (!reply) return;
    const Value& v = *reply;
    HideLogin();
    const bool isBind = SdkJson::Text(v, "tIsBind") == "1";
    const std::string accountId = SdkJson::Text(v, "tAccountId");
    const std::string fbId = SdkJson::Text(v, "tFacebookId");
    const bool isFacebookLogin = SdkJson::Has(v, "isFacebookLogin") && SdkJson::Text(v, "isFacebookLogin") == "1";
    QvSDKData& data = QvSDKData::Instance();
    data.chanelUserId = fbId;
    data.mQvAccountId = accountId;
    // An existing record keeps its password: a Facebook login types none.
    Remember(FindById(accountId), accountId, "fb" + fbId, PwdText(), false, isBind, isFacebookLogin);
    SendLoginToFacade(info);
}

void QvAccountManager::OnChangePwdCallBack(const std::string& info) {
    if (!Accepted(*this, "OnChangePwdCallBack", info)) return;
    ShowTips(QvMutiLanguage::GetLang("Qv_changepwdSuccessTips"));
    // The new password is the one to remember: the login state then fills it, not the old one.
    if (newPwdInput) QvSDKData::Instance().UpdatePassword(AccountText(), newPwdInput->value());
    GotoLoginBtn();
}

// ---- layers, tips, masks ------------------------------------------------------------------------

void QvAccountManager::Login() {
    GotoLoginBtn();
    ShowMask();
}

bool QvAccountManager::IsCanQuit() const {
    return !(Shown(loadingCanvas) || Shown(root) || (qvFBManager && qvFBManager->gameObject()->activeSelf()) ||
             (windowsTips && windowsTips->gameObject()->activeSelf()) ||
             (qvMutiPayManager && qvMutiPayManager->gameObject()->activeSelf()));
}

void QvAccountManager::CloseTop() {
    if (windowsTips && windowsTips->gameObject()->activeSelf()) {
        windowsTips->OnQuitClick();
        return;
    }
    HideLogin();
    HideFBShare();
    HideQvMutiPay();
    if (Shown(webViewBg)) OnCloseWebViewBtn();
}

void QvAccountManager::HideLogin() {
    SetActive(root, false);
    SetActive(loadingCanvas, false);
    SetActive(tipsCanvas, false);
    uiState = UIState::None;
    HideMask();
}

void QvAccountManager::ShowMask() { SdkBridge::ShowMask(); }

void QvAccountManager::HideMask() {
    if (IsCanQuit()) SdkBridge::HideMask();
}

void QvAccountManager::ShowTips(const std::string& tips) { ShowTipLine(tipsCanvas, tipsTween, errorTips, tips); }

void QvAccountManager::ShowTipPayCallBack(const std::string& tips) {
    ShowTipLine(tipsCanvasPayCall, tipsTweenPayCall, errorTipsPayCall, tips);
}

void QvAccountManager::ShowLoading() { SetActive(loadingCanvas, true); }

void QvAccountManager::CloseLoading() { SetActive(loadingCanvas, false); }

void QvAccountManager::CloseLogin() {
    if (!Shown(root)) return;
    SetActive(root, false);
    StopAllRoutines();
}

void QvAccountManager::ShowFBShare() {
    if (qvFBManager) qvFBManager->Show();
}

void QvAccountManager::HideFBShare() {
    if (qvFBManager) qvFBManager->Hide();
}

void QvAccountManager::ReFreshFB() {
    if (!qvFBManager || !qvFBManager->gameObject()->activeSelf()) return;
    qvFBManager->InitRequest();
    qvFBManager->InitShare();
}

void QvAccountManager::ShowFBGetRewardTips(const std::string&) {
    if (windowsTips) windowsTips->Show(QvMutiLanguage::GetLang("Qv_FBShareGetRewardTips"), nullptr, nullptr);
}

void QvAccountManager::ShowQvMutiPay(int32_t itemId, int32_t amount, const std::string& userid,
                                     const std::string& userNickName, const std::string& serverId,
                                     const std::string& userLv, const std::string& callBackInfo,
                                     const std::string& extraData) {
    if (qvMutiPayManager)
        qvMutiPayManager->Show(itemId, amount, userid, userNickName, serverId, userLv, callBackInfo, extraData);
}

void QvAccountManager::HideQvMutiPay() {
    if (qvMutiPayManager) qvMutiPayManager->Hide();
}

void QvAccountManager::OnCloseWebViewBtn() {
    SetActive(webViewBg, false);
    SdkBridge::CloseWebView();
}

} // namespace Devozaz
