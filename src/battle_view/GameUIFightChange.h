#pragma once
// GameUIFightChange: the formation window; a stand-in until the battle presentation is built.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Handler.h"
#include "src/battle/BattleEnums.h"

namespace eng {
class Camera;
}

namespace Devozaz {

class GameUIFightChange {
public:
    static bool IsShow();

    // Called when the player confirms: the six slots in slot order (hero ids, 0 for empty) and the
    // opener's objects, handed back unchanged.
    using CallBack = std::function<void(std::vector<int32_t>& newList, const eng::Objs& objs)>;
    // Opens the window for a battle kind, starting from a line-up (empty: six empty slots).
    static void ButtonOpen(BattleType type, const std::vector<int32_t>& oldList, CallBack callBack, eng::Objs objs);
    static void ButtonClose();

    // The battle kind of the open formation; 5 is the co-op team room.
    static inline int32_t type = 0;
    // The window's 3D camera; none while the window is not built.
    static inline eng::Camera* camera3d = nullptr;

    // Hides the co-op member buttons of a slot.
    static void PeoplePassTempHide(int32_t slot);
    // Places the dragged hero of a slot.
    static void ChangeSite(int32_t slot);
    // Asks for the line-ups.
    static void GetInfo();
};

} // namespace Devozaz
