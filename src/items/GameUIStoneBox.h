#pragma once
// The star-stone box: a stand-in until the items are built.

namespace Devozaz {

class GameUIStoneBox {
public:
    static void GetInfo();
    // Sets the main screen's summon dot (nothing to count while the boxes are not built).
    static void RefreshMainRed();
    static void ButtonOpen();
};

} // namespace Devozaz
