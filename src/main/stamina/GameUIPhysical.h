#pragma once
// GameUIPhysical: the stamina and energy purchase window; a stand-in until purchases are built.
namespace Devozaz {

class GameUIPhysical {
public:
    // Opens the purchase window for stamina (type 1) or energy (any other type).
    static void ButtonOpen(int type);
    static void ButtonClose();
    // The type last asked for, or -1.
    static inline int lastOpened = -1;
};

} // namespace Devozaz
