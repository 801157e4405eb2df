#include "src/campaign/GameUIFindBox.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GameUIFindBox::ButtonOpen(int32_t, std::shared_ptr<ItemData>, int32_t) { NotBuilt("GameUIFindBox.ButtonOpen"); }

void GameUIFindBox::ShowReward() { NotBuilt("GameUIFindBox.ShowReward"); }

} // namespace Devozaz
