/*
 * Ties a pooled overlay piece to one fighter without owning it, and hides the piece through a
 * delayed routine once that fighter's death event arrives.
 */
#include "src/battle_view/overlay/FighterPiece.h"

#include "src/battle/FighterData.h"
#include "src/battle_view/overlay/EventArgs.h"

#include "engine/core/GameObject.h"

namespace Devozaz {

void FighterPiece::Hold(FighterData* fd) {
    data = fd;
    held_ = fd ? fd->weak_from_this() : std::weak_ptr<FighterData>();
}

FighterData* FighterPiece::HideOnDeath(const eng::Objs& objs, float seconds) {
    const auto* fd = EventArg<FighterData*>(objs, 0);
    FighterData* shown = Alive();
    if (!fd || !shown || *fd != shown)
        return nullptr;
    // A repeated death event restarts the wait, so the piece does not hide at the earlier
    // deadline.
    StopHiding();
    StartRoutine(HideLater(seconds), "HideLater");
    return shown;
}

void FighterPiece::StopHiding() { StopRoutine("HideLater"); }

eng::Routine FighterPiece::HideLater(float seconds) {
    co_await eng::WaitSeconds(seconds);
    gameObject()->SetActive(false);
}

} // namespace Devozaz
