#include "src/sdk/QvMutiPay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/sdk/QvAccountManager.h"
#include "src/sdk/QvHttpRequest.h"
#include "src/sdk/QvSDKData.h"
#include "src/sdk/SdkBridge.h"

namespace Devozaz {

void QvMutiPay::Wire() {
    if (wired) return;
    wired = true;
    auto find = [this](const char* path) {
        eng::GameObject* o = gameObject()->FindChild(path);
        eng::ui::Button* b = o ? o->GetComponent<eng::ui::Button>() : nullptr;
        return b ? eng::Ref<eng::ui::Button>(b) : eng::Ref<eng::ui::Button>();
    };
    aliPayBtn = find("AliPayBtn");
    weChatPayBtn = find("WeChatPayBtn");
}

void QvMutiPay::Awake() {
    Wire();
    if (aliPayBtn) aliPayBtn->onClick.Add(eng::ui::Callback(this, &QvMutiPay::OnAliPay));
    if (weChatPayBtn) weChatPayBtn->onClick.Add(eng::ui::Callback(this, &QvMutiPay::OnWeChatPay));
    if (auto* backdrop = GetComponent<eng::ui::Button>()) backdrop->onClick.Add(eng::ui::Callback(this, &QvMutiPay::Close));
}

void QvMutiPay::Show(int32_t item, int32_t count, const std::string& user, const std::string& nick,
                     const std::string& server, const std::string& level, const std::string& info,
                     const std::string& extra) {
    itemId = item;
    amount = count;
    userid = user;
    userNickName = nick;
    serverId = server;
    userLv = level;
    callBackInfo = info;
    extraData = extra;
    gameObject()->SetActive(true);
    QvAccountManager::Instance()->ShowMask();
}

void QvMutiPay::Hide() {
    gameObject()->SetActive(false);
    QvAccountManager::Instance()->HideMask();
}

void QvMutiPay::Close() {
    gameObject()->SetActive(false);
    Hide();
}

void QvMutiPay::OnAliPay() { Order(6); }

void QvMutiPay::OnWeChatPay() { Order(7); }

void QvMutiPay::Order(int32_t channel) {
    Hide();
    SdkCallback reply = channel == 6 ? SdkCallback([](const std::string& s) {
        if (auto* m = QvAccountManager::Instance()->qvMutiPayManager.Get()) m->OnQvAliPayReqCallBack(s);
    })
                                     : SdkCallback([](const std::string& s) {
                                           if (auto* m = QvAccountManager::Instance()->qvMutiPayManager.Get())
                                               m->OnQvWeChatPayReqCallBack(s);
                                       });
    QvHttpRequest::Instance()->QvPayReq(channel, QvSDKData::Instance().mQvAccountId, std::to_string(itemId), userid,
                                        userNickName, serverId, userLv, callBackInfo, reply);
}

void QvMutiPay::OnQvAliPayReqCallBack(const std::string& obj) {
    SdkBridge::Instance()->OnQvPayReqCallBack(obj, "6");
    Hide();
}

void QvMutiPay::OnQvWeChatPayReqCallBack(const std::string& obj) {
    SdkBridge::Instance()->OnQvPayReqCallBack(obj, "7");
    Hide();
}

} // namespace Devozaz
