#pragma once
// GameUILandCity: the land-city window; a stand-in until the land city is built. Its win reply is
// read already: the won floor is counted and the reward choices it offers are kept in the player
// record, which the window shows once it is built.
#include <cstdint>

#include "engine/core/Handler.h"

namespace Devozaz {

class GameUILandCity {
public:
    static constexpr int16_t SM_LAND_CITY_REWARD = 28402;

    static void ButtonOpen();
    // The reply to a won floor or a sweep (also handed on by the battle result screen): counts
    // the floor and keeps its reward choices; a reply that does not read whole changes nothing.
    static void Net28402_CallBack(const eng::Objs& objs);
    // Rebuilds the window from the run's state.
    static void Init();

    // A sweep was asked: the next win reply adds the three stars of a swept floor.
    static inline bool addLandCityStar = false;
};

} // namespace Devozaz
