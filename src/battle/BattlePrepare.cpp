// The set-up of a simulated battle by its kind: the music, our side from the player's line-up,
// the level scene and the enemies from the kind's table row, the pet, and what the battle loads.
// Tables that do not fit the kind (a difficulty past a list, a missing row) refuse the battle
// with a TableDataError naming the row.
#include "src/battle/BattleManager.h"

#include "src/app/AudioManager.h"
#include "src/app/NotBuilt.h"
#include "src/battle/BattleData.h"
#include "src/battle/FighterData.h"
#include "src/battle/PassiveSkillData.h"
#include "src/battle/SkillData.h"
#include "src/battle_view/show/BattleShow.h"
#include "src/data/PlayerData.h"
#include "src/data/PlayerDataManager.h"
#include "src/net/SendPackage.h"
#include "src/config/XmlManager.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Devozaz {
namespace {

void Queue(const std::string& name) {
    if (name.empty())
        return;
    if (DownloadManager* loader = DownloadManager::existing())
        loader->AddDown(name);
}

void PlayMusic(const char* name) {
    if (AudioManager* audio = AudioManager::instance())
        audio->PlayMusic(name);
}

// Entry index of column of the kind's row, split at sep (0: the whole cell). A missing row or an
// index past the list refuses the battle; a missing column is none.
std::optional<std::string_view> Entry(XmlType table, int32_t row, std::string_view column, char sep, int32_t index) {
    if (!XmlManager::GetRow(table, row, false))
        throw TableDataError(TableRead::ContextOf(table, row, column) + ": no such row");
    std::optional<std::string_view> cell = XmlManager::GetValue(table, row, column, false);
    if (!cell || sep == 0)
        return cell;
    std::optional<std::string_view> e =
        index >= 0 ? TableRead::Element(*cell, sep, static_cast<size_t>(index)) : std::nullopt;
    if (!e)
        throw TableDataError(TableRead::ContextOf(table, row, column) + ": no entry " + std::to_string(index) +
                             " in \"" + std::string(*cell) + "\"");
    return e;
}

// The level scene: the entry, or no scene when the column is missing.
std::string Scene(XmlType table, int32_t row, std::string_view column, char sep = 0, int32_t index = 0) {
    std::optional<std::string_view> e = Entry(table, row, column, sep, index);
    return e ? std::string(*e) : std::string();
}

// The fight position the kind's row names.
int32_t FightId(XmlType table, int32_t row, std::string_view column, char sep = 0, int32_t index = 0) {
    std::optional<std::string_view> e = Entry(table, row, column, sep, index);
    if (!e)
        throw TableDataError(TableRead::ContextOf(table, row, column) + ": missing");
    return TableRead::IntCell(*e, table, row, column);
}

PlayerData* Player() { return NetData::playerData.get(); }

// The skills' download lists (by SkillData::downloadsId) already in the set of a manager. Another
// manager, a new set-up, or a set that may have lost names since starts them again; while the set
// loses nothing, the next battles' set-ups find their lists there.
struct TakenLists {
    const BattleManager* manager = nullptr;
    uint64_t losses = 0; // the set's mark when the lists were taken
    std::vector<uint64_t> ids;
};

TakenLists& Taken() {
    static TakenLists taken;
    return taken;
}

} // namespace

