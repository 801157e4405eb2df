#pragma once
// The smelting window's sub-panels: the settings of the auto pick (one flag per quality for
// equipment and for materials, stored on the device per look), the smelting shop (entries of
// smeltShopTemplate in pages of eight, four tabs) and the bag chooser (up to five smeltable items
// marked by hand).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/items/ComposeData.h"

namespace Devozaz {

class ItemData;

class GameUICompose_Set : public eng::Component {
public:
    static constexpr int32_t Qualities = 6;
    std::vector<bool> EquipQualityList, MaterialQualityList;
    std::vector<eng::Ref<eng::ui::Toggle>> equipToggleList, materialToggleList;

    // The two settings keys of the logged-in player's look.
    static std::string EquipKey();
    static std::string MaterialKey();

    void InitData();
    void ButtonOpen();
    void InitToggle();
    void RefreshToggleData();
    void ButtonExit();
    void ButtonClose();
    // A column button: all on unless all are on, then all off.
    void ButtonLeft(const std::vector<eng::Ref<eng::ui::Toggle>>& column);
    // A row button: the object's name is the row.
    void ButtonTop(eng::GameObject* row);
};

class GameUICompose_Shop : public eng::Component {
public:
    static constexpr int16_t SM_BUY = 28001;
    static constexpr int32_t PerPage = 8;
    static constexpr const char* CellTemplate = "ComposeShopCell";
    static constexpr const char* PageTemplate = "ComposeShopPage";

    std::vector<ComposeData> dataList;
    std::vector<eng::Ref<eng::ui::Toggle>> toggleList;
    eng::Ref<eng::GameObject> scroll, grid;
    std::vector<eng::Ref<eng::GameObject>> list, panelList;
    // The entry last chosen and the purchase in flight, by position in dataList (-1: none).
    int32_t data = -1;
    int32_t saveData = -1;
    int32_t saveNum = 0;

    void InitData(const eng::Objs& objs = {});
    void SetData(int32_t id, int32_t count);
    void ButtonOpen();
    void ButtonClose();
    void ButtonToggle0(bool value);
    void ButtonToggle1(bool value);
    void ButtonToggle2(bool value);
    void ButtonToggle3(bool value);
    void InitToggle();
    int32_t GetToggleIndex() const;
    void RefreshList(int32_t type);
    void ButtonChoose(eng::GameObject* cell);
    void ButtonCompose_CallBack(bool value, int32_t num);
    void Net28001_CallBack(const eng::Objs& objs);
    void OnToggle(int32_t index);
};

class GameUICompose_Bag : public eng::Component {
public:
    static constexpr const char* CellTemplate = "ComposeBagCell";
    std::vector<std::shared_ptr<ItemData>> chooseList;
    std::vector<eng::Ref<eng::ui::Toggle>> toggleList;
    eng::Ref<eng::GameObject> scroll, grid;
    std::vector<eng::Ref<eng::GameObject>> list;
    std::vector<eng::Ref<eng::GameObject>> chooseFocuslist;

    void ButtonOpen();
    void ButtonToggle0(bool value);
    void ButtonToggle1(bool value);
    void ButtonToggle2(bool value);
    void InitToggle();
    void RefreshBag(int32_t type);
    void ButtonChoose(const std::shared_ptr<ItemData>& item, eng::GameObject* focus);
    void ButtonSave();
    void ButtonClose();
    void OnToggle(int32_t index);

    // The smeltable bag items of a tab: 0 all, 1 equipment, 2 materials.
    static std::vector<std::shared_ptr<ItemData>> Smeltable(int32_t type);
};

} // namespace Devozaz
