#include "src/campaign/TeamControl.h"

#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/NotBuilt.h"
#include "src/app/UIManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"

namespace Devozaz {
namespace {

void Raise(UIManager::MessageInfo id) {
    if (UIManager* ui = UIManager::existing()) ui->DoEvent(id);
}

// One member as 22050 and the join notice carry him.
std::shared_ptr<TeamPersonData> ReadMember(ReceiveParse& rp, bool withLeader) {
    auto m = std::make_shared<TeamPersonData>();
    const int16_t server = rp.getShort();
    m->id = rp.getInt();
    std::string name = rp.getString();
    const uint8_t level = rp.getByte();
    const int32_t rid = rp.getInt();
    const int32_t power = rp.getInt();
    if (withLeader) m->isLeader = rp.getByte() != 0;
    const int32_t n = rp.CheckCount(rp.getByte(), 4);
    std::vector<int32_t> looks(static_cast<size_t>(n));
    for (int32_t& v : looks) v = rp.getInt();
    m->data = std::make_shared<ShowData>(m->id, rid, level, 0, std::move(name), 1, 0, &looks);
    m->data->serverID = server;
    m->data->allPower = power;
    return m;
}

} // namespace

void TeamControl::InitNetWork() {
    NetWorkManager* net = NetWorkManager::instance();
    if (!net) return;
    net->AddEvent(SM_TEAM_INFO, eng::Handler(&TeamControl::Net22050_CallBack), true);
    net->AddEvent(NetData::SM_NOTICTION, eng::Handler(&TeamControl::Net30000_CallBack), true);
}

void TeamControl::Join(int32_t) { NotBuilt("TeamControl.Join"); }

void TeamControl::Net22050_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    PlayerData* player = NetData::playerData.get();
    if (!net || !player) return;
    ReceiveParse& rp = *net->GetReceive();
    // Read whole first: a cut message leaves the team as it was.
    auto team = std::make_shared<TeamData>();
    team->teamID = rp.getInt();
    team->passID = rp.getInt();
    team->isAuto = rp.getByte() != 0;
    for (auto& slot : team->teamList)
        if (rp.getByte() != 0) slot = ReadMember(rp, true);
    for (const auto& m : team->teamList)
        if (m && m->id == player->id) team->isLeader = m->isLeader;
    player->teamData = team;
    GameUIFightChange::ButtonOpen(BattleType::Multiplayer, {}, nullptr, {});
}

void TeamControl::Net30000_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    PlayerData* player = NetData::playerData.get();
    if (!net || !player) return;
    ReceiveParse& rp = *net->GetReceive();
    const int16_t code = rp.getShort();
    TeamData* team = player->teamData.get();
    switch (code) {
    case 501: {
        const int32_t friendId = rp.getInt(), passID = rp.getInt(), teamID = rp.getInt();
        if (GameData::gameState == GameState::Main && !team) GameUIMessageBox::ShowInviteBox(friendId, passID, teamID, nullptr);
        break;
    }
    case 502: {
        std::shared_ptr<TeamPersonData> m = ReadMember(rp, false);
        if (!team) break;
        for (auto& slot : team->teamList)
            if (!slot) {
                slot = m;
                break;
            }
        Raise(UIManager::MessageInfo::RefreshTeam);
        break;
    }
    case 503: {
        const int32_t id = rp.getInt();
        if (id == player->id) {
            player->teamData.reset();
            Raise(UIManager::MessageInfo::LeaveTeam);
        } else if (team) {
            team->DeletePerson(id);
        }
        break;
    }
    case 504: Raise(UIManager::MessageInfo::AutoCheckStart); break;
    case 505: {
        const int32_t id = rp.getInt();
        std::string name;
        if (team)
            for (const auto& m : team->teamList)
                if (m && m->id == id && m->data) name = m->data->name;
        DevozazTools::ShowHead(-20078, false, {name});
        Raise(UIManager::MessageInfo::AutoCheckEnd);
        break;
    }
    default: break;
    }
}

} // namespace Devozaz