void BattleManager::PrepareKind() {
    BattleManager* bm = instance();
    if (!bm || !battleData)
        return;
    BattleData& bd = *battleData;
    bm->BattleClear();
    bm->chainComboHeroId = 0;
    Taken().ids.clear(); // whatever emptied the set in between, this set-up takes every list

    if (!bd.again)
        for (std::string_view e : useEffect)
            Queue(std::string(e));
    switch (bd.battleType) {
    case BattleType::Normal: bm->PrepareNormal(); break;
    case BattleType::Trial: bm->PrepareTrial(); break;
    case BattleType::Tower: bm->PrepareTower(); break;
    case BattleType::Boss: bm->PrepareBoss(); break;
    case BattleType::GuildBoss: bm->PrepareGuildBoss(); break;
    case BattleType::Treasure: bm->PrepareTreasure(); break;
    case BattleType::TreasureBoss: bm->PrepareTreasureBoss(); break;
    case BattleType::LandCity: bm->PrepareLandCity(); break;
    case BattleType::HeroTrial: bm->PrepareHeroTrial(); break;
    case BattleType::FarFight: bm->PrepareFarFight(); break;
    case BattleType::Show: bm->PrepareShow(); break;
    default:
        if (IsRecordKind(bd.battleType))
            bm->PrepareFromRecord();
        break;
    }
    for (const std::shared_ptr<PetData>* pet : {&bd.heroPet, &bd.enemyPet})
        if (*pet) {
            Queue((*pet)->prefab);
            bm->AddCachedObjs((*pet)->prefab);
        }
    if (!bd.again)
        Queue(bd.levelName);
}

void BattleManager::PrepareShow() {
    SendPackage log(PlayerDataManager::CM_POINT_LOG);
    log.addInt(1001);
    log.Send();
    if (AudioManager* audio = AudioManager::existing())
        audio->PlayMusic("Music_Boss");
    if (BattleShow* old = battleData->battleShow.Get())
        eng::Object::Destroy(old);
    battleData->battleShow = eng::Ref<BattleShow>(gameObject()->AddComponent<BattleShow>());
}

void BattleManager::PrepareNormal() {
    BattleData& bd = *battleData;
    constexpr XmlType kTable = XmlType::duplicateTemplate;
    PrepareFromRow({"Music_Normal", kTable, bd.levelID, "prefab", 0, 0, "info", '|', 2 * bd.difficulty + 1});
    PlayerData* p = Player();
    std::shared_ptr<PassData> pass = p ? p->GetPassData(bd.levelID) : nullptr;
    if (!pass || pass->difficulty == -1) {
        if (auto talk = XmlManager::GetValue(kTable, bd.levelID, "talk", false))
            InitTaskTalk(*talk);
        if (helpHeroDic)
            if (auto it = helpHeroDic->find(bd.levelID); it != helpHeroDic->end())
                nowHelpHeroList = it->second;
    }
    InitPet();
}

void BattleManager::PrepareTrial() {
    const BattleData& bd = *battleData;
    PrepareFromRow({"Music_Elite", XmlType::baseEventDuplicateTemplate, bd.levelID, "prefab", '@', 0, "fightId", '@',
                    bd.difficulty});
    InitPet();
}

void BattleManager::PrepareTower() {
    PrepareFromRow({"Music_Elite", XmlType::trialTowerTemplate, battleData->levelID, "prefab", 0, 0, "fightId", 0, 0});
    InitPet();
}

void BattleManager::PrepareBoss() {
    const BattleData& bd = *battleData;
    PrepareFromRow({"Music_Arena", XmlType::bossTemplate, bd.bossID, "prefab", '@', bd.difficulty, nullptr, 0,
                    bd.levelID});
    InitPet();
}

void BattleManager::PrepareGuildBoss() {
    PrepareFromRow({"Music_Boss", XmlType::guildBossTemplate, battleData->levelID, "prefab", 0, 0, "fightId", 0, 0});
    InitPet();
}

void BattleManager::PrepareTreasure() {
    const BattleData& bd = *battleData;
    PrepareFromRow({"Music_Elite", XmlType::treasureTemplate, bd.levelID, "prefab", 0, 0, nullptr, 0, bd.difficulty});
    InitPet();
}

void BattleManager::PrepareTreasureBoss() {
    PrepareFromRow({"Music_Elite", XmlType::treasureBossTemplate, battleData->levelID, "prefab", 0, 0, "fightId", 0, 0});
    InitPet();
}

void BattleManager::PrepareLandCity() {
    const BattleData& bd = *battleData;
    PrepareFromRow({"Music_Elite", XmlType::dungeonTemplate, bd.levelID, "prefab", 0, 0, "fightId", ',', bd.difficulty});
    InitPet();
}

