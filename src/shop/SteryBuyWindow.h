#pragma once
// SteryBuyWindow ("SteryBuyPanel"): one store offer in detail, its price and a buy button that
// hands the offer back to whoever opened the popup, once. The detail area is one of three panels:
// fragments (with the owned count against what a synthesis needs), other items, equipment.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"
#include "src/net/ResType.h"

namespace Devozaz {

class ItemData;

struct SteryShopItemVO {
    int32_t index = 0;
    int32_t tempID = 0;
    int32_t count = 0;
    int32_t price = 0;
    int32_t RealPrice = 0;
    bool isCanBuy = false;
    int32_t discount = 100;
    ResType resourceType = ResType::None;
    std::shared_ptr<ItemData> item;
    int32_t buyCount = 0;
    void parse();
};

class NormalPanel : public eng::Component {
public:
    eng::Ref<eng::ui::Label> SuiName, DescLabel;
    eng::Ref<eng::ui::Sprite> Icon, Quailty;
    void Fill(const SteryShopItemVO& offer);
};

class SuiPanel : public eng::Component {
public:
    eng::Ref<eng::ui::Label> SuiName, DescLabel, MakeLabel, MakeCountLabel;
    eng::Ref<eng::ui::Sprite> Icon, Quailty;
    eng::Ref<eng::GameObject> Sui;
    void Fill(const SteryShopItemVO& offer);
};

class EquipPanel : public eng::Component {
public:
    eng::Ref<eng::ui::Label> Name, FightLabel, BaseAttr, UpAttr, DescLabel;
    eng::Ref<eng::ui::Sprite> Icon, Quailty;
    void Fill(const SteryShopItemVO& offer);
};

class SteryBuyWindow : public UIBase<SteryBuyWindow> {
public:
    static constexpr const char* TemplateName = "SteryBuyPanel";

    eng::Ref<SuiPanel> suiPanel;
    eng::Ref<NormalPanel> normalPanel;
    eng::Ref<EquipPanel> equipPanel;
    eng::Ref<eng::ui::Sprite> MoneyIcon;
    eng::Ref<eng::ui::Label> MoneyLabel;
    eng::Ref<eng::GameObject> p_ui;
    eng::Handler callBack_click;
    SteryShopItemVO data;

    void ButtonOpen(const SteryShopItemVO& offer, const eng::Handler& handler);
    void ButtonOpen() override;
    void ButtonClose() override { RootShow(false); }
    void ClearData() override {}
    void fill(const SteryShopItemVO& offer);
    void SetMoney();
    void onBuyClickHandle();
    void onCloseHandle() { ButtonClose(); }

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Devozaz
