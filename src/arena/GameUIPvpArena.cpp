#include "src/arena/GameUIPvpArena.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIPvpArena::ButtonOpen() { NotBuilt("GameUIPvpArena.ButtonOpen"); }

} // namespace Devozaz
