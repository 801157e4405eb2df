#pragma once
// AutoFindBox: the automatic treasure hunt; a stand-in until the treasure hunt is built.
namespace Devozaz {

class AutoFindBox {
public:
    // The automatic hunt is on (never, while the hunt is not built).
    static inline bool iAuto = false;
    // While the automatic hunt runs it closes the award on screen a second later; otherwise nothing.
    static void CloseRewardBox();
    static void ButtonOpen();
};

} // namespace Devozaz
