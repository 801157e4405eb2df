#pragma once
// One_Island: a city's icon on the sea map: its name, its owner, its reward box and, during the
// war, its score. A tap enters the city (29031) and opens the city panel on the reply.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/data/CityRecords.h"

namespace Devozaz {

class One_Island : public eng::Component {
public:
    eng::Ref<eng::ui::Label> titleName;
    eng::Ref<eng::ui::Sprite> island;
    eng::Ref<eng::ui::Label> islandNameLabel;
    int32_t id = 0;
    City city;
    int32_t cityType = 0;
    eng::Ref<eng::GameObject> rewardBox;

    void Init(const City& c);
    void ButtonClick();
    // The icon of the city on the sea map clicked again (the battle result's way back).
    static void ButtonClick(int32_t cityId);

private:
    void Net29032_CallBack(const eng::Objs& objs);
};

} // namespace Devozaz
