/*
 * Answers the guild's questions about building levels, costs, texts and the quit type. Levels come
 * from the player's MeetData, while the rows of guildTemplate supply both the costs and the level
 * cap. LevelUpPay and meetLevelInfo go through BuildingLevel and MaxLevel, so without player data
 * or a table they work with zeros. Nothing is cached except what Init writes into MeetData and
 * UpdateExitBtnType into the window's curExistTpye.
 */
#include "src/guild/MeetManager.h"

#include <string>
#include <string_view>
#include <vector>

#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/guild/GameUIGrp_Meet.h"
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
    // A missing table makes MaxLevel 0, so this also ends the call before any row is looked up.
    if (level >= MaxLevel()) return 0;
    // Kinds start at 1 and Columns at 0: kind 2 reads shopLevelUp.
    return TableRead::IntOr(XmlManager::GetRow(XmlType::guildTemplate, level, false), Columns[type - 1], 0);
}

void MeetManager::Init() {
    PlayerData* p = NetData::playerData.get();
    if (!p || !p->meetData) return;
    MeetData& meet = *p->meetData;
    meet.BuildingMaxLevel = meet.ShopMaxLevel = meet.TaskMaxLevel = meet.PetMaxLevel = MaxLevel();
}

std::string MeetManager::GetJobDesc(int32_t job) {
    static constexpr int32_t Descs[] = {-40006, -40005, -40004, -40003};
    if (job < 1 || job > 4) return "null";
    return DevozazTools::GetLanguage(Descs[job - 1]);
}

std::string MeetManager::GetStringByType(int32_t type) {
    static constexpr int32_t Names[] = {-40966, -40888, -40967, -41010};
    if (type < MEET_TYPE_BUILDING || type > MEET_TYPE_PET) return {};
    return DevozazTools::GetLanguage(Names[type - 1]);
}

std::string MeetManager::meetLevelInfo(int32_t type) {
    // The pet building has no texts of its own and shows the shop's.
    static constexpr int32_t Bases[] = {-40045, -40069, -40093, -40069};
    if (type < MEET_TYPE_BUILDING || type > MEET_TYPE_PET) return {};
    const int32_t level = BuildingLevel(type);
    if (level >= MaxLevel()) return {};
    // Text ids run downwards, one per level: the shop at level 3 gives -40069 - 3 = -40072. The
    // bases lie 24 apart, so levels 0 to 23 stay inside their own block.
    return DevozazTools::GetLanguage(Bases[type - 1] - level);
}

int32_t MeetManager::FlushNeedMoney(int32_t count) {
    const std::vector<int32_t> prices = TableRead::ConstantList(105);
    if (prices.empty()) return 0;
    // With prices {10, 20, 50}, a count of -1 or 0 gives 10, 2 gives 50 and 7 still gives 50.
    const size_t at = count < 0 ? 0 : static_cast<size_t>(count);
    return at < prices.size() ? prices[at] : prices.back();
}

void MeetManager::UpdateExitBtnType() {
    const PlayerData* p = NetData::playerData.get();
    if (!p || !p->meetData || p->meetData->meetId == 0) return;
    const MeetData& meet = *p->meetData;
    const MeetPlayerItemData* self = meet.seachByPlayerId(p->id);
    if (!self) return;
    const bool alone = meet.playerlist->size() == 1;
    // Both conditions must hold for KillMeet: a leader (post 4) with other members still gets
    // ExistMeet.
    GameUIGrp_Meet::curExistTpye = self->postLevel == 4 && alone ? MeetIni::ExistType::KillMeet : MeetIni::ExistType::ExistMeet;
}

} // namespace Devozaz
