#pragma once
// GameUIPassInfo: the stage information popup, the door from the campaign map to a campaign
// battle; a stand-in until the campaign windows are built. For the developer tools it lists the
// stages of duplicateTemplate as buttons (window "PassInfoPanel", one button a stage under
// "List", named by the stage id); a button enters its stage through the formation window.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Handler.h"
#include "src/data/ChapterData.h"

namespace Devozaz {

class GameUIPassInfo {
public:
    static constexpr const char* PanelName = "PassInfoPanel";
    static constexpr int16_t CM_FIGHT_DUPLICATE = 12002;

    // The stage now being played.
    static inline std::optional<PassData> data;
    // The difficulty chosen, from 0.
    static inline int32_t difficulty = 0;

    // Shows the developer's stage list (made on first use).
    static void ButtonOpen();
    static void ButtonClose();
    // Opens the formation window in Normal on the standard line-up; its Fight sends 12002 and the
    // reply 22001 starts the battle.
    static void ButtonEnter();
    static void Net22001_CallBack(const eng::Objs&);
};

} // namespace Devozaz
