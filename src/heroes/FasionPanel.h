#pragma once
// FasionPanel ("FasionPanel"): the fashion window. Every set of the set table with its pieces,
// a preview copy of the player's city model dressed in the pieces chosen for preview, and a popup
// for one piece: make it from fragments, raise its level, wear it or take it off. The piece marks
// (and the hero screen's fashion mark they feed) are decided also while the window is closed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class ItemData;
class One_Item;

class FasionPanel : public StaticWindow<FasionPanel> {
public:
    static constexpr const char* TemplateName = "FasionPanel";
    static constexpr const char* SetCellTemplate = "FasionSetCell";
    static constexpr const char* BACK = "Icon_b7";
    static constexpr int16_t CM_FASHION_LEVEL = 19001;
    static constexpr int16_t CM_EQUIP = 11003;
    static constexpr int16_t SM_ACK = 30001;
    // A set cell has three piece slots.
    static constexpr std::size_t SetSlots = 3;

    // Recomputes the piece marks and the hero screen's fashion mark: a piece is marked while the
    // fragments owned cover what its next step asks (making it, or raising its level), when that
    // is not nothing.
    static void RefreshRed();
    static void ButtonOpen();

    // Piece template id -> its slot's red mark, as RefreshRed last decided; every piece of the
    // set table's cells has an entry.
    static inline std::map<int32_t, bool> pieceRed;

    eng::Ref<eng::ui::Label> money;
    int32_t weaponID = 0, bodyID = 0, wingID = 0;
    eng::Ref<eng::GameObject> mod;
    std::map<int32_t, eng::Ref<eng::GameObject>> allFasions;
    eng::Ref<eng::GameObject> grid;
    eng::Ref<eng::ui::Label> allAttr;
    eng::Ref<eng::GameObject> buyRoot;
    std::array<eng::Ref<One_Item>, 3> buyShow;
    eng::Ref<eng::ui::Label> buyTLabel;
    int32_t buyId = 0, buyTid = 0;
    std::shared_ptr<ItemData> buyData, partData;
    int32_t partNum = 0, partNeed = 0;
    eng::Ref<eng::GameObject> upEffect;
    std::array<eng::Ref<One_Item>, 3> nowShow;
    std::array<eng::Ref<eng::GameObject>, 3> nowFocus, nowEquip;

    void ButtonClose();
    void ClearData() {}
    // The set cells, once the tables are loaded.
    void Init(const eng::Objs& obj);
    void ChooseItem(eng::GameObject* slot);
    void RemoveItem(eng::GameObject* cell);
    void CloseItem();
    void OpenItem(int32_t id, int32_t tid);
    void Buy();
    void Up();
    void Equip();
    void TakeOff();
    void OpenWhy();
    void RefrehRes(const eng::Objs& ob);
    void ShowHide(const eng::Ref<eng::GameObject>& tf, int32_t id);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void BuildSets();
    void CreateMod();
    void Refresh();
    void RefreshMod();
    void RefreshBuy();
    void BuyOK(const eng::Objs& objs);
    void UpOK(const eng::Objs& objs);
    void EquipOK(const eng::Objs& objs);
    void TakeOffOK(const eng::Objs& objs);
    bool built = false;
};

} // namespace Devozaz
