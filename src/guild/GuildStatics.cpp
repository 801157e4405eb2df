#include "src/guild/GuildStatics.h"

#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/GuildArenaPanel.h"
#include "src/guild/MeetManager.h"
#include "src/guild/MeetPet.h"
#include "src/guild/MeetPetTaskReward.h"
#include "src/guild/RootMeetMain.h"

namespace Devozaz {

void ResetGuildStatics() {
    GameUIGrp_Meet::callBack_getInfo = {};
    GuildArenaPanel::nowState = 0;
    GuildArenaPanel::chooseType = 0;
    MeetManager::PetFight = false;
    MeetManager::IslandFight = false;
    MeetManager::SeaMove = false;
    MeetManager::RedPoint = false;
    MeetPet::CallBackGetInfo = {};
    MeetPetTaskReward::killRed = MeetPetTaskReward::hitRed = false;
    MeetPetTaskReward::refreshCalls = 0;
    RootMeetMain::petRed = false;
    RootMeetMain::task = {};
    RootMeetMain::shown = false;
}

} // namespace Devozaz
