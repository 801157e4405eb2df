#pragma once
// GameUIUpDownEquip: the window that chooses a piece for a hero's empty part; a stand-in until it
// is built.
#include <memory>

#include "src/net/ItemEnums.h"

namespace Devozaz {

class HeroData;

class GameUIUpDownEquip {
public:
    static void ButtonOpen(const std::shared_ptr<HeroData>& hero, EquipPart part);
};

} // namespace Devozaz
