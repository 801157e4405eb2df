#pragma once
// One_Bag: one slot of the bag grid: an item cell with a focus frame, a strength label and a red
// dot for a piece the player has enough of to combine.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/main/cells/One_Item.h"

namespace Devozaz {

class ItemData;

class One_Bag : public eng::Component {
public:
    eng::Ref<One_Item> oneItem;
    eng::Ref<eng::ui::Sprite> focus;
    eng::Ref<eng::ui::Label> strength;
    eng::Ref<eng::GameObject> red;
    std::shared_ptr<ItemData> item;

    // Fills the slot; null empties it.
    void Init(std::shared_ptr<ItemData> item);

    // A combinable piece (effect 6) held at least as often as the first number of its effect
    // argument: the bag's red dot.
    static bool CanCombine(const ItemData& item);
};

} // namespace Devozaz
