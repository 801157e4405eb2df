// The fighters of a simulated battle: monsters by fight position, heroes from hero records.
// Inconsistent tables refuse the battle with a TableDataError naming the row.
#include "src/battle/BattleManager.h"

#include "src/battle/BattleData.h"
#include "src/battle/BattleRandom.h"
#include "src/battle/FighterData.h"
#include "src/battle/KeptCell.h"
#include "src/battle/PassiveSkillData.h"
#include "src/battle/RecordPool.h"
#include "src/battle/SkillData.h"
#include "src/battle/ValueToolBattle.h"
#include "src/config/TableMemo.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"

#include <string>

namespace Devozaz {
namespace {

// The memo is keyed by the skill id alone; from, row and column serve only the error text. A
// missing skill is remembered as false too, so each later request throws again, naming the place
// that asked this time.
void NeedSkillRow(int32_t id, XmlType from, int32_t row, std::string_view column) {
    // Every set-up asks again for the same fighters' skills: whether a row is there is kept.
    static TableMemo<int32_t, bool> present;
    if (!present.Get(id, [id] { return XmlManager::GetRow(XmlType::skillTemplate, id, false).has_value(); }))
        throw TableDataError(TableRead::ContextOf(from, row, column) + ": skill " + std::to_string(id) +
                             " has no skillTemplate row");
}

// A skill of a row that must exist, the fighter's own record of it.
std::shared_ptr<SkillData> NeedSkill(int32_t id, int32_t lv, bool big, XmlType from, int32_t row,
                                     std::string_view column) {
    // Checked before the record is fetched, so a missing skill is reported against the row and
    // column that refer to it.
    NeedSkillRow(id, from, row, column);
    return SkillData::Get(id, lv, big);
}

// A big skill of a row that must exist: nothing a fighter does writes into it, so fighters share
// the cached record.
std::shared_ptr<SkillData> NeedBigSkill(int32_t id, int32_t lv, XmlType from, int32_t row, std::string_view column) {
    // A null result is not how a missing skill shows itself here: the check throws first, and
    // bigSkillData keeps what it had.
    NeedSkillRow(id, from, row, column);
    return SkillData::Shared(id, lv, true);
}

// An attack skill of a row that must exist: it has no cool-down to count (only the skill list's
// records count down), so fighters share the cached record as they do a big skill's.
std::shared_ptr<SkillData> NeedAttackSkill(int32_t id, XmlType from, int32_t row, std::string_view column) {
    NeedSkillRow(id, from, row, column);
    // The level is fixed at 1, so an attack skill takes no part in the fighter's level or skill
    // bonus.
    return SkillData::Shared(id, 1, false);
}

std::string NotANumber(std::string_view text, XmlType type, int32_t id, std::string_view column) {
    return TableRead::ContextOf(type, id, column) + ": \"" + std::string(text) + "\" is not a number";
}

// Turns a cell into a number or refuses the battle. Zero is a valid result, so callers for which 0
// means "nothing" must test for it themselves.
int32_t NeedInt(std::string_view text, XmlType type, int32_t id, std::string_view column) {
    std::optional<int32_t> v = TableRead::TryInt(text);
    if (!v)
        throw TableDataError(NotANumber(text, type, id, column));
    return *v;
}

// A passive at level lv with its trigger skill at the same level.
void AddPassive(FighterData& fd, int32_t id, int32_t lv) {
    // The passive is handed the address of fd, so this must be called on the pooled fighter itself
    // and not on a temporary copy.
    auto p = MakePooled<PassiveSkillData>(&fd, id, lv);
    p->TriggleSkillAdd(&fd, lv);
    fd.passiveData.push_back(p);
}

// The player's title on the avatar hero and the bound pet's passives, one per star.
void AddOwnPassives(FighterData& fd, const HeroData& hd) {
    // The title passive needs the main hero, a loaded player and a nonzero title; the pet's
    // passives below need none of these. A pet with 3 stars but 2 entries in skillPassive adds 2
    // passives, all at level 1.
    PlayerData* p = NetData::playerData.get();
    if (hd.main && p && p->title != 0) {
        constexpr XmlType kTitle = XmlType::titleTemplate;
        if (auto id = XmlManager::GetValue(kTitle, p->title, "triggerSkillId", false))
            AddPassive(fd, NeedInt(*id, kTitle, p->title, "triggerSkillId"), 1);
    }
    if (const PetData* pet = hd.bindPet.get())
        for (int32_t i = 0; i < pet->star() && static_cast<size_t>(i) < pet->skillPassive.size(); ++i)
            AddPassive(fd, pet->skillPassive[static_cast<size_t>(i)], 1);
}

} // namespace

// Registers the objects of the attack, listed and big skills. It reads them from the fighter as
// they stand, so it has to run after all three are assigned; a skill added later is not covered.
void BattleManager::CacheSkills(const FighterData& fd) {
    AddSkillCachedObjs(fd.attackData.get());
    for (const auto& sd : fd.skillData)
        AddSkillCachedObjs(sd.get());
    AddSkillCachedObjs(fd.bigSkillData.get());
}

// Fills the battle from one fightPositionTemplate row. The order matters: the monsters come first
// because they set battleIndexMax, which the site check needs, and enemyAll, which the drops are
// spread over.
void BattleManager::InitEnemy(int32_t battleID) {
    constexpr XmlType kTable = XmlType::fightPositionTemplate;
    // A missing row is an error, while a row without a position cell goes on below with empty
    // text.
    if (!XmlManager::GetRow(kTable, battleID, false))
        throw TableDataError(TableRead::ContextOf(kTable, battleID, "position") + ": no such row");
    auto position = XmlManager::GetValue(kTable, battleID, "position", false);
    AddMonsterFighter(position ? *position : std::string_view{});
    BattleData& bd = *battleData;
    if (auto sites = XmlManager::GetValue(kTable, battleID, "site", false))
        for (std::string_view s : TableRead::Split(*sites, '@'))
            bd.battleSites.emplace_back(s);
    // Each wave needs a site of its own: 3 waves with 2 sites are refused, while surplus sites are
    // accepted.
    if (bd.battleSites.size() < static_cast<size_t>(bd.battleIndexMax))
        throw TableDataError(TableRead::ContextOf(kTable, battleID, "site") + ": " +
                             std::to_string(bd.battleSites.size()) + " sites for " +
                             std::to_string(bd.battleIndexMax) + " waves");
    SpreadDrops(TableRead::ContextOf(kTable, battleID, "position"));
    // Only the exact text "1" gives true. The number of entries is not compared with the number of
    // waves, so battleWander may be shorter than battleIndexMax.
    if (auto wander = XmlManager::GetValue(kTable, battleID, "wander", false))
        for (std::string_view w : TableRead::Split(*wander, '@'))
            bd.battleWander.push_back(w == "1");
}

void BattleManager::SpreadDrops(const std::string& from) {
    BattleData& bd = *battleData;
    if (!bd.rewardData || bd.rewardData->resultItem.empty())
        return;
    // Stops before the draw below, which would otherwise have to pick an index out of zero
    // enemies.
    if (bd.enemyAll.empty())
        throw TableDataError(from + ": drops without enemies");
    for (const std::shared_ptr<ItemData>& item : bd.rewardData->resultItem) {
        // Each item gets its own draw over the enemies of all waves, so one enemy may receive
        // several items and another none. A null item is drawn with id 0 and still handed out.
        const int32_t i = BattleRandom::Pick(RollWhat::reward, 0, 0, item ? item->rid : 0,
                                             static_cast<int32_t>(bd.enemyAll.size()));
        bd.enemyAll[static_cast<size_t>(i)]->itemList.push_back(item);
    }
}

// Waves are separated by '@' and sites within a wave by '|'. For "101|0|102@103", monster 101
// stands at site 1 and 102 at site 3 of wave 1, and 103 at site 1 of wave 2.
void BattleManager::AddMonsterFighter(std::string_view ms) {
    BattleData& bd = *battleData;
    std::vector<std::string_view> waves = TableRead::Split(ms, '@');
    bd.battleIndexMax = static_cast<int32_t>(waves.size());
    for (size_t w = 0; w < waves.size(); ++w) {
        std::vector<std::string_view> sites = TableRead::Split(waves[w], '|');
        // At most six sites are read per wave; further cells are ignored without being parsed.
        for (size_t s = 0; s < sites.size() && s < 6; ++s) {
            const int32_t k = NeedInt(sites[s], XmlType::fightPositionTemplate, 0, "position");
            // A 0 keeps a site empty, and the sites after it keep their numbers.
            if (k == 0)
                continue;
            AddFight(MonsterFighter(k, static_cast<int32_t>(s) + 1, false, 0, 0, static_cast<int32_t>(w) + 1));
        }
    }
}

namespace {

// What a monster's set-up reads of its row, once per row and table version: each wave of each
// battle builds its monsters from the same few rows. Bad cells keep their errors, raised in the
// order the set-up meets them.
struct MonsterCells {
    // An empty optional means the row has no such cell, which differs from a cell holding bad
    // text: the first may have a default, the second raises its error when its value is asked for.
    std::optional<KeptInt> level, attack, slay;
    std::vector<KeptInt> general, passive;
};

const MonsterCells& MonsterRow(int32_t k) {
    constexpr XmlType kMonster = XmlType::monsterTemplate;
    static TableMemo<int32_t, MonsterCells> read;
    return read.Get(k, [k] {
        std::optional<Row> row = XmlManager::GetRow(kMonster, k, false);
        if (!row)
            throw TableDataError(TableRead::ContextOf(kMonster, k, "level") + ": no such row");
        // The error text is built now, while the cell's text is at hand, but not thrown, so a bad
        // slaySkill does not hide an earlier fault such as a missing attackSkill.
        auto id = [k](std::string_view text, std::string_view column) {
            std::optional<int32_t> v = TableRead::TryInt(text);
            return KeptInt::Of(v, v ? std::string() : NotANumber(text, kMonster, k, column));
        };
        MonsterCells m;
        if (auto v = row->Get("level"))
            m.level = id(*v, "level");
        if (auto v = row->Get("attackSkill"))
            m.attack = id(*v, "attackSkill");
        // Both lists are comma separated and keep the table's order, which becomes the order of
        // the fighter's skills and passives.
        for (std::string_view column : {"generalSkill", "passiveSkill"})
            if (auto v = row->Get(column))
                for (std::string_view e : TableRead::Split(*v, ','))
                    (column == "generalSkill" ? m.general : m.passive).push_back(id(e, column));
        if (auto v = row->Get("slaySkill"))
            m.slay = id(*v, "slaySkill");
        return m;
    });
}

} // namespace

BattleManager::Fighter BattleManager::MonsterFighter(int32_t k, int32_t site, bool we, int32_t power, uint8_t star,
                                                     int32_t turn) {
    constexpr XmlType kMonster = XmlType::monsterTemplate;
    const MonsterCells& m = MonsterRow(k);
    // A monster without a level cell is level 1; this level also applies to its general, passive
    // and slay skills.
    const int32_t lv = m.level ? m.level->Value() : 1;
    auto fd = MakePooled<FighterData>(k, site, we, power, 0, star, FighterType::Normal, turn);
    fd->AddDown();
    AddCachedObjs(fd->prefab);
    // The cast to int32_t drops the fraction, so 1234.7 becomes 1234 for both values and the
    // monster starts at full health. This happens before the row's passives are attached below.
    fd->hp = fd->hpMax = static_cast<float>(static_cast<int32_t>(ValueToolBattle::GetFighterHP(*fd)));
    // The attack skill is the one skill a monster must have; the general, passive and slay skills
    // may be absent.
    if (!m.attack)
        throw TableDataError(TableRead::ContextOf(kMonster, k, "attackSkill") + ": missing");
    fd->attackData = NeedAttackSkill(m.attack->Value(), kMonster, k, "attackSkill");
    fd->skillData.reserve(m.general.size());
    for (const KeptInt& id : m.general)
        fd->skillData.push_back(NeedSkill(id.Value(), lv, false, kMonster, k, "generalSkill"));
    for (const KeptInt& id : m.passive) {
        auto p = MakePooled<PassiveSkillData>(fd.get(), id.Value(), lv);
        p->TriggleSkillAdd(fd.get(), lv);
        fd->passiveData.push_back(p);
    }
    if (m.slay)
        fd->bigSkillData = NeedBigSkill(m.slay->Value(), lv, kMonster, k, "slaySkill");
    CacheSkills(*fd);
    // Runs once skillData is complete, since the order is worked out from the skills the fighter
    // holds.
    fd->SetSkillOrder();
    return fd;
}

void BattleManager::AddHeroFighter(int32_t site, HeroData& hd, bool we) {
    constexpr XmlType kHero = XmlType::heroBaseTemplate;
    auto fd = MakePooled<FighterData>(site, hd, we);
    fd->AddDown();
    AddCachedObjs(fd->prefab);
    fd->attackData = NeedAttackSkill(hd.attackID, kHero, hd.rid, "attackSkill");
    // Added before the hero's own passives, so these stand ahead of them in passiveData. Online
    // battles and opposing heroes get none.
    if (!isOnline() && we)
        AddOwnPassives(*fd, hd);
    // The skill attribute is a bonus added to the level of each skill in the loop, with its
    // fraction dropped: level 3 with an attribute of 2.0 gives level 5.
    const float* bonusAttr = hd.attr.Find(AttributeType::skill);
    const int32_t b = bonusAttr ? static_cast<int32_t>(*bonusAttr) : 0;
    // The skills in their unlock order, walked in place: position 0 is the attack skill, taken
    // above; then the active and passive skills, the big skill and, once awake, the awake skill.
    const size_t count = hd.skillID.size() + (hd.wakeLv != 0 ? 3 : 2);
    fd->skillData.reserve(fd->skillData.size() + hd.skillID.size());
    for (size_t p = 1; p < count; ++p) {
        // A position locked by too few stars is skipped, not the end of the walk. Positions beyond
        // the end of unlockStar have no star condition.
        if (p < ValueToolAttr::unlockStar.size() && fd->star < ValueToolAttr::unlockStar[p])
            continue;
        int32_t id = hd.bigSkillID, level = hd.bigSkillLevel;
        if (p <= hd.skillID.size()) {
            id = hd.skillID[p - 1];
            // A skill without a stored level counts as level 1 before the bonus.
            level = hd.skillLevel && p - 1 < hd.skillLevel->size() ? (*hd.skillLevel)[p - 1] : 1;
        } else if (p == hd.skillID.size() + 2) {
            id = hd.awakeSkillID;
            level = hd.awakeSkillLevel;
        }
        const int32_t lv = level + b;
        // The first digit of the id decides where a skill goes, not its position. An awake skill
        // starting with 5 therefore replaces the big skill set one step earlier, and other digits
        // are passed over without an error.
        switch (ValueToolAttr::FirstDigit(id)) {
        case '2': fd->skillData.push_back(NeedSkill(id, lv, false, kHero, hd.rid, "skill")); break;
        case '3': {
            auto passive = MakePooled<PassiveSkillData>(fd.get(), id, lv);
            passive->TriggleSkillAdd(fd.get(), lv + b);
            fd->passiveData.push_back(passive);
            break;
        }
        case '5': fd->bigSkillData = NeedBigSkill(id, lv, kHero, hd.rid, "bigSkill"); break;
        default: break;
        }
    }
    // In this battle type each buff with a nonzero level is built as a temporary passive, only so
    // that its triggerAttr can be combined into attrBase; it never enters passiveData.
    if (battleData->battleType == BattleType::LandCity)
        if (PlayerData* p = NetData::playerData.get())
            for (const auto& [id, lv] : p->landCityBuffList)
                if (lv != 0)
                    ValueToolAttr::AttrCombine(fd->attrBase, PassiveSkillData(fd.get(), id, lv).triggerAttr, false);
    CacheSkills(*fd);
    fd->SetSkillOrder();
    AddFight(fd);
}

void BattleManager::AddFight(const Fighter& fd) {
    BattleData& bd = *battleData;
    // A fighter that AddFighter turns down enters none of the lists below.
    if (!bd.AddFighter(fd))
        return;
    if (fd->we) {
        bd.hero.push_back(fd);
        return;
    }
    // A wave's list is opened by its first fighter, so waves must arrive in ascending order
    // without gaps. With one wave open, turn 2 opens the next, while turn 3 opens nothing and is
    // left out of both enemy lists.
    if (fd->turn == static_cast<int32_t>(bd.enemyWave.size()) + 1)
        bd.enemyWave.emplace_back().reserve(BattleData::kSideFighters);
    if (fd->turn < 1 || fd->turn > static_cast<int32_t>(bd.enemyWave.size()))
        return;
    bd.enemyWave[static_cast<size_t>(fd->turn - 1)].push_back(fd);
    // Both lists refer to the same fighter, so an item SpreadDrops gives through enemyAll is also
    // seen through enemyWave.
    bd.enemyAll.push_back(fd);
}

} // namespace Devozaz
