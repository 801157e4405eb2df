#pragma once
// The bag window: a stand-in until the item screens are built.
#include <memory>

#include "engine/core/Handler.h"

namespace Devozaz {

class ItemData;

class GameUIBag {
public:
    // The bag item in focus, or null; bag slots compare their item with it by identity.
    static inline std::shared_ptr<ItemData> focus;

    // Asks for the bag; its reply leads to the item details and the hero list.
    static void GetBagInfo();
    // The bag's reply.
    static void RefrehsBagInfo(const eng::Objs& objs);
};

} // namespace Devozaz
