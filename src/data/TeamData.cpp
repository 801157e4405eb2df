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

void TeamData::DeletePerson(int32_t id) {
    bool leaderLeft = false;
    for (auto& m : teamList) {
        if (!m || m->id != id) continue;
        DevozazTools::ShowHead(-20032, false, {m->data ? m->data->name : std::string()});
        leaderLeft = m->isLeader;
        m.reset();
    }
    PlayerData* player = NetData::playerData.get();
    if (leaderLeft && player) {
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
