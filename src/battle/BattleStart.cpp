// A battle simulated here: the preparation the loading scene runs for it, the set-up of a
// campaign stage, and the way back when it is over.
#include "src/battle/BattleManager.h"

#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/NotBuilt.h"
#include "src/battle/Battle.h"
#include "src/battle/BattleData.h"
#include "src/battle/FighterData.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"

#include "engine/core/Log.h"

#include <string>

namespace Devozaz {
namespace {

void Queue(const std::string& name) {
    if (name.empty())
        return;
    if (DownloadManager* loader = DownloadManager::existing())
        loader->AddDown(name);
}

// Entry `index` of a row's cell split at sep; a refusal naming the row when there is none.
std::string_view Entry(XmlType type, int32_t row, std::string_view column, char sep, int32_t index) {
    auto cell = XmlManager::GetValue(type, row, column, false);
    std::vector<std::string_view> v = cell ? TableRead::Split(*cell, sep) : std::vector<std::string_view>{};
    if (index < 0 || static_cast<size_t>(index) >= v.size())
        throw TableDataError(TableRead::ContextOf(type, row, column) + ": no entry " + std::to_string(index));
    return v[static_cast<size_t>(index)];
}

} // namespace

void BattleManager::PrepareSimulated() {
    BattleManager* bm = this;
    BattleData& bd = *battleData;
    if (!bd.again)
        for (std::string_view name : useEffect)
            Queue(std::string(name));
    try {
        switch (bd.battleType) {
        case BattleType::Normal: bm->PrepareNormal(); break;
        case BattleType::None: break;
        default: NotBuilt("BattleManager.Prepare (battle kind " + std::to_string(static_cast<int>(bd.battleType)) + ")");
        }
    } catch (const TableDataError& e) {
        // Tables that do not fit together refuse the battle: nothing is loaded and the game goes
        // back to where it came from.
        eng::Log::Error(std::string("the battle cannot start: ") + e.what());
        bd.levelName.clear();
        BattleEnd();
        return;
    }
    for (const std::shared_ptr<PetData>& pet : {bd.heroPet, bd.enemyPet})
        if (pet) {
            Queue(pet->prefab);
            bm->cachedObjs.insert(pet->prefab);
        }
    if (!bd.again)
        Queue(bd.levelName);
    RegisterLevelScene(bd.levelName);
}

void BattleManager::PrepareNormal() {
    BattleData& bd = *battleData;
    if (AudioManager* audio = AudioManager::instance())
        audio->PlayMusic("Music_Normal");
    if (PlayerData* player = NetData::playerData.get())
        InitHero(player->unitNormal);
    constexpr XmlType kPass = XmlType::duplicateTemplate;
    if (!XmlManager::GetRow(kPass, bd.levelID, false))
        throw TableDataError(TableRead::ContextOf(kPass, bd.levelID, "prefab") + ": no such row");
    auto prefab = XmlManager::GetValue(kPass, bd.levelID, "prefab", false);
    bd.levelName = prefab ? std::string(*prefab) : std::string();
    const std::string_view fight = Entry(kPass, bd.levelID, "info", '|', 2 * bd.difficulty + 1);
    std::optional<int32_t> fightId = TableRead::TryInt(fight);
    if (!fightId)
        throw TableDataError(TableRead::ContextOf(kPass, bd.levelID, "info") + ": \"" + std::string(fight) +
                             "\" is not a number");
    InitEnemy(*fightId);
    std::shared_ptr<PassData> pass = NetData::playerData ? NetData::playerData->GetPassData(bd.levelID) : nullptr;
    if (!pass || pass->difficulty == -1) {
        if (auto talk = XmlManager::GetValue(kPass, bd.levelID, "talk", false))
            InitTaskTalk(*talk);
        if (helpHeroDic)
            if (auto it = helpHeroDic->find(bd.levelID); it != helpHeroDic->end())
                nowHelpHeroList = it->second;
    }
    InitPet();
}

void BattleManager::InitHero(const std::vector<int32_t>& unit) {
    PlayerData* player = NetData::playerData.get();
    if (!player)
        return;
    for (size_t i = 0; i < unit.size() && i < 6; ++i) {
        if (unit[i] == 0)
            continue;
        std::shared_ptr<HeroData> hero = player->GetHero(unit[i]);
        if (!hero) {
            eng::Log::Warning("line-up place " + std::to_string(i + 1) + " names hero " + std::to_string(unit[i]) +
                              ", whom the player does not have; the place stays empty");
            continue;
        }
        AddHeroFighter(static_cast<int32_t>(i) + 1, *hero, true);
    }
}

void BattleManager::InitPet() {
    PlayerData* player = NetData::playerData.get();
    battleData->heroPet = player ? player->GetPet(player->unitPetNormal) : nullptr;
}

void BattleManager::BattleEnd() {
    GameControl* gc = GameControl::instance();
    if (!gc)
        return;
    const bool show = battleData && battleData->battleType == BattleType::Show;
    gc->LoadScene(show ? GameState::Main : GameData::gameLastState);
}

} // namespace Devozaz
