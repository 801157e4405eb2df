#include "src/guild/MeetPetTaskReward.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void MeetPetTaskReward::Refresh() {
    NotBuilt("MeetPetTaskReward.Refresh");
    ++refreshCalls;
}

} // namespace Devozaz
