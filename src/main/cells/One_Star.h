#pragma once
// One_Star: a row of six star sprites showing a star number in three tiers (stars, moons, suns,
// up to six of each). An object created without children builds the row on itself; a template
// binds grid and starList.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Sprite.h"

namespace Devozaz {

class One_Star : public eng::Component {
public:
    static constexpr int Slots = 6;
    // A star without the atlas's picture: its slot in the row (cell width 17.9).
    static constexpr int StandInSide = 18;

    eng::Ref<eng::ui::Grid> grid;
    std::array<eng::Ref<eng::ui::Sprite>, Slots> starList;

    // Shows the star number num; the shown stars stand centred, the hidden take no room.
    void Init(int32_t num);

protected:
    void Awake() override;
};

} // namespace Devozaz
