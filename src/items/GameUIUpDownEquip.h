#pragma once
// GameUIUpDownEquip ("UpDownEquipPanel"): puts a piece on one part of a hero, changes it or takes
// it off. It lists the bag's free pieces of the part, best first (quality, score, template, then
// bag order), each in a One_UpDownEquip cell that compares its score with the worn piece; with a
// piece worn, that piece stands in a fixed cell beside the list. A choice is asked of the server
// (11003, answered by 30001), and the acknowledgement updates the hero's equipment, bonds,
// attributes and power.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"
#include "src/net/ItemEnums.h"

namespace Devozaz {

class HeroData;
class ItemData;
class One_Item;

class One_UpDownEquip : public eng::Component {
public:
    eng::Ref<eng::ui::Label> gs, nameLabel, baseList, addList, addRunesList, buttonName;
    eng::Ref<eng::ui::Sprite> gsArr;
    eng::Ref<One_Item> oneItem;
    eng::Ref<eng::GameObject> rootBase, rootAdd, rootRunes, curEquipInfo;
    std::shared_ptr<ItemData> item;
    std::shared_ptr<HeroData> data;

    void Init(std::shared_ptr<HeroData> hero, std::shared_ptr<ItemData> piece);
    void Refresh();
    void ButtonChoose();
    // The icon offers the piece's tip.
    void ButtonTip();
    // A cell: the icon, name, score with its arrow, the three attribute blocks in a scrolled
    // table, the worn marker and the button.
    static void Build(eng::GameObject& cell);
};

class GameUIUpDownEquip : public UIBase<GameUIUpDownEquip> {
public:
    static constexpr const char* TemplateName = "UpDownEquipPanel";
    static constexpr const char* CellTemplate = "UpDownEquipCell";
    static constexpr int16_t CM_USE_EQUIPMENT = 11003; // [i32 hero rid][i32 piece][u8 1 on, 0 off]
    static constexpr int16_t SM_SUCCESS = 30001;

    std::shared_ptr<ItemData> focus;
    std::shared_ptr<HeroData> data;
    EquipPart part = EquipPart::None;
    eng::Ref<eng::GameObject> rootNoHave, rootHave;
    eng::Ref<eng::ui::ScrollView> scroll, haveScroll;
    eng::Ref<One_UpDownEquip> one, haveMy, two;
    eng::Ref<eng::ui::Grid> grid, haveGrid;
    std::vector<eng::Ref<One_UpDownEquip>> list, list2;
    int32_t equipCount = 0;
    int32_t state = 0;

    static void ButtonOpen(const std::shared_ptr<HeroData>& hero, EquipPart part);
    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override;
    void Init();
    void RefreshList();
    void ButtonChoose();
    void Net30001_CallBack(const eng::Objs& objs);
    // The free pieces of a part in the list's order.
    static std::vector<std::shared_ptr<ItemData>> Candidates(EquipPart part);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Devozaz
