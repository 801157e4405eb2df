#pragma once
// The star-stone box: a stand-in until the items are built.

namespace Devozaz {

class GameUIStoneBox {
public:
    static void GetInfo();
};

} // namespace Devozaz
