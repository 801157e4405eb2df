// The fighters of a simulated battle: monsters by fight position, heroes from hero records.
// Inconsistent tables refuse the battle with a TableDataError naming the row.
#include "src/battle/BattleManager.h"

#include "src/battle/BattleData.h"
#include "src/battle/FighterData.h"
#include "src/battle/PassiveSkillData.h"
#include "src/battle/SkillData.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/ValueToolBattle.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/TableRead.h"

#include <string>

namespace Devozaz {
namespace {

// A skill of a row that must exist.
std::shared_ptr<SkillData> NeedSkill(int32_t id, int32_t lv, bool big, XmlType from, int32_t row,
                                     std::string_view column) {
    if (!XmlManager::GetRow(XmlType::skillTemplate, id, false))
        throw TableDataError(TableRead::ContextOf(from, row, column) + ": skill " + std::to_string(id) +
                             " has no skillTemplate row");
    return SkillData::Get(id, lv, big);
}

int32_t NeedInt(std::string_view text, XmlType type, int32_t id, std::string_view column) {
    std::optional<int32_t> v = TableRead::TryInt(text);
    if (!v)
        throw TableDataError(TableRead::ContextOf(type, id, column) + ": \"" + std::string(text) +
                             "\" is not a number");
    return *v;
}

} // namespace

void BattleManager::InitEnemy(int32_t battleID) {
    constexpr XmlType kTable = XmlType::fightPositionTemplate;
    if (!XmlManager::GetRow(kTable, battleID, false))
        throw TableDataError(TableRead::ContextOf(kTable, battleID, "position") + ": no such row");
    auto position = XmlManager::GetValue(kTable, battleID, "position", false);
    AddMonsterFighter(position ? *position : std::string_view{});
    BattleData& bd = *battleData;
    if (auto sites = XmlManager::GetValue(kTable, battleID, "site", false))
        for (std::string_view s : TableRead::Split(*sites, '@'))
            bd.battleSites.emplace_back(s);
    if (bd.battleSites.size() < static_cast<size_t>(bd.battleIndexMax))
        throw TableDataError(TableRead::ContextOf(kTable, battleID, "site") + ": " +
                             std::to_string(bd.battleSites.size()) + " sites for " +
                             std::to_string(bd.battleIndexMax) + " waves");
    if (auto wander = XmlManager::GetValue(kTable, battleID, "wander", false))
        for (std::string_view w : TableRead::Split(*wander, '@'))
            bd.battleWander.push_back(w == "1");
}

void BattleManager::AddMonsterFighter(std::string_view ms) {
    BattleData& bd = *battleData;
    std::vector<std::string_view> waves = TableRead::Split(ms, '@');
    bd.battleIndexMax = static_cast<int32_t>(waves.size());
    for (size_t w = 0; w < waves.size(); ++w) {
        std::vector<std::string_view> sites = TableRead::Split(waves[w], '|');
        for (size_t s = 0; s < sites.size() && s < 6; ++s) {
            const int32_t k = NeedInt(sites[s], XmlType::fightPositionTemplate, 0, "position");
            if (k == 0)
                continue;
            AddFight(MonsterFighter(k, static_cast<int32_t>(s) + 1, false, 0, 0, static_cast<int32_t>(w) + 1));
        }
    }
}

BattleManager::Fighter BattleManager::MonsterFighter(int32_t k, int32_t site, bool we, int32_t power, uint8_t star,
                                                     int32_t turn) {
    constexpr XmlType kMonster = XmlType::monsterTemplate;
    if (!XmlManager::GetRow(kMonster, k, false))
        throw TableDataError(TableRead::ContextOf(kMonster, k, "level") + ": no such row");
    auto lvText = XmlManager::GetValue(kMonster, k, "level", false);
    const int32_t lv = lvText ? NeedInt(*lvText, kMonster, k, "level") : 1;
    auto fd = std::make_shared<FighterData>(k, site, we, power, 0, star, FighterType::Normal, turn);
    fd->AddDown();
    fd->hp = fd->hpMax = static_cast<float>(static_cast<int32_t>(ValueToolBattle::GetFighterHP(*fd)));
    auto attack = XmlManager::GetValue(kMonster, k, "attackSkill", false);
    if (!attack)
        throw TableDataError(TableRead::ContextOf(kMonster, k, "attackSkill") + ": missing");
    fd->attackData = NeedSkill(NeedInt(*attack, kMonster, k, "attackSkill"), 1, false, kMonster, k,
                               "attackSkill");
    if (auto general = XmlManager::GetValue(kMonster, k, "generalSkill", false))
        for (std::string_view id : TableRead::Split(*general, ','))
            fd->skillData.push_back(
                NeedSkill(NeedInt(id, kMonster, k, "generalSkill"), lv, false, kMonster, k, "generalSkill"));
    if (auto passive = XmlManager::GetValue(kMonster, k, "passiveSkill", false))
        for (std::string_view id : TableRead::Split(*passive, ',')) {
            auto p = std::make_shared<PassiveSkillData>(fd.get(), NeedInt(id, kMonster, k, "passiveSkill"), lv);
            p->TriggleSkillAdd(fd.get(), lv);
            fd->passiveData.push_back(p);
        }
    if (auto slay = XmlManager::GetValue(kMonster, k, "slaySkill", false))
        fd->bigSkillData =
            NeedSkill(NeedInt(*slay, kMonster, k, "slaySkill"), lv, true, kMonster, k, "slaySkill");
    fd->SetSkillOrder();
    return fd;
}

void BattleManager::AddHeroFighter(int32_t site, HeroData& hd, bool we) {
    constexpr XmlType kHero = XmlType::heroBaseTemplate;
    auto fd = std::make_shared<FighterData>(site, hd, we);
    fd->AddDown();
    fd->attackData = NeedSkill(hd.attackID, 1, false, kHero, hd.rid, "attackSkill");
    std::vector<int32_t> ids{hd.attackID}, levels{1};
    for (size_t i = 0; i < hd.skillID.size(); ++i) {
        ids.push_back(hd.skillID[i]);
        levels.push_back(hd.skillLevel && i < hd.skillLevel->size() ? (*hd.skillLevel)[i] : 1);
    }
    ids.push_back(hd.bigSkillID);
    levels.push_back(hd.bigSkillLevel);
    if (hd.wakeLv != 0) {
        ids.push_back(hd.awakeSkillID);
        levels.push_back(hd.awakeSkillLevel);
    }
    const float* bonusAttr = hd.attr.Find(AttributeType::skill);
    const int32_t b = bonusAttr ? static_cast<int32_t>(*bonusAttr) : 0;
    for (size_t p = 1; p < ids.size(); ++p) {
        if (p < ValueToolAttr::unlockStar.size() && fd->star < ValueToolAttr::unlockStar[p])
            continue;
        const std::string text = std::to_string(ids[p]);
        const int32_t lv = levels[p] + b;
        switch (text[0]) {
        case '2': fd->skillData.push_back(NeedSkill(ids[p], lv, false, kHero, hd.rid, "skill")); break;
        case '3': {
            auto passive = std::make_shared<PassiveSkillData>(fd.get(), ids[p], lv);
            passive->TriggleSkillAdd(fd.get(), lv + b);
            fd->passiveData.push_back(passive);
            break;
        }
        case '5': fd->bigSkillData = NeedSkill(ids[p], lv, true, kHero, hd.rid, "bigSkill"); break;
        default: break;
        }
    }
    fd->SetSkillOrder();
    AddFight(fd);
}

void BattleManager::AddFight(const Fighter& fd) {
    BattleData& bd = *battleData;
    if (!bd.AddFighter(fd))
        return;
    if (fd->we) {
        bd.hero.push_back(fd);
        return;
    }
    if (fd->turn == static_cast<int32_t>(bd.enemyWave.size()) + 1)
        bd.enemyWave.emplace_back();
    if (fd->turn < 1 || fd->turn > static_cast<int32_t>(bd.enemyWave.size()))
        return;
    bd.enemyWave[static_cast<size_t>(fd->turn - 1)].push_back(fd);
    bd.enemyAll.push_back(fd);
}

} // namespace Devozaz
