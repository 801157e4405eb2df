#include "src/campaign/GameUIEveryEvent.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIEveryEvent::ButtonOpen() {
    NotBuilt("GameUIEveryEvent.ButtonOpen");
    shown = true;
}

bool GameUIEveryEvent::IsShow() { return shown; }

void GameUIEveryEvent::Init() {
    NotBuilt("GameUIEveryEvent.Init");
    ++initCalls;
}

} // namespace Devozaz
