#pragma once
// The item cell of the common UI kit, as far as the window checker and the boxes need it: the
// cell's quality-effect object, which may be missing, and filling it from a record.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/app/NotBuilt.h"

namespace Devozaz {

class ItemData;

class One_Item : public eng::Component {
public:
    eng::Ref<eng::GameObject> effect;
    std::shared_ptr<ItemData> item;

    void InitFromItemData(std::shared_ptr<ItemData> data) {
        NotBuilt("One_Item.InitFromItemData");
        item = std::move(data);
    }
};

} // namespace Devozaz
