#include "src/guild/RootMeetMain.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "src/app/DevozazTools.h"
#include "src/app/NotBuilt.h"
#include "src/app/SaveManager.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/GuildArenaPanel.h"
#include "src/guild/MeetManager.h"
#include "src/guild/MeetPet.h"
#include "src/guild/MeetPetTaskReward.h"
#include "src/guild/MeetTask.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Food to give while the pet is still being fed; once fed, a fight left today while it may be
// fought; a pet task reward to claim in either phase.
bool PetWantsPlayer(const PlayerData& p) {
    const MeetData& meet = *p.meetData;
    const std::optional<Row> pet = XmlManager::GetRow(XmlType::guildBossTemplate, meet.petLevel, false);
    bool red = false;
    if (meet.currentFeedValue < TableRead::IntOr(pet, "maxFeedCount", 0)) {
        const std::shared_ptr<ItemData> food = p.GetItemByRid(TableRead::IntOr(pet, "needItemId", 0));
        red = food && food->num > 0;
    } else if (meet.isCanFight) {
        red = meet.myFightCount < TableRead::ConstantInt(MeetPet::EveryDayRow);
    }
    return red || MeetPetTaskReward::killRed || MeetPetTaskReward::hitRed;
}

// The post may raise buildings and the funds cover one that may still rise: the main building
// below its highest level, the shop or the task hall below both the main building and theirs.
bool BuildingToRaise(const MeetData& meet) {
    if (!GameUIGrp_Meet::GetCanLevelUpBuilding()) return false;
    const int32_t funds = DevozazTools::GetRes(ResType::MeetZiJin);
    const int32_t top = MeetManager::MaxLevel();
    auto covered = [&](int32_t type) { return funds >= MeetManager::LevelUpPay(type); };
    return (meet.meetBuildLevel < top && covered(MeetManager::MEET_TYPE_BUILDING)) ||
           (meet.shopBuildLevel < meet.meetBuildLevel && meet.shopBuildLevel < top && covered(MeetManager::MEET_TYPE_SHOP)) ||
           (meet.taskBuildLevel < meet.meetBuildLevel && meet.taskBuildLevel < top && covered(MeetManager::MEET_TYPE_TASK));
}

} // namespace

void RootMeetMain::ButtonOpen() {
    NotBuilt("RootMeetMain.ButtonOpen");
    shown = true;
    // The hall's manage button opens the management view; the stand-in opens it at once.
    GameUIGrp_Meet::Open(MeetIni::WinType::manager);
}

bool RootMeetMain::IsShow() { return shown; }

void RootMeetMain::onBackHandle() {
    NotBuilt("RootMeetMain.onBackHandle");
    shown = false;
    // The stand-in's hall is the guild window's management view.
    if (GameUIGrp_Meet* w = GameUIGrp_Meet::instance()) w->ButtonClose();
    if (GameUIMain* m = GameUIMain::instance()) m->ButtonOpen();
}

void RootMeetMain::UpdateView() { NotBuilt("RootMeetMain.UpdateView"); }

void RootMeetMain::RequestData() {
    SendPackage(SM_SEND_14030_PROTOCOL)
        .Send(SM_REC_24030_PROTOCOL, eng::Handler(&RootMeetMain::Net24030_CallBack), true);
    MeetPet::GetInfo({});
    GuildArenaPanel::AskInfo();
}

void RootMeetMain::Net24030_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_REC_24030_PROTOCOL, eng::Handler(&RootMeetMain::Net24030_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    MeetTaskState read;
    try {
        read.flushCount = rp->getByte();
        read.finishCount = rp->getByte();
        read.questId = rp->getInt();
        if (read.questId != 0) {
            read.curNum = rp->getByte();
            read.state = rp->getByte();
            read.createTime = rp->getLong();
        } else {
            for (int32_t& id : read.offered) id = rp->getInt();
        }
        if (rp->ReadPastBody()) throw FrameReadError("the state runs past the body");
    } catch (const FrameReadError& e) {
        eng::Log::Error("guild task state refused, nothing changed: " + std::string(e.what()));
        return;
    }
    task = read;
}

std::string RootMeetMain::ShopSeenKey(int32_t playerId) { return std::to_string(playerId) + "_MeetShopRedDay"; }

bool RootMeetMain::MeetMainRedPoint() {
    if (MeetManager::RedPoint || MeetTask::passGet()) return true;
    const PlayerData* p = NetData::playerData.get();
    if (!p || !p->meetData) return false;
    const MeetData& meet = *p->meetData;
    return !meet.isPray || SaveManager::LoadInt(ShopSeenKey(p->id)) != eng::WallClock::LocalDayOfMonth() || BuildingToRaise(meet) ||
           petRed || GuildArenaPanel::CanShowRed();
}

void RootMeetMain::RefreshRed() {
    // The hall's own points are drawn by the hall, which is not built; the pet's verdict feeds
    // the main screen's dot.
    const PlayerData* p = NetData::playerData.get();
    petRed = p && p->meetData && PetWantsPlayer(*p);
    GameUIMain::MeetRed();
}

} // namespace Devozaz
