#pragma once
// GameUIFightChange: the formation window; a stand-in until the battle presentation is built.
#include <cstdint>

namespace eng {
class Camera;
}

namespace Devozaz {

class GameUIFightChange {
public:
    static bool IsShow();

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
