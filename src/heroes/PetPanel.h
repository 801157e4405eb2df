#pragma once
// The pet window: a stand-in until the hero screens are built. The pet list reply asked for at
// every entry to the world is read here: it marks the pets the player owns and their state.
#include <cstdint>

#include "engine/core/Handler.h"

namespace Devozaz {

class PetPanel {
public:
    static constexpr int16_t CM_PET_LIST = 10300;
    static constexpr int16_t SM_PET_LIST = 20300;

    static void GetInfo();
    // The pet list reply: each entry marks its pet owned and sets its star, quality, level,
    // experience and soul list, and binds it to its hero when it names one.
    static void Net20300_CallBack(const eng::Objs& objs);
    // The main screen's pet red dot: on while some pet has the fragments for its next step; the
    // training group's dot follows.
    static void CheckRed();
    static void ButtonOpen();
    // Closes the pet window; the formation window, when shown, redraws its pet.
    static void ButtonClose();
};

} // namespace Devozaz
