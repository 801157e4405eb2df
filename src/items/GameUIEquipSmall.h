#pragma once
// GameUIEquipSmall: the equipment popup on a hero's worn piece; a stand-in until it is built.
#include <memory>

namespace Devozaz {

class HeroData;
class ItemData;

class GameUIEquipSmall {
public:
    static void ButtonOpen(const std::shared_ptr<HeroData>& hero, const std::shared_ptr<ItemData>& item);
};

} // namespace Devozaz
