#pragma once
// QvMutiPay: the pay-method chooser (AliPay or WeChat) that the facade opens for the combined pay
// channel. The player's choice is the pay channel of the order request; the reply goes back to the
// facade with the channel's number as text.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng::ui {
class Button;
}

namespace Devozaz {

class QvMutiPay : public eng::Component {
public:
    eng::Ref<eng::ui::Button> aliPayBtn, weChatPayBtn;
    int32_t itemId = 0;
    int32_t amount = 0;
    std::string userid, userNickName, serverId, userLv, callBackInfo, extraData;

    void Show(int32_t itemId, int32_t amount, const std::string& userid, const std::string& userNickName,
              const std::string& serverId, const std::string& userLv, const std::string& callBackInfo,
              const std::string& extraData);
    void Hide();
    void Close();
    void OnAliPay();
    void OnWeChatPay();
    void OnQvAliPayReqCallBack(const std::string& obj);
    void OnQvWeChatPayReqCallBack(const std::string& obj);
    void Wire();

protected:
    void Awake() override;

private:
    void Order(int32_t channel);
    bool wired = false;
};

} // namespace Devozaz
