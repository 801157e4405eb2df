#include "src/battle_view/GameUIFightChange.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

// Without the formation window it is never shown.
bool GameUIFightChange::IsShow() {
    NotBuilt("GameUIFightChange.IsShow");
    return false;
}

} // namespace Devozaz
