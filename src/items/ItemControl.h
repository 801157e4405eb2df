#pragma once
// The item manager: a stand-in until the items are built.
#include <cstdint>

#include "engine/core/Handler.h"

namespace Devozaz {

class ItemControl {
public:
    // Puts count items of a template into the bag: onto an item of the template that stacks, else
    // as a new item.
    static void AddItem(int32_t itemId, int32_t templateId, int32_t count, bool isShowHead);
    // Asks for the details of the items received without them.
    static void GetItemInfo();
    // Uses num pieces of the bag item id (on hero hid, 0 for none): sends 11002 and, on its reply
    // 21003 (not read here), runs callBack once.
    static void UseItem(int32_t id, int32_t hid, int16_t num, eng::Handler callBack);

    static constexpr int16_t CM_ITEM_USE = 11002;
    static constexpr int16_t SM_ITEM_RESULT = 21003;

private:
    static void Net21003_CallBack(const eng::Objs& objs);
    static inline eng::Handler useCallBack;
};

} // namespace Devozaz
