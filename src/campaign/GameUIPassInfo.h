#pragma once
// GameUIPassInfo: the stage information popup, the door from the campaign map to a campaign
// battle; a stand-in until the campaign windows are built.
#include <optional>

#include "src/data/ChapterData.h"

namespace Devozaz {

class GameUIPassInfo {
public:
    // The stage now being played.
    static inline std::optional<PassData> data;

    static void ButtonClose();
};

} // namespace Devozaz
