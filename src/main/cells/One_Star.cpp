/*
 * Builds the row at most once, on an object without children, and afterwards only swaps pictures
 * and visibility, so a reused cell creates no new sprites.
 */
#include "src/main/cells/One_Star.h"

#include <string>

#include "src/app/DevozazToolsUi.h"
#include "src/main/cells/CellParts.h"

namespace Devozaz {

void One_Star::Awake() {
    if (gameObject()->ChildCount() > 0) return;
    auto* g = gameObject()->AddComponent<eng::ui::Grid>();
    gameObject()->transform().SetLocalScale({0.9f, 0.9f, 0.0f});
    g->cellWidth = 17.9f;
    g->arrangement = eng::ui::Arrangement::Horizontal;
    g->pivot = eng::ui::Pivot::Center;
    g->hideInactive = true;
    grid = eng::Ref<eng::ui::Grid>(g);
    const std::shared_ptr<eng::ui::Atlas> atlas = DevozazToolsUi::GetNewMainAtlas();
    for (int k = 0; k < Slots; ++k)
        starList[k] = eng::Ref<eng::ui::Sprite>(
            cells::BuildSprite(*gameObject(), std::to_string(k), "xingxing", atlas, 35 + k, 0, 0, StandInSide));
    g->Reposition();
}

void One_Star::Init(int32_t num) {
    const cells::StarTier tier = cells::StarTierOf(num);
    for (int k = 0; k < Slots; ++k) {
        cells::SetSprite(starList[k], tier.sprite);
        cells::SetShown(starList[k], k < tier.shown);
    }
    // This has to follow the visibility changes: the grid leaves inactive slots out, so without it
    // the row would keep the centring of the previous star number.
    if (eng::ui::Grid* g = grid.Get()) g->Reposition();
}

} // namespace Devozaz
