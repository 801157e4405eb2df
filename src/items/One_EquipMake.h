#pragma once
// The equipment workshop's two cells: One_EquipMake_Equip, one equipment slot of the chosen hero
// (its object's name is the EquipPart number it shows; a click chooses the piece), and
// One_EquipMake_Head, one hero of the workshop's hero column (a click chooses the hero).
#include <any>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class HeroData;
class ItemData;
class One_Head;
class One_Item;
class One_Star;

class One_EquipMake_Equip : public eng::Component {
public:
    eng::Ref<One_Item> oneItem;
    eng::Ref<eng::GameObject> focus;
    eng::Ref<eng::ui::Label> strength;
    std::shared_ptr<ItemData> item;
    eng::Ref<eng::GameObject> red;

    // Stores the piece (null for none) and redraws.
    void Init(std::shared_ptr<ItemData> item);
    // Empty without a piece; else the piece, the focus frame when this is the slot panel's
    // focus, the strengthen level from 1 and the star-up dot.
    void Refresh();

    void OnMessage(std::string_view name, const std::any& arg) override;
};

class One_EquipMake_Head : public eng::Component {
public:
    eng::Ref<One_Head> head;
    eng::Ref<One_Star> star;
    eng::Ref<eng::ui::Label> lv;
    eng::Ref<eng::ui::Sprite> oc;
    eng::Ref<eng::GameObject> focus;
    std::shared_ptr<HeroData> heroData;

    // Stores the hero and shows its head, stars, level and country, and the focus marker exactly
    // when this is the workshop's focused hero cell.
    void Init(std::shared_ptr<HeroData> hero);
    void SetFocus(bool on);

    void OnMessage(std::string_view name, const std::any& arg) override;
};

} // namespace Devozaz
