#pragma once
// QvAccountManager: the SDK's own account screens for the maker's login channel, drawn with the
// engine's UI widgets: log in with name and password, register, bind a guest account, change the
// password, guest login, Facebook login and bind, and the list of recently used accounts. The same
// screen object carries the SDK's two-button tips window, two fading tip lines, the loading layer,
// and the hosts of the Facebook panel and of the pay-method chooser. It is made once from the
// template "QvAccountManager" and kept across scene loads. Every successful login reaches the facade
// as the SDK server's reply text (by name, "OnQvSDKLoginCallBack"); the game never sees the inputs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/sdk/QvSDKData.h"
#include "src/sdk/SdkTypes.h"

namespace eng::ui {
class Button;
class InputField;
class Label;
class Toggle;
class Widget;
} // namespace eng::ui

namespace Devozaz {

class AlphaTween;
class QvFBManager;
class QvMutiPay;

// One row of the history list.
class QvAccountElem : public eng::Component {
public:
    eng::Ref<eng::ui::Button> loginBtn;
    eng::Ref<eng::ui::Button> closeBtn;
    eng::Ref<eng::ui::Label> text;
    std::shared_ptr<AccountInfo> accountInfo;

    void Init(std::shared_ptr<AccountInfo> info);

protected:
    void Awake() override;

private:
    void OnLogin();
    void OnDelete();
};

class QvAccountList : public eng::Component {
public:
    static constexpr int RowHeight = 67;
    static constexpr int RowGap = 2;

    std::vector<eng::Ref<QvAccountElem>> elemList;
    eng::Ref<eng::ui::Widget> layoutGroup;

    void Init(const std::vector<std::shared_ptr<AccountInfo>>& infoList);
    void Wire();
};

// The two-button tips window.
class QvWindowTips : public eng::Component {
public:
    eng::Ref<eng::ui::Button> ensureBtn;
    eng::Ref<eng::ui::Button> quitBtn;
    eng::Ref<eng::ui::Label> infoText;
    std::function<void()> ensureAction;
    std::function<void()> quitAction;

    void Show(const std::string& info, std::function<void()> ensure, std::function<void()> quit);
    void OnEnsureClick();
    void OnQuitClick();
    void Hide();
    void Wire();

private:
    bool wired = false;
};

// Template markers without behaviour.
class QvAccount : public eng::Component {
public:
    static inline eng::Ref<QvAccount> instance;

protected:
    void Awake() override { instance = eng::Ref<QvAccount>(this); }
    void OnDestroy() override { instance = {}; }
};
class QvLogin : public eng::Component {};
class QvRegister : public eng::Component {};

class QvAccountManager : public eng::Component {
public:
    enum class UIState : int32_t { None = 0, Login = 1, Register = 2, Bind = 3, ChangePwd = 4 };

    static constexpr const char* TemplateName = "QvAccountManager";
    // Stands in for a password the player cannot edit (guest and Facebook accounts).
    static constexpr const char* PwdFiller = "@@@@";

    // The screens; made from the template on first use.
    static QvAccountManager* Instance();
    static QvAccountManager* Existing() { return instance.Get(); }

    eng::Ref<eng::ui::InputField> accountInput, pwdInput, newPwdInput;
    eng::Ref<eng::ui::Button> gotoRegisterBtn, gotoRegisterBtn1, loginBtn, loginBtn1, guestBtn, registerBtn,
        gotoLoginBtn, gotoLoginBtn1, fbLoginBtn, webViewCloseBtn, bindBtn, fbBindBtn, changePwdBtn,
        closeAccountListBtn, ensureChangePwdBtn, cancelChangePwdBtn;
    eng::Ref<eng::ui::Toggle> showAccountListToggle, showPwdToggle;
    eng::Ref<eng::GameObject> firstLoginGroup, normalGroup, login, register_, bind, changePwd, pwdLock, loadingCanvas,
        tipsCanvas, tipsCanvasPayCall, webViewBg, root;
    eng::Ref<eng::ui::Label> errorTips, errorTipsPayCall;
    eng::Ref<AlphaTween> tipsTween, tipsTweenPayCall;
    eng::Ref<QvAccountList> historyAccountList;
    eng::Ref<QvWindowTips> windowsTips;
    eng::Ref<QvFBManager> qvFBManager;
    eng::Ref<QvMutiPay> qvMutiPayManager;
    bool isFbBind = false;

    // Answers the facade's start at once with "success" (by name on the facade object).
    void Init(IQvSDKCallBack* callback);
    void Login();
    bool IsCanQuit() const;
    void CloseTop();
    void ShowMask();
    void HideMask();
    void ShowTips(const std::string& tips);
    void ShowTipPayCallBack(const std::string& tips);
    void ShowLoading();
    void CloseLoading();
    void CloseLogin();
    void ShowFBShare();
    void HideFBShare();
    void ReFreshFB();
    void ShowFBGetRewardTips(const std::string& type);
    void ShowQvMutiPay(int32_t itemId, int32_t amount, const std::string& userid, const std::string& userNickName,
                       const std::string& serverId, const std::string& userLv, const std::string& callBackInfo,
                       const std::string& extraData);
    void HideQvMutiPay();
    void OnFBSdkLoginCallBack(const std::string& info);
    void LoginByHistory(std::shared_ptr<AccountInfo> info);
    void DeleteHistory(std::shared_ptr<AccountInfo> info);

    // Screen state (exposed for the template's controls and tests).
    UIState state() const { return uiState; }
    void GotoLoginBtn();
    void GotoRegisterBtn();
    void OnLoginBtn();
    void OnRegisterBtn();
    void OnBindBtn();
    void GuestLoginBtn();
    void OnFbLoginBtn();
    void OnFBBindBtn();
    void OnChangePwdBtn();
    void OnEnsureChangePwdBtn();
    void OnCancelChangePwdBtn() { GotoLoginBtn(); }
    void OnCloseAccountListBtn();
    void OnCloseWebViewBtn();
    void OnInputAccount(const std::string& text);
    void OnShowAccountList(bool isShow);
    void OnShowPwd(bool isShowPwd);
    // The widgets' callbacks, passing on the toggle's value or the field's text.
    void OnAccountListToggle();
    void OnPwdToggle();
    void OnAccountSubmit();

    // Reply handlers.
    void OnLoginSuccess(const std::string& info);
    void OnRegisterSuccess(const std::string& info) { OnLoginSuccess(info); }
    void OnFBLoginSuccess(const std::string& info);
    void OnChangePwdCallBack(const std::string& info);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Wire();
    void BindHandlers();
    void ChangeState(UIState state);
    void SetPwdEditable(bool editable);
    void HideLogin();
    // Hands the login reply to the facade by name.
    static void SendLoginToFacade(const std::string& info);
    std::shared_ptr<AccountInfo> FindByName(const std::string& name) const;
    std::shared_ptr<AccountInfo> FindById(const std::string& id) const;
    std::string AccountText() const;
    std::string PwdText() const;

    UIState uiState = UIState::None;
    static inline eng::Ref<QvAccountManager> instance;
};

// Registers the screen template "QvAccountManager" (safe more than once).
void RegisterQvAccountTemplate();

} // namespace Devozaz
