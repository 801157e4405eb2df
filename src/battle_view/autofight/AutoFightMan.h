#pragma once
// AutoFightMan: the campaign auto-fight window; a stand-in until the window is built. It keeps the
// chapter auto-fight's state, which the formation window, the battle screen and the result
// screens read, and says what it cannot do yet.
#include <optional>

#include "src/data/ChapterData.h"

namespace Devozaz {

class AutoFightMan {
public:
    // The chapter auto-fight is running.
    static inline bool isAutoFight = false;
    // Seconds to wait before the next automatic step; 0.8 at creation and whenever the panel opens.
    static inline float JumpTime = 0.8f;

    static void ButtonOpen();
    // Shows or hides the panel; neither changes isAutoFight.
    static void ShowPanel();
    static void ButtonClose();
    // Stops the auto-fight and hides the panel.
    static void ReturnClose();
    // The stage to fight next in the auto-fight chapter, or none.
    static std::optional<PassData> GetFocusPass();
    // Enters that stage through the stage chooser.
    static void ChooseDataFight(const PassData& data);
    static bool PanelShown();
};

} // namespace Devozaz
