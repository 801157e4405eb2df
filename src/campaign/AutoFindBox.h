#pragma once
// AutoFindBox: the treasure hunt's auto mode; a stand-in until the treasure hunt is built.

namespace Devozaz {

class AutoFindBox {
public:
    // The treasure hunt runs by itself (never, while the hunt is not built).
    static inline bool iAuto = false;
    // While the automatic hunt runs it closes the award on screen a second later; otherwise nothing.
    static void CloseRewardBox();
    static void ButtonOpen();
    static void Stop();
};

} // namespace Devozaz
