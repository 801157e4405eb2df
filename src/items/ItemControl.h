#pragma once
// The item manager: a stand-in until the items are built.
#include <cstdint>

namespace Devozaz {

class ItemControl {
public:
    // Puts count items of a template into the bag: onto an item of the template that stacks, else
    // as a new item.
    static void AddItem(int32_t itemId, int32_t templateId, int32_t count, bool isShowHead);
    // Asks for the details of the items received without them.
    static void GetItemInfo();
};

} // namespace Devozaz
