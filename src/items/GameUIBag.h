#pragma once
// The bag window: a stand-in until the item screens are built. It reads the bag list and holds
// what the treasure hunt needs of the bag's item panel on a treasure map: use (walk to the map's
// dig point, and open the treasure window on arrival) and auto (start the auto hunt).
#include <cstdint>
#include <memory>

#include "engine/core/Handler.h"

namespace Devozaz {

class ItemData;

class GameUIBag {
public:
    static constexpr int16_t CM_ITEM_LIST = 11000;
    static constexpr int16_t SM_ITEM_LIST = 21000;
    // The treasure maps, in the order the bag offers the next one.
    static constexpr int32_t MapTemplates[] = {222028, 222027, 222026, 222025};
    static constexpr int32_t MapEffect = 12;

    // The bag item in focus, or null; bag slots compare their item with it by identity.
    static inline std::shared_ptr<ItemData> focus;

    // Asks for the bag; its reply leads to the item details and the hero list.
    static void GetBagInfo();
    // The bag's reply: int16 n, n x (int instance id, int template id, int16 count).
    static void RefrehsBagInfo(const eng::Objs& objs);
    // Redraws the bag when it is shown (it never is while the bag is a stand-in).
    static void RefreshUI(const eng::Objs& args);
    // Never shown while the bag is a stand-in.
    static bool IsShow() { return false; }
    static void ButtonOpen();
    static void ButtonClose();
    // The bag on the first treasure map the player has (focus); nothing when there is none.
    static void ButtonOpenFindBox();
    // The first treasure map in the bag's order, or null.
    static std::shared_ptr<ItemData> NextMap();

    // The item panel on a treasure map: use walks to its dig point, auto starts the auto hunt.
    static void ButtonGet(const std::shared_ptr<ItemData>& item);
    static void ButtonGuaji(const std::shared_ptr<ItemData>& item);
    // Arrival at the dig point of the map used last: the treasure window opens on it.
    static void CallBack_FindWayOver(const eng::Objs& objs);

private:
    friend void ResetItemsStatics();
    static inline std::shared_ptr<ItemData> panelItem;
};

} // namespace Devozaz
