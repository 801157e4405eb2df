#pragma once
// MobaiBag: the worship window's reward picker. It lists the rewards the player may offer (the
// WorshipTemplate rows whose item the player owns), in five tabs, and shows the chosen one in the
// bag's side panel of its kind.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class ItemData;
class One_Bag;
class GameUIBag_Equip;
class GameUIBag_Part;
class GameUIBag_Item;
class GameUIBag_Material;

class MobaiBag : public eng::Component {
public:
    static constexpr const char* CellTemplate = "MobaiBagCell";
    static constexpr int32_t Tabs = 5;

    std::map<int32_t, eng::Ref<One_Bag>> bagList;
    eng::Ref<eng::GameObject> rootLeft;
    eng::Ref<GameUIBag_Equip> rootEquip;
    eng::Ref<GameUIBag_Part> rootPart;
    eng::Ref<GameUIBag_Item> rootItem;
    eng::Ref<GameUIBag_Material> rootMaterial;
    std::shared_ptr<ItemData> focus;
    eng::Ref<eng::GameObject> toggleGrid;
    std::vector<eng::Ref<eng::ui::Toggle>> checkList;
    int32_t oldLook = 1;
    eng::Ref<eng::GameObject> scroll, grid;
    std::vector<eng::Ref<One_Bag>> list;

    void InitToggle();
    void ButtonOpen();
    void ButtonClose();
    void Init();
    void ButtonToggle0(bool on);
    void ButtonToggle1(bool on);
    void ButtonToggle2(bool on);
    void ButtonToggle3(bool on);
    void ButtonToggle4(bool on);
    void RefreshBag(int32_t type);
    void ButtonEquip(One_Bag* ongBag);
    void ButtonLeftToggle0();
    void CloseScreen();

    // The rewards tab type lists, in its order.
    static std::vector<std::shared_ptr<ItemData>> Offered(int32_t type);

    // The tab toggles' change handlers (a toggle's change list passes no value).
    void OnToggle0();
    void OnToggle1();
    void OnToggle2();
    void OnToggle3();
    void OnToggle4();

private:
    void ButtonToggle(int32_t tab, bool on);
    bool ToggleOn(int32_t tab) const;
};

} // namespace Devozaz
