#pragma once
// The bag as a player works it in the item pictures.
#include <gtest/gtest.h>

#include <cstdint>

#include "src/items/GameUIBag.h"
#include "src/main/cells/One_Bag.h"

namespace Devozaz::test {

// The bag's cell of an item focused, as a tap on it does; a failure when the bag shows none.
inline void FocusBagCell(int32_t id) {
    GameUIBag* bag = GameUIBag::instance();
    for (const auto& o : bag->list)
        if (One_Bag* cell = o ? o->GetComponent<One_Bag>() : nullptr; cell && cell->item && cell->item->id == id) {
            bag->ButtonEquip(cell);
            return;
        }
    ADD_FAILURE() << "no cell of " << id;
}

} // namespace Devozaz::test
