#pragma once
// ItemTipsPanel: one item shown outside the bag, in the bag's own detail panel for its kind
// (fragment, usable item, material, equipment). The change list's cells offer it from their icon.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class ItemData;
class GameUIBag_Equip;
class GameUIBag_Part;
class GameUIBag_Material;
class GameUIBag_Item;

class ItemTipsPanel : public UIBase<ItemTipsPanel> {
public:
    static constexpr const char* TemplateName = "ItemTipsPanel";

    std::shared_ptr<ItemData> itemData;
    eng::Ref<GameUIBag_Equip> rootEquip;
    eng::Ref<GameUIBag_Part> rootPart;
    eng::Ref<GameUIBag_Material> rootMaterial;
    eng::Ref<GameUIBag_Item> rootItem;

    static void ShowItem(std::shared_ptr<ItemData> itemData);
    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}
    void Init();
    void CloseScreen();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Devozaz
