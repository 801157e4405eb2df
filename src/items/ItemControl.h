#pragma once
// The item manager: a stand-in until the items are built.

namespace Devozaz {

class ItemControl {
public:
    // Asks for the details of the items received without them.
    static void GetItemInfo();
};

} // namespace Devozaz
