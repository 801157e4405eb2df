#pragma once
// MobaiUI ("MobaiPanel"): the worship window. It lists the hall of fame (a MobaiItem view per
// entry), shows the selected entry's hero model, worships the selected entry for its reward and,
// on the player's own entry, lets the player choose from the bag the reward others get
// (MobaiBag). It opens only once the server has answered a request for fresh data, and each
// reply redraws it from the hall of fame as it then stands (the server pushes it first).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"
#include "src/data/CelebrithDataManager.h"
#include "src/data/Fwd.h"

namespace Devozaz {

class MobaiBag;
class One_Item;

// One entry of the hall of fame.
class MobaiItem : public eng::Component {
public:
    static constexpr const char* TemplateName = "MobaiItem";

    eng::Ref<eng::ui::Label> tittleLabel, nameLabel, zdlLabel, meiliLabel;
    eng::Ref<eng::ui::Sprite> headSprite;
    eng::Ref<One_Item> oneItem;
    Celebrith celebrith; // a copy: the hall is replaced on every push
    std::shared_ptr<HeroData> heroData;

    void Init(const Celebrith& entry);
    void OnMessage(std::string_view name, const std::any& arg) override;
};

class MobaiUI : public StaticWindow<MobaiUI> {
public:

    static constexpr const char* TemplateName = "MobaiPanel";
    static constexpr int32_t PriceRow = 217;
    static constexpr int32_t DefaultRewardRow = 218;

    std::vector<eng::Ref<eng::GameObject>> list;
    eng::Ref<eng::GameObject> grid;
    std::vector<eng::Ref<MobaiItem>> mobaiItemList;
    eng::Ref<MobaiItem> nowMobaiItem;
    eng::Ref<eng::GameObject> avata;
    eng::Ref<MobaiBag> mobaiBag;
    eng::Ref<eng::ui::Label> costLabel, mobaiNumLabel;
    eng::Ref<eng::GameObject> setRewardObj;
    eng::Ref<One_Item> setRewardItem;
    std::shared_ptr<ItemData> firstItem;
    eng::Ref<eng::GameObject> light;

    static bool IsShow();
    // Asks for fresh data and opens on the reply; nothing while the hall of fame is empty.
    static void ButtonOpen();
    static void ButtonClose();
    void ClearData();

    void ClickOne(MobaiItem* tmp);
    void ClickMobai();
    void ClickSetReward();
    void SaveReward();
    void OpenWhy();

    void OpenBack(const eng::Objs& objs);
    void ClickMobaiBack(const eng::Objs& objs);
    void SaveRewardBack(const eng::Objs& objs);
    void downHandler(const std::string& name);

    // Element 0 of row 217: the price; element 1: worships a day.
    static int32_t Price();
    static int32_t Allowance();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void Refresh();
    void Init();
    void SetMobaiNum();
    void InitSetReward();
};

} // namespace Devozaz
