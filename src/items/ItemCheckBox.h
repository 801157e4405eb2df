#pragma once
// ItemCheckBox ("ItemCheckBoxPanel"): the choose-one pack box. It lists the rewards a pack names
// (rows of the fixed-drop table) and opens the pack with the one the player picks; the server
// answers with the item result, which shows and stores the reward, and with an acknowledgement,
// on which one pack leaves the bag.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class ItemData;

class ItemCheckBox : public StaticWindow<ItemCheckBox> {
public:
    static constexpr const char* TemplateName = "ItemCheckBoxPanel";
    static constexpr const char* CellTemplate = "ItemCheckBoxCell";
    static constexpr int16_t SM_ITEM_RESULT = 21003;

    std::vector<eng::Ref<eng::GameObject>> list;
    eng::Ref<eng::GameObject> grid, scroll;
    std::shared_ptr<ItemData> itemData;

    static void ButtonOpen(const std::shared_ptr<ItemData>& item);
    static void ButtonOpen();
    void ButtonClose();
    void ClearData();
    void OpenCheckBox();
    void SelectBtn(eng::GameObject* obj);
    void JumpReward(const eng::Objs& objs);
    void SelectBtnCallback(const eng::Objs& objs);
    // 11022 refused: the box's result listener goes with it, so another feature's later 21003 is
    // not read twice.
    void SelectBtnRefused(const eng::Objs& objs);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;
};

} // namespace Devozaz
