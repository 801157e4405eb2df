#pragma once
// FighterPiece: what the overlay's life bar and number emitter share: the one fighter a pooled
// piece shows, read only while its battle holds it, and the piece hiding a while after that
// fighter's death.
#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/time/Routine.h"
#include "src/battle/Fwd.h"

#include <memory>

namespace Devozaz {

class FighterPiece : public eng::Component {
public:
    FighterData* data = nullptr; // read through Alive(): the battle owns its fighters

protected:
    void Hold(FighterData* fd);
    // The fighter shown, while its battle still holds it; null after.
    FighterData* Alive() const { return held_.expired() ? nullptr : data; }

    // For a death event of this piece's fighter: hides the piece after seconds and returns the
    // fighter; null for any other event.
    FighterData* HideOnDeath(const eng::Objs& objs, float seconds);
    void StopHiding();

private:
    eng::Routine HideLater(float seconds);
    std::weak_ptr<FighterData> held_;
};

} // namespace Devozaz
