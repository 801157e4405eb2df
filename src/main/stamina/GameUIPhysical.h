#pragma once
// GameUIPhysical: the window "PhysicalPanel" that sells stamina and energy for money. It asks the
// server for the resource's state (10008) before showing the offer, so the counts it prices are
// the server's; a purchase (10010) closes it at once and its reply shows the gain in the award
// popup. Phy is the offer inside it: the labels, the checks and the buy and cancel buttons.
#include <cstdint>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"
#include "src/net/ResType.h"

namespace Devozaz {

class Phy : public eng::Component {
public:
    eng::Ref<eng::ui::Label> desc;
    eng::Ref<eng::ui::Label> moneyUse;
    eng::Ref<eng::ui::Label> TitleLabel;
    eng::Ref<eng::GameObject> TiLi;
    eng::Ref<eng::ui::Label> TiLiGetValue;
    eng::Ref<eng::GameObject> JingLi;
    eng::Ref<eng::ui::Label> JingLiGetValue;
    ResType curType = ResType::None;

    void Show(ResType type);
    void OkHandle();
    void CanelHandle();
    // The answer of the money-shortfall box: yes opens the recharge page.
    void BuyOpen(bool b);
};

class GameUIPhysical : public UIBase<GameUIPhysical> {
public:
    static constexpr const char* TemplateName = "PhysicalPanel";

    eng::Ref<Phy> phy;
    ResType oldState = ResType::Physical;

    // Opens the purchase window for stamina (type 1) or energy (any other type).
    static void ButtonOpen(int type);
    // Shows the window with its pop-in.
    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}

    void CallBack_phy(const eng::Objs& obj);
    void CallBack_Get(const eng::Objs& obj);

    // The type last asked for, or -1.
    static inline int lastOpened = -1;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Devozaz
