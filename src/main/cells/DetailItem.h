#pragma once
// DetailItem: a cell of the reward-detail lists, filled from one entry of a fixed drop
// (DropFixedVO): quality frame, icon and count.
#include <any>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/GridItem.h"

namespace Devozaz {

class DetailItem : public GridItem {
public:
    eng::Ref<eng::ui::Sprite> icon;
    eng::Ref<eng::ui::Label> count;
    eng::Ref<eng::ui::Sprite> quitly;

    // From a DropFixedVO; anything else is logged and leaves the cell as it was.
    void Fill(const std::any& obj) override;
};

} // namespace Devozaz
