#include "src/guild/GameUIGrp_Meet.h"

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/app/NotBuilt.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/guild/MeetManager.h"
#include "src/guild/RootMeetMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Bytes of the smallest member entry (online, empty name) and of the smallest applicant.
constexpr int32_t MemberBytes = 25;
constexpr int32_t ApplicantBytes = 18;

// What a guild info reply carries; id 0: only the wait.
struct GuildInfo {
    int32_t id = 0;
    int32_t wait = 0;
    std::string name;
    int32_t level = 0;
    std::string notice;
    std::string declaration;
    int32_t shopLevel = 0;
    int32_t petLevel = 0;
    int32_t taskLevel = 0;
    int32_t funds = 0;
    bool prayed = false;
    std::vector<MeetPlayerItemData> members;
    bool levelLimit = false;
    int32_t levelValue = 0;
    bool powerLimit = false;
    int32_t powerValue = 0;
};

MeetPlayerItemData ReadMember(ReceiveParse& rp) {
    MeetPlayerItemData m;
    m.playerId = rp.getInt();
    m.vip = rp.getByte();
    m.playerName = rp.getString();
    m.playerLevel = rp.getByte();
    m.starLevel = rp.getByte();
    m.wakeCount = rp.getByte();
    m.playerTemplateId = rp.getInt();
    m.postLevel = rp.getByte();
    m.online = rp.getByte() == 1;
    if (!m.online) m.lastOnlineTime = rp.getLong();
    m.Contribut = rp.getInt();
    m.CumulativeContribut = rp.getInt();
    m.country = static_cast<CountryType>(rp.getByte());
    return m;
}

GuildInfo ReadGuild(ReceiveParse& rp) {
    GuildInfo g;
    g.id = rp.getInt();
    if (g.id == 0) {
        g.wait = rp.getInt();
    } else {
        g.name = rp.getString();
        g.level = rp.getByte();
        g.notice = rp.getString();
        g.declaration = rp.getString();
        g.shopLevel = rp.getByte();
        g.petLevel = rp.getByte();
        g.taskLevel = rp.getByte();
        g.funds = rp.getInt();
        g.prayed = rp.getByte() == 1;
        g.members.resize(static_cast<size_t>(rp.CheckCount(rp.getByte(), MemberBytes)));
        for (MeetPlayerItemData& m : g.members) m = ReadMember(rp);
        g.levelLimit = rp.getByte() == 1;
        g.levelValue = rp.getInt();
        g.powerLimit = rp.getByte() == 1;
        g.powerValue = rp.getInt();
    }
    // The frame's zero tail would read as a guild-less role or as empty fields.
    if (rp.ReadPastBody()) throw FrameReadError("the reply runs past the body");
    return g;
}

// Online first, then the most recently seen, the higher post, the higher level; ties keep the
// reply's order.
void SortMembers(std::vector<MeetPlayerItemData>& members) {
    auto key = [](const MeetPlayerItemData& m) {
        return std::make_tuple(m.online, m.lastOnlineTime, m.postLevel, m.playerLevel);
    };
    std::stable_sort(members.begin(), members.end(),
                     [&](const MeetPlayerItemData& a, const MeetPlayerItemData& b) { return key(a) > key(b); });
}

std::vector<MeetPlayerItemData> ReadApplicants(ReceiveParse& rp) {
    std::vector<MeetPlayerItemData> list(static_cast<size_t>(rp.CheckCount(rp.getShort(), ApplicantBytes)));
    for (MeetPlayerItemData& a : list) {
        a.playerId = rp.getInt();
        a.vip = rp.getByte();
        a.playerName = rp.getString();
        a.playerLevel = rp.getByte();
        a.playerTemplateId = rp.getInt();
        a.online = rp.getByte() == 1;
        a.fightPower = rp.getInt();
        a.country = static_cast<CountryType>(rp.getByte());
    }
    if (rp.ReadPastBody()) throw FrameReadError("the list runs past the body");
    return list;
}

// The role is one of the members and its post holds the right.
bool OwnPostMay(const PlayerData& p, MeetIni::WatchType right) {
    const MeetPlayerItemData* self = p.meetData->seachByPlayerId(p.id);
    if (!self || self->postLevel < 1 || self->postLevel > 4) return false;
    return DevozazTools::IsGuildFunctionOpen(static_cast<MeetIni::MeetPlayerType>(self->postLevel), right);
}

} // namespace

void GameUIGrp_Meet::GetMeetInfo(const eng::Handler& call) {
    callBack_getInfo = call;
    SendPackage(SM_SEND_14003_PROTOCOL).Send(SM_REC_24003_PROTOCOL, eng::Handler(&GameUIGrp_Meet::Net24003_CallBack), true);
}

void GameUIGrp_Meet::Net24003_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_REC_24003_PROTOCOL, eng::Handler(&GameUIGrp_Meet::Net24003_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    PlayerData* p = NetData::playerData.get();
    if (!rp || !p) return;
    GuildInfo g;
    try {
        g = ReadGuild(*rp);
    } catch (const FrameReadError& e) {
        // The stored call waits for the next reply that reads.
        eng::Log::Error("guild info refused, nothing changed: " + std::string(e.what()));
        return;
    }
    MeetData& meet = *p->meetData;
    meet.meetId = g.id;
    if (g.id != 0) {
        meet.meetBuildLevel = g.level;
        meet.GongGao = std::move(g.notice);
        meet.Xuanyan = std::move(g.declaration);
        meet.isPray = g.prayed;
        meet.shopBuildLevel = g.shopLevel;
        meet.petBuildLevel = g.petLevel;
        meet.taskBuildLevel = g.taskLevel;
        DevozazTools::SetRes(ResType::MeetZiJin, g.funds, true);
        meet.levelLimit = g.levelLimit;
        meet.levlLimitValue = g.levelValue;
        meet.powerLimit = g.powerLimit;
        meet.powerLimitValue = g.powerValue;
        meet.name = std::move(g.name);
        SortMembers(g.members);
        meet.playerlist = g.members;
    }
    eng::Handler call = std::exchange(callBack_getInfo, eng::Handler());
    call({std::any(g.wait), std::any(std::move(g.members)), std::any(g.id)});
}

void GameUIGrp_Meet::CallBack_GetData(const eng::Objs&) {
    PlayerData* p = NetData::playerData.get();
    if (!p || !OwnPostMay(*p, MeetIni::WatchType::CheckApply)) return;
    SendPackage(SM_SEND_14009_PROTOCOL).Send(SM_REC_24004_PROTOCOL, eng::Handler(&GameUIGrp_Meet::Net24004_CallBack), true);
}

void GameUIGrp_Meet::Net24004_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_REC_24004_PROTOCOL, eng::Handler(&GameUIGrp_Meet::Net24004_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    PlayerData* p = NetData::playerData.get();
    if (!rp || !p) return;
    try {
        p->meetData->applyInfolist = ReadApplicants(*rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error("guild applicants refused, nothing changed: " + std::string(e.what()));
        return;
    }
    UpdateRedPoint();
}

void GameUIGrp_Meet::UpdateRedPoint() {
    PlayerData* p = NetData::playerData.get();
    MeetManager::RedPoint = p && !p->meetData->applyInfolist.empty();
    RootMeetMain::RefreshRed();
}

bool GameUIGrp_Meet::GetCanLevelUpBuilding() {
    const PlayerData* p = NetData::playerData.get();
    return p && OwnPostMay(*p, MeetIni::WatchType::LevelUpMeet);
}

void GameUIGrp_Meet::ButtonOpen() { NotBuilt("GameUIGrp_Meet.ButtonOpen"); }

} // namespace Devozaz