void BattleManager::PrepareHeroTrial() {
    const BattleData& bd = *battleData;
    PrepareFromRow({"Music_Elite", XmlType::heroTrialTemplate, bd.levelID, "battle", '@', bd.difficulty - 1, "fightId",
                    '@', bd.difficulty - 1});
    InitPet();
}

void BattleManager::PrepareFromRow(const KindRow& k) {
    PlayMusic(k.music);
    if (PlayerData* p = Player())
        InitHero(p->unitNormal);
    battleData->levelName = Scene(k.table, k.row, k.scene, k.sceneSep, k.sceneIndex);
    InitEnemy(k.fight ? FightId(k.table, k.row, k.fight, k.fightSep, k.fightIndex) : k.fightIndex);
}

void BattleManager::PrepareFarFight() {
    BattleData& bd = *battleData;
    PlayMusic("Music_Arena");
    PlayerData* p = Player();
    if (p)
        InitHero(p->unitFar);
    constexpr int32_t kScenes = 26;
    bd.levelName = Scene(XmlType::constantTemplate, kScenes, "value", ',', 6);
    bd.battleSites = {Scene(XmlType::constantTemplate, kScenes, "value", ',', 7)};
    bd.battleIndexMax = 1;
    const int32_t stage = p ? p->farFightIndex - 1 : -1;
    if (!p || stage < 0 || static_cast<size_t>(stage) >= p->farFightList.size() || !p->farFightList[stage] ||
        !p->farFightList[stage]->fighterData || !p->farFightList[stage]->fighterData->playerData)
        throw TableDataError("expedition stage " + std::to_string(stage + 1) + ": no defenders");
    const ShowData& defender = *p->farFightList[stage]->fighterData->playerData;
    if (!defender.unit)
        return;
    const std::vector<std::shared_ptr<HeroData>>& unit = *defender.unit;
    for (size_t i = 0; i < unit.size() && i < 6; ++i) {
        if (!unit[i])
            continue;
        const auto site = static_cast<int32_t>(i) + 1;
        AddHeroFighter(site, *unit[i], false);
        AddChainComboHero(site, *unit[i], false);
    }
}

void BattleManager::InitHero(const std::vector<int32_t>& unit) {
    PlayerData* p = Player();
    for (size_t i = 0; i < unit.size() && i < 6; ++i) {
        if (unit[i] == 0)
            continue;
        std::shared_ptr<HeroData> hd = p ? p->GetHero(unit[i]) : nullptr;
        if (!hd) {
            // A line-up left over from a hero the player no longer has: the site stays empty.
            eng::Log::Warning("line-up site " + std::to_string(i + 1) + ": no hero " + std::to_string(unit[i]));
            continue;
        }
        const auto site = static_cast<int32_t>(i) + 1;
        AddHeroFighter(site, *hd, true);
        AddChainComboHero(site, *hd, true);
    }
}

void BattleManager::InitPet() {
    PlayerData* p = Player();
    battleData->heroPet = p ? p->GetPet(p->unitPetNormal) : nullptr;
}

void BattleManager::AddCachedObjs(const std::string& n) { cachedObjs.insert(n); }

void BattleManager::AddSkillCachedObjs(const SkillData* sd) {
    if (!sd || !sd->downloadList)
        return;
    // Fighters of one template, and heroes sharing skills, bring the same lists again.
    TakenLists& t = Taken();
    // Kept lists come and go with the tables: the record of them stays small.
    constexpr size_t kMostIds = 1024;
    if (t.manager != this || t.losses != cachedObjs.Losses() || t.ids.size() >= kMostIds) {
        t.ids.clear();
        t.manager = this;
        t.losses = cachedObjs.Losses();
    }
    // A record not read from the tables (id 0) may hold any list: it is always taken.
    if (sd->downloadsId != 0) {
        if (std::find(t.ids.begin(), t.ids.end(), sd->downloadsId) != t.ids.end())
            return;
        t.ids.push_back(sd->downloadsId);
    }
    for (const std::string& n : *sd->downloadList)
        cachedObjs.insert(n);
}

} // namespace Devozaz
