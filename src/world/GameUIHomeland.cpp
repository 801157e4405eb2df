#include "src/world/GameUIHomeland.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIHomeland::SetRes() { NotBuilt("GameUIHomeland.SetRes"); }

void GameUIHomeland::ButtonOpen() { NotBuilt("GameUIHomeland.ButtonOpen"); }

} // namespace Devozaz
