#pragma once
// GameUILandCity: the land-city window; a stand-in until the land city is built.
#include "engine/core/Handler.h"

namespace Devozaz {

class GameUILandCity {
public:
    static void ButtonOpen();
    // The land city's win reply; the window reads it itself.
    static void Net28402_CallBack(const eng::Objs& objs);
};

} // namespace Devozaz
