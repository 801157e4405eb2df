#pragma once
// PeopleItem: the small hero cell of the arena's opponent cards, detail pane and record rows,
// filled from a hero (HeroData) or a shown player (ShowData).
#include <any>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/GridItem.h"

namespace Devozaz {

class PeopleItem : public GridItem {
public:
    eng::Ref<eng::ui::Sprite> quality, icon, job;
    eng::Ref<eng::GameObject> star; // its children are the star sprites
    eng::Ref<eng::ui::Label> level;

    // A std::shared_ptr<HeroData> or std::shared_ptr<ShowData>; anything else leaves the cell.
    void Fill(const std::any& obj) override;
    // Below 7 that many "xingxing" stars, from 7 value - 6 "yueliang" moons.
    void SetStar(int32_t value);

    // The cell's children (frame, head, country, stars, level) on object.
    static PeopleItem* Build(eng::GameObject& object);
};

} // namespace Devozaz
