#include "src/campaign/GameUIEveryEvent.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIEveryEvent::ButtonOpen() { NotBuilt("GameUIEveryEvent.ButtonOpen"); }

// Never shown while the window is not built.
bool GameUIEveryEvent::IsShow() { return false; }

void GameUIEveryEvent::Init() { NotBuilt("GameUIEveryEvent.Init"); }

} // namespace Devozaz
