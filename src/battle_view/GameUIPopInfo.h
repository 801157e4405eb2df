#pragma once
// GameUIPopInfo: the battle overlay of life bars, numbers and the big-skill show; a stand-in until
// the overlay is built, keeping what the battle reads and changes of it.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace Devozaz {

class GameUIPopInfo {
public:
    // The big-skill effect, hidden before every big-skill cast; none while the overlay is not built.
    static inline eng::Ref<eng::GameObject> BigEffect;
    // The running total of damage the overlay shows.
    static inline int32_t allHurt = 0;

    // Removes the hero model shown for a combination skill's cut-in.
    static void DeletMod();
};

} // namespace Devozaz
