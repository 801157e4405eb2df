#pragma once
// The layouts of the workshop's wash and rune tabs, built into the frame's right side.
#include "engine/ui/Builder.h"

namespace Devozaz {

class GameUIEquipMake;

namespace equipmake {

void BuildWash(eng::ui::Node page, GameUIEquipMake* w);
void BuildRunes(eng::ui::Node page, GameUIEquipMake* w);
// The rune bag's cell.
void RegisterTabTemplates();

} // namespace equipmake
} // namespace Devozaz
