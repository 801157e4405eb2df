#include "src/guild/MeetPet.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "src/app/NotBuilt.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/data/UserDataManager.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Bytes of the smallest damage entry (no fights) and of one feed ranking entry.
constexpr int32_t HurtBytes = 5;
constexpr int32_t FeedBytes = 6;

// What the reply carries that the guild record keeps.
struct PetInfo {
    uint8_t petId = 0; // the pet's level; 0: the guild has no pet
    bool isCanFight = false;
    std::vector<MeetHurtVO> hurts;
    int32_t bossHpSum = 0;
};

PetInfo Read(ReceiveParse& rp) {
    PetInfo info;
    info.petId = rp.getByte();
    if (info.petId == 0) return info;
    rp.getInt();  // feed value
    rp.getByte(); // feeds today
    rp.getByte(); // fights today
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
        if (info.isCanFight) meet.hurtPlayerList = std::move(info.hurts);
        UserDataManager::Instance().mGuildDataManager->bossHpSum = info.bossHpSum;
    }
    eng::Handler call = std::exchange(CallBackGetInfo, eng::Handler());
    call({});
}

void MeetPet::OnFightHandle() { NotBuilt("MeetPet.OnFightHandle"); }

} // namespace Devozaz
