#pragma once
// SetPanel: the settings window; a stand-in until the main screen is built (its log-out road is
// complete already).
#include <cstdint>

namespace Devozaz {

class SetPanel {
public:
    static constexpr int16_t CM_LEAVE_WORLD = 103;

    // Leaves the world and goes back to login.
    static void LogoutCallBack();
};

} // namespace Devozaz
