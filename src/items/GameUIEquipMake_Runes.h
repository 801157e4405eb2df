#pragma once
// The workshop's rune tab: the piece with the combined text of its runes, its holes (open below
// its quality) and the free runes of the bag. A click inlays a free rune or takes an inlaid one out
// (17502, acknowledged by 30001); in detail mode it opens the details panel, which also levels the
// rune up (17503, 30001) and decomposes it (17504, 21003). Auto-decomposition (17507, 21003) takes
// every free rune up to a chosen quality.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/net/ItemEnums.h"

namespace Devozaz {

class ItemData;
class One_Item;

class GameUIEquipMake_Runes : public eng::Component {
public:
    static constexpr int32_t showNum = 12;
    static constexpr int16_t CM_RUNE_EQUIPMENT = 17502; // [i32 piece][i32 rune][u8 1 inlay / 0 take out]
    static constexpr int16_t CM_RUNE_LEVELUP = 17503;   // [i32 rune]
    static constexpr int16_t SM_SUCCESS = 30001;
    static constexpr int16_t CM_RUNE_SALE = 17504;      // [u8 0][u8 0][i32 rune]
    static constexpr int16_t SM_ITEM_MESSAGE = 21003;
    static constexpr int16_t CM_ITEM_INFO = 11001;
    static constexpr int16_t SM_ITEM_INFO = 21001;
    static constexpr int32_t RuneRow = 180;
    static constexpr const char* RuneCellTemplate = "EquipMakeRuneCell";

    eng::Ref<eng::GameObject> tip;
    eng::Ref<eng::ui::ScrollView> RunesScrollView;
    eng::Ref<eng::GameObject> runesGrid;
    eng::Ref<eng::GameObject> bagFocus;
    eng::Ref<eng::GameObject> holdFocus;
    eng::Ref<eng::ui::Label> runesAttr;
    eng::Ref<One_Item> nowItem;
    std::vector<eng::Ref<eng::GameObject>> holelist;
    std::vector<eng::Ref<eng::GameObject>> effectHole;
    eng::Ref<eng::GameObject> buttonLeft, buttonRight;
    int32_t runesBagMax = 0;
    QualityType type = QualityType::None;
    std::vector<eng::Ref<eng::GameObject>> effectAdd;
    float RunesBagValue = 0;
    std::shared_ptr<ItemData> item;
    std::vector<std::shared_ptr<ItemData>> runesBag;
    bool SetMod = false;
    std::shared_ptr<ItemData> clickData;
    bool canLvUp = false;
    std::vector<int32_t> DecomposeList;
    eng::Ref<eng::GameObject> decomposePanel;

    void Init(std::shared_ptr<ItemData> item);
    void Refresh();
    void RefreshBag();
    void RefreshEquipmentHole();
    void refreshAttributeStr();
    static std::string getRunesAttr(const ItemData& data, bool next);
    // A bag cell's or a hole's item cell c was clicked; o is the hole object (null for a bag cell).
    void clickRuneButton(One_Item* c, eng::GameObject* o);
    void EquipmentButton();
    void UnEquipmentButton();
    void Net31000_CallBack_EQUIPMENT(const eng::Objs& objs);
    void Net31000_CallBack_UnEquipment(const eng::Objs& objs);
    void TipClose();
    void ButtonLeft();
    void ButtonRight();
    void OnValueChange();
    // Bag cells by the integer of their names, ascending.
    static bool SortGrid(eng::GameObject* x, eng::GameObject* y);
    void ButtonRunes();

    // The details panel and the operations on the clicked rune (GameUIEquipMake_RuneTip.cpp).
    void ShowRunePanel();
    void RuneLevelUpButton();
    void NetLevelUp_CallBack(const eng::Objs& objs);
    void ButtonDecompose();
    void Net21003_CallBack_Decompose(const eng::Objs& objs);
    void AutoDecompose();
    void Net21003_CallBack_DecomposeAll(const eng::Objs& objs);
    void refrehRes_CallBack(const eng::Objs& objs);
    void RefreshInitType();
    void DecmposeSetChange(eng::ui::Toggle* toggle);
    void OpenDecmposePanel();

protected:
    void Awake() override;

private:
    // The rune behind the last request that named one, kept for its reply.
    std::shared_ptr<ItemData> sentRune;
    void AfterPieceChange(ItemData& piece);
    void FocusAt(eng::GameObject* cell);
    void SetToggle(int32_t quality, bool on);
};

} // namespace Devozaz
