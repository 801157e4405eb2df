#pragma once
// GameUIBag ("BagPanel"): the bag window. Five type toggles over a grid of bag cells, the focused
// item with its side panel or its sources, selling through the sell box, the offer to sell low
// items at opening, and the shortcut that opens the bag on the next treasure map. The class also
// holds the bag list request and its reply, and the map use the treasure hunt reaches directly.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class ItemData;
class One_Bag;
class ScrollAutoHide;
class GameUIBag_Equip;
class GameUIBag_Part;
class GameUIBag_Item;
class GameUIBag_Material;
class GameUIBag_From;

class GameUIBag : public StaticWindow<GameUIBag> {
public:
    static constexpr const char* TemplateName = "BagPanel";
    static constexpr const char* CellTemplate = "BagCell";
    static constexpr int16_t CM_ITEM_LIST = 11000;
    static constexpr int16_t SM_ITEM_LIST = 21000;
    // The treasure maps, in the order the bag offers the next one.
    static constexpr int32_t MapTemplates[] = {222028, 222027, 222026, 222025};
    static constexpr int32_t MapEffect = 12;
    static constexpr int32_t LowItemRow = 130;
    static constexpr int32_t Toggles = 5;

    std::map<int32_t, eng::Ref<One_Bag>> bagList;
    std::vector<std::shared_ptr<ItemData>> sellList;
    eng::Ref<eng::GameObject> rootLeft;
    eng::Ref<GameUIBag_Equip> rootEquip;
    eng::Ref<GameUIBag_Part> rootPart;
    eng::Ref<GameUIBag_Material> rootMaterial;
    eng::Ref<GameUIBag_Item> rootItem;
    eng::Ref<GameUIBag_From> rootFrom;
    // The bag item in focus, or null; bag slots compare their item with it by identity.
    static inline std::shared_ptr<ItemData> focus;
    eng::Ref<eng::GameObject> toggleGrid;
    std::vector<eng::Ref<eng::ui::Toggle>> checkList;
    eng::Ref<ScrollAutoHide> autoHide;
    eng::Ref<eng::GameObject> scroll, grid, one;
    std::vector<eng::Ref<eng::GameObject>> list;
    eng::Ref<eng::ui::Toggle> leftToggle[2];
    int32_t oldLook = 0;

    // Asks for the bag; its reply leads to the item details and the hero list.
    static void GetBagInfo();
    // The bag's reply: int16 n, n x (int instance id, int template id, int16 count).
    static void RefrehsBagInfo(const eng::Objs& objs);
    // Redraws the shown bag after a change of the bag (a use's callback, an award closed).
    static void RefreshUI(const eng::Objs& args);
    static bool IsShow();
    static void ButtonOpen();
    static void ButtonClose();
    void ClearData();
    // The bag on the next treasure map, when the tab drawn last holds it.
    static void ButtonOpenFindBox();
    // The first treasure map in the bag's order, or null.
    static std::shared_ptr<ItemData> NextMap();
    // The sell box on an item (every side panel's sell button).
    static void ButtonSell(const std::shared_ptr<ItemData>& item);

    // A treasure map used from its panel: close the bag and walk to its dig point; auto starts
    // the automatic hunt.
    static void ButtonGet(const std::shared_ptr<ItemData>& item);
    static void ButtonGuaji(const std::shared_ptr<ItemData>& item);
    // Arrival at the dig point of the map used last: the treasure window opens on it.
    static void CallBack_FindWayOver(const eng::Objs& objs);

    // The bag's grouping: the items of a type toggle, in the toggle's order of categories, each
    // category sorted stably the bag's way (the worship picker shares it).
    static std::vector<std::shared_ptr<ItemData>> Arrange(const std::vector<std::shared_ptr<ItemData>>& items,
                                                          int32_t type);

    void ButtonToggle0(bool value);
    void ButtonToggle1(bool value);
    void ButtonToggle2(bool value);
    void ButtonToggle3(bool value);
    void ButtonToggle4(bool value);
    void RefreshBag(int32_t type);
    int32_t GetFocusToggle() const;
    void ButtonEquip(One_Bag* cell);
    void ButtonLeftToggle0(bool value);
    void ButtonLeftToggle1(bool value);
    void InitLeftToggle();
    void CloseScreen();
    void CallBack_Sell(bool value, const std::shared_ptr<ItemData>& item);
    void AutoSell_CallBack(bool value);
    void AutoSell_CallBack_CallBack(const eng::Objs& objs);

    // The toggles' change lists pass no value: each reads its toggle.
    void OnToggle(int32_t index);
    void OnLeftToggle(int32_t index);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    friend void ResetItemsStatics();
    static inline std::shared_ptr<ItemData> panelItem;
    void Init();
    void ButtonToggle(int32_t type, bool value);
    void OfferLowItems();
    bool ToggleOn(int32_t index) const;
    void HideLeft();
};

} // namespace Devozaz
