/*
 * Puts the static fields of the guild windows and managers back to fixed starting values in one
 * call: callbacks empty, pointers null, flags false. Statics outlive the windows that set them, so
 * a new guild static that must not carry over needs its own line here.
 */
#include "src/guild/GuildStatics.h"

#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/FnManager.h"
#include "src/guild/GuildArenaPanel.h"
#include "src/guild/MeetItemData.h"
#include "src/guild/MeetManager.h"
#include "src/guild/MeetPet.h"
#include "src/guild/MeetPetTaskReward.h"
#include "src/guild/RootMeetMain.h"

namespace Devozaz {

void ResetGuildStatics() {
    GameUIGrp_Meet::callBack_getInfo = {};
    GameUIGrp_Meet::CallBackSeach = {};
    // The list's index starts at 1, not 0; MeetList sets the same value before it asks for the
    // plain list again.
    GameUIGrp_Meet::CurIndex = 1;
    GameUIGrp_Meet::ProtocolType = MeetIni::LIST_TYPE_NORMAL;
    GameUIGrp_Meet::curMeetSelData = nullptr;
    GameUIGrp_Meet::curExistTpye = MeetIni::ExistType::ExistMeet;
    GameUIGrp_Meet::CurMoney = 0;
    GameUIGrp_Meet::tempPostlevel = 0;
    GameUIGrp_Meet::curPlayerId = 0;
    GameUIGrp_Meet::rights = nullptr;
    GuildArenaPanel::nowState = 0;
    GuildArenaPanel::chooseType = 0;
    MeetManager::PetFight = false;
    MeetManager::IslandFight = false;
    MeetManager::SeaMove = false;
    MeetManager::RedPoint = false;
    MeetManager::taskType = MeetIni::TaskType::Info;
    MeetManager::tmpStr.clear();
    MeetPet::CallBackGetInfo = {};
    MeetPet::isFight = false;
    MeetPet::petReward = nullptr;
    MeetPetTaskReward::killRed = MeetPetTaskReward::hitRed = false;
    MeetPetTaskReward::refreshCalls = 0;
    RootMeetMain::petRed = false;
    RootMeetMain::spec = nullptr;
}

} // namespace Devozaz
