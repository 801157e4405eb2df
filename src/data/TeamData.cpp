/*
 * Keeps a team's members in FIGHTPOSITION_MAX slots, where a null pointer marks a free one.
 * Joining takes the first free slot and leaving empties one without moving the others, so loops
 * over the list must expect gaps. Both changes raise RefreshTeam if a UIManager exists.
 */
#include "src/data/FeatureRecords.h"

#include <algorithm>

#include "src/app/DevozazTools.h"
#include "src/app/UIManager.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/net/NetData.h"

namespace Devozaz {

int32_t TeamData::GetCount() const {
    return static_cast<int32_t>(std::count_if(teamList.begin(), teamList.end(), [](const auto& m) { return m != nullptr; }));
}

TeamData::TeamData(int32_t team, int32_t pass, bool leader, bool automatic, std::vector<std::shared_ptr<TeamPersonData>> list)
    : teamID(team), passID(pass), teamList(std::move(list)), isLeader(leader), isAuto(automatic) {
    // Pads a short list with null slots and cuts off entries beyond the maximum.
    teamList.resize(FIGHTPOSITION_MAX);
    DevozazTools::ShowHead(isLeader ? -20029 : -20030, false);
}

TeamData::TeamData(bool leader, std::vector<std::shared_ptr<TeamPersonData>> list) : teamList(std::move(list)), isLeader(leader) {
    teamList.resize(FIGHTPOSITION_MAX);
}

// In a full team no slot matches and the person is dropped, but RefreshTeam is still raised.
void TeamData::AddPerson(std::shared_ptr<TeamPersonData> tpd) {
    for (auto& slot : teamList)
        if (!slot) {
            slot = std::move(tpd);
            break;
        }
    if (UIManager* ui = UIManager::existing()) ui->DoEvent(UIManager::MessageInfo::RefreshTeam);
}

void TeamData::DeletePerson(int32_t id) {
    bool leaderLeft = false;
    for (auto& m : teamList) {
        if (!m || m->id != id) continue;
        // The name and the leader flag must be read before reset() lets go of the record.
        DevozazTools::ShowHead(-20032, false, {m->data ? m->data->name : std::string()});
        leaderLeft = m->isLeader;
        m.reset();
        break;
    }
    PlayerData* player = NetData::playerData.get();
    if (leaderLeft && player) {
        // Leadership passes to the first remaining member, in slot order, from the player's own
        // server. If there is none, no member is marked.
        for (auto& m : teamList) {
            if (!m || !m->data || m->data->serverID != player->serverID) continue;
            m->isLeader = true;
            if (m->id == player->id) isLeader = true;
            break;
        }
    }
    if (UIManager* ui = UIManager::existing()) ui->DoEvent(UIManager::MessageInfo::RefreshTeam);
}

} // namespace Devozaz
