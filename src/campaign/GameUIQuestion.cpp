#include "src/campaign/GameUIQuestion.h"

#include "src/app/NotBuilt.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void GameUIQuestion::GetInfo(bool needClear) {
    NotBuilt("GameUIQuestion.GetInfo");
    if (needClear && NetData::playerData) NetData::playerData->questionList.clear();
    SendAwaitingUnread<23200>(13200);
}

} // namespace Devozaz
