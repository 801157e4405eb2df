#pragma once
// VIPPanel: the VIP and recharge window "VIPPanel". Its VIP page shows one VIP level's privileges
// and level gift, which the player buys with diamonds once the level is reached; its recharge page
// lists the products of the recharge table. A product goes to the account SDK for payment, never
// to the game server: the server confirms a purchase with the pay-success push (27300), which
// this window takes for the whole run, open or not, and which asks the VIP state again.
#include <cstdint>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class VIPPanel : public UIBase<VIPPanel> {
public:
    static constexpr const char* TemplateName = "VIPPanel";
    static constexpr int16_t CM_VIP_LEVEL_REWARD = 17201;
    static constexpr int16_t SM_VIP_BUY = 27300;

    eng::Ref<eng::ui::Label> nowVip;
    eng::Ref<eng::GameObject> nextVip;
    int32_t vipIndex = 0;
    eng::Ref<eng::ui::Label> leftVipTitle, rightVipTitle, aboutVip;
    eng::Ref<eng::GameObject> gridVip;
    eng::Ref<eng::GameObject> getVipReward, addVip, reduceVip, vipRewardButton;
    eng::Ref<eng::GameObject> payGrid;
    uint8_t nowBuy = 0;

    // Opens the window on the VIP page (true) or the recharge page (false).
    static void ButtonOpen(bool vip);
    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override;

    void Refresh();
    void OpenVip();
    void OpenPay();
    void RefreshVip();
    void RefreshPay();
    void AddVip();
    void ReduceVip();
    void GetReward();
    void Buy();
    void BuySuccess(const eng::Objs& objs);
    void RefreshVipInfo(const eng::Objs& objs);
    void Net21003CallBack(const eng::Objs& objs);

    // How often the window was asked for, and the page last asked for: 1 VIP, 0 recharge, -1 none.
    static inline int opened = 0;
    static inline int lastOpened = -1;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    // The gift of the level being bought, kept for its reply.
    int32_t buyingLevel = 0;
    int32_t buyingPrice = 0;
};

} // namespace Devozaz
