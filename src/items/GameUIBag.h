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
    // Redraws the bag when it is shown (it never is while the bag is a stand-in).
    static void RefreshUI(const eng::Objs& args);
    // Never shown while the bag is a stand-in.
    static bool IsShow() { return false; }
    static void ButtonOpen();
    // The bag on the first treasure-map item.
    static void ButtonOpenFindBox();
};

} // namespace Devozaz
