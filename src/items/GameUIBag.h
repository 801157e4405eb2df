#pragma once
// The bag window: a stand-in until the item screens are built.
#include "engine/core/Handler.h"

namespace Devozaz {

class GameUIBag {
public:
    // Asks for the bag; its reply leads to the item details and the hero list.
    static void GetBagInfo();
    // The bag's reply.
    static void RefrehsBagInfo(const eng::Objs& objs);
};

} // namespace Devozaz
