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
    // Redraws the bag when it is shown (it never is while the bag is a stand-in).
    static void RefreshUI(const eng::Objs& args);
};

} // namespace Devozaz
