#include "src/guild/MeetManager.h"

#include <string_view>

#include "src/config/XmlManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"

namespace Devozaz {

int32_t MeetManager::MaxLevel() {
    const Table* levels = XmlManager::GetTable(XmlType::guildTemplate);
    return levels ? static_cast<int32_t>(levels->size()) : 0;
}

int32_t MeetManager::BuildingLevel(int32_t type) {
    const PlayerData* p = NetData::playerData.get();
    if (!p || !p->meetData) return 0;
    const MeetData& meet = *p->meetData;
    switch (type) {
    case MEET_TYPE_BUILDING: return meet.meetBuildLevel;
    case MEET_TYPE_SHOP: return meet.shopBuildLevel;
    case MEET_TYPE_TASK: return meet.taskBuildLevel;
    case MEET_TYPE_PET: return meet.petBuildLevel;
    default: return 0;
    }
}

int32_t MeetManager::LevelUpPay(int32_t type) {
    static constexpr std::string_view Columns[] = {"mainLevelUp", "shopLevelUp", "questLevelUp", "monsterLevelUp"};
    if (type < MEET_TYPE_BUILDING || type > MEET_TYPE_PET) return 0;
    const int32_t level = BuildingLevel(type);
    if (level >= MaxLevel()) return 0;
    return TableRead::IntOr(XmlManager::GetRow(XmlType::guildTemplate, level, false), Columns[type - 1], 0);
}

} // namespace Devozaz
