#include "src/guild/MeetPet.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/app/NotBuilt.h"
#include "src/app/TimeManager.h"
#include "src/battle/BattleEnums.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/config/XmlManager.h"
#include "src/config/XmlType.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/guild/MeetPetTaskReward.h"
#include "src/guild/RootMeetMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {
namespace {

// Bytes of the smallest damage entry (no fights) and of one feed ranking entry.
constexpr int32_t HurtBytes = 5;
constexpr int32_t FeedBytes = 6;

// What the reply carries that the guild record keeps.
struct PetInfo {
    uint8_t petId = 0; // the pet's level; 0: the guild has no pet
    int32_t feedValue = 0;
    int32_t fights = 0;
    bool isCanFight = false;
    std::vector<MeetHurtVO> hurts;
    int32_t bossHpSum = 0;
};

PetInfo Read(ReceiveParse& rp) {
    PetInfo info;
    info.petId = rp.getByte();
    if (info.petId == 0) return info;
    info.feedValue = rp.getInt();
    rp.getByte(); // feeds today
    info.fights = rp.getByte();
    info.isCanFight = rp.getByte() == 1;
    if (info.isCanFight) {
        rp.getLong(); // end of the fight
        rp.getInt();  // health
        rp.getInt();  // best total damage
        rp.getInt();  // best single damage
        info.hurts.resize(static_cast<size_t>(rp.CheckCount(rp.getByte(), HurtBytes)));
        for (MeetHurtVO& h : info.hurts) {
            h.playerId = rp.getInt();
            h.hurtList.resize(static_cast<size_t>(rp.CheckCount(rp.getByte(), 4)));
            for (int32_t& v : h.hurtList) v = rp.getInt();
        }
    }
    const int32_t feeders = rp.CheckCount(rp.getByte(), FeedBytes);
    for (int32_t k = 0; k < feeders; ++k) {
        rp.getInt();
        rp.getShort();
    }
    info.bossHpSum = rp.getInt();
    if (rp.ReadPastBody()) throw FrameReadError("the reply runs past the body");
    return info;
}

// The fight starts each day at row 134's "hours:minutes" of server time; a row that does not
// read counts as passed.
bool FightStartPassed(std::string_view start) {
    const std::optional<int32_t> at = TimeManager::ClockSeconds(start);
    return !at || TimeManager::SecondOfDay(DevozazTools::ServerNow()) >= *at;
}

} // namespace

void MeetPet::GetInfo(const eng::Handler& call) {
    CallBackGetInfo = call;
    SendPackage(SM_SEND_14020_PROTOCOL)
        .Send(SM_REC_24020_PROTOCOL, eng::Handler(&MeetPet::Net24020_CallBack), true);
}

void MeetPet::Net24020_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_REC_24020_PROTOCOL, eng::Handler(&MeetPet::Net24020_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    PlayerData* p = NetData::playerData.get();
    if (!rp || !p) return;
    PetInfo info;
    try {
        info = Read(*rp);
    } catch (const FrameReadError& e) {
        // The stored call waits for the next reply that reads.
        eng::Log::Error("guild pet refused, nothing changed: " + std::string(e.what()));
        return;
    }
    MeetData& meet = *p->meetData;
    meet.petLevel = info.petId;
    if (info.petId != 0) {
        // Without a fight running the last damage list stays.
        meet.currentFeedValue = info.feedValue;
        meet.myFightCount = info.fights;
        meet.isCanFight = info.isCanFight;
        if (info.isCanFight) meet.hurtPlayerList = std::move(info.hurts);
        UserDataManager::Instance().mGuildDataManager->bossHpSum = info.bossHpSum;
    }
    eng::Handler call = std::exchange(CallBackGetInfo, eng::Handler());
    call({});
    MeetPetTaskReward::Refresh();
    RootMeetMain::RefreshRed();
}

void MeetPet::OnFightHandle() {
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    const MeetData& meet = *p->meetData;
    if (meet.GetHurtCount(p->id) >= TableRead::ConstantInt(EveryDayRow)) {
        DevozazTools::ShowHead(-10130, true);
        return;
    }
    if (!meet.isCanFight) {
        const std::string start = TableRead::TextOr(XmlManager::GetRow(XmlType::constantTemplate, FightStartRow, true), "value");
        if (!FightStartPassed(start)) {
            DevozazTools::ShowHead(-40940, true, {start});
            return;
        }
        const int32_t maxFeed = TableRead::IntOr(XmlManager::GetRow(XmlType::guildBossTemplate, meet.petLevel, true), "maxFeedCount", 0);
        if (meet.currentFeedValue >= maxFeed) {
            DevozazTools::ShowHead(-40939, true, {start});
            return;
        }
    }
    GameUIFightChange::ButtonOpen(BattleType::GuildBoss, p->unitNormal,
                                  [](std::vector<int32_t>& newList, const eng::Objs&) { FightChange_CallBack(newList); }, {});
}

void MeetPet::FightChange_CallBack(const std::vector<int32_t>& newList) {
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    SendPackage pkg(SM_SEND_14022_PROTOCOL);
    for (size_t i = 0; i < newList.size(); ++i) {
        if (i < p->unitNormal.size()) p->unitNormal[i] = newList[i];
        pkg.addInt(newList[i]);
    }
    // The fight's result and its battle are not built: the reply is awaited and left unread.
    NotBuilt("MeetPet.Net24021_CallBack");
    SendAwaitingUnread<SM_REC_24021_PROTOCOL>(pkg);
}

} // namespace Devozaz
