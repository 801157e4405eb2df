#pragma once
// GameUIEquipMake: the equipment workshop; a stand-in until the workshop is built.
namespace Devozaz {

class GameUIEquipMake {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
