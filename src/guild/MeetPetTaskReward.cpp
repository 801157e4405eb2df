#include "src/guild/MeetPetTaskReward.h"

#include "src/app/NotBuilt.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/net/NetData.h"

namespace Devozaz {

void MeetPetTaskReward::Refresh() {
    NotBuilt("MeetPetTaskReward.RefreshList");
    ++refreshCalls;
    killRed = hitRed = false;
    const PlayerData* p = NetData::playerData.get();
    if (!p) return;
    for (const auto& [id, q] : p->questionList) {
        if (!q || q->state != 1) continue;
        killRed = killRed || q->type == QuestionType::MeetPetKill;
        hitRed = hitRed || q->type == QuestionType::MeetPetHit;
    }
}

} // namespace Devozaz
