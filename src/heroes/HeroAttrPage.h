#pragma once
// The hero screen's first page: One_HeroAttr shows a hero's fight power, level and experience,
// class, attributes with its bound pet's share, ability marks and chain partners (HeroPairedUI),
// and for an owned hero other than the main hero the feeding panel of experience items; each
// accepted press spends one item through 12045 and the server's result sets level and experience.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class HeroData;
class ItemData;
class One_Head;
class One_Item;

class HeroPairedUI : public eng::Component {
public:
    eng::Ref<eng::ui::Label> xinxiLabel;
    std::vector<eng::Ref<One_Head>> headList;
    eng::Ref<eng::ui::Label> noLabel;
    eng::Ref<eng::ui::Grid> grid;

    void Show(const std::shared_ptr<HeroData>& heroData);
};

class One_HeroAttr : public eng::Component {
public:
    // Real time between two accepted presses on an experience item.
    static constexpr float PressGuard = 0.3f;

    std::shared_ptr<HeroData> hd;
    int32_t lastLv = 0;
    eng::Ref<eng::ui::Label> fightNum, lv, exp;
    eng::Ref<eng::ui::Sprite> expSprite;
    std::vector<eng::Ref<eng::ui::Label>> attr;
    std::array<eng::Ref<eng::ui::Sprite>, 3> abilitySprite;
    eng::Ref<eng::ui::Label> abilityAbout;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::ui::Label> attrText;
    eng::Ref<HeroPairedUI> heroPairedUI;
    eng::Ref<eng::ui::Label> zhiye;
    eng::Ref<eng::GameObject> tween;
    eng::Ref<eng::GameObject> buttonUp, buttonTianfu;
    eng::Ref<eng::GameObject> rootEat;
    std::vector<eng::Ref<One_Item>> eatList;
    int32_t eatItemID = 0;
    eng::Ref<One_Item> tempItem;
    std::shared_ptr<ItemData> chooseItem;
    // Real time of the last accepted press; far enough back that the first press passes.
    float clickTime = -1000.0f;

    void Init(const std::shared_ptr<HeroData>& hd);
    void Refresh();
    void RefreshData();
    void RefreshEatList();
    void ButtonUp();
    void ButtonEatClose();
    void ButtonEatDown(eng::GameObject* cell);
    void ButtonEatUp() {}
    void ButtonEatPress() {}
    void ButtonTianFu();
    void ButtonAttrHelp();
    void ShowLvUpEffect();
    void HideLvUpEffect();
    void EatByLv();
    void HeroLvUpCallBack(const eng::Objs& objs);

private:
    void RefreshAttrRows();
};

} // namespace Devozaz
