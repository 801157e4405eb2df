#pragma once
// GameUICompose ("ComposePanel"): the smelting window. Up to five bag items go into its slots, by
// hand through the bag chooser or by the auto pick that follows the saved quality settings; smelt
// turns them into smelting experience and a reward. The level bar shows the smelting level, which
// also unlocks the entries of the smelting shop. The shop, the chooser and the settings are its
// sub-panels (GameUIComposePanels.h).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class ItemData;
class One_Item;
class RewardData;
class GameUICompose_Set;
class GameUICompose_Shop;
class GameUICompose_Bag;

class GameUICompose : public StaticWindow<GameUICompose> {
public:
    static constexpr const char* TemplateName = "ComposePanel";
    static constexpr const char* BACK = "Icon_b9";
    static constexpr int16_t CM_SMELT_STATE = 18000;
    static constexpr int16_t SM_SMELT_STATE = 28000;
    static constexpr int16_t CM_SMELT = 18001;
    static constexpr int16_t SM_SMELT = 28001;
    static constexpr size_t Slots = 5;

    eng::Ref<GameUICompose_Set> rootSet;
    eng::Ref<GameUICompose_Shop> rootShop;
    eng::Ref<GameUICompose_Bag> rootBag;
    std::vector<std::shared_ptr<ItemData>> equipList;
    eng::Ref<eng::GameObject> rootEffect, rootItemParther;
    std::vector<eng::Ref<eng::GameObject>> rootItemEffect;
    bool isPlay = false;
    eng::Ref<eng::ui::Label> lv;
    eng::Ref<eng::ui::Sprite> sliderSprite;
    eng::Ref<eng::ui::Label> sliderLabel;
    std::vector<eng::Ref<eng::GameObject>> equipAdd;
    std::vector<eng::Ref<One_Item>> equip;
    eng::Ref<eng::ui::Label> materialLabel, goldLabel, moneyLabel;
    eng::Ref<eng::ui::Texture> texture;

    static void ButtonOpen();
    static bool IsShow();
    void ButtonClose();
    void ClearData() {}

    void ButtonAuto();
    void ButtonGet();
    void ButtonChoose();
    void ButtonSet();
    void ButtonShop();
    void ButtonHelp();

    void RefreshRes();
    void RefreshEquip();
    void RefreshComposeInfo();
    void Refresh();
    void Net28000_CallBack(const eng::Objs& objs);
    void Net28001_CallBack(const eng::Objs& objs);
    void PlayEffect(std::shared_ptr<RewardData> reward);

    // The auto pick's candidates in the bag, in the order they fill the slots (at most five).
    static std::vector<std::shared_ptr<ItemData>> AutoPick(const std::vector<bool>& equipQuality,
                                                           const std::vector<bool>& materialQuality);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    void Init();
    void DownBack();
    static eng::Routine Play(eng::Ref<GameUICompose> self, std::shared_ptr<RewardData> reward);
    eng::RoutineHandle playing;
};

} // namespace Devozaz
