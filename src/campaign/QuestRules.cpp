// The finish rules of the quest engine: how one report moves one quest's count.
#include <algorithm>
#include <optional>
#include <string>

#include "src/campaign/GameUIChoosePass.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"

namespace Devozaz {

namespace {

using F = QuestionFinishType;

// Element k of the quest's arguments as an integer; 0 when missing or no number.
int32_t Arg(const QuestionData& q, size_t k) {
    // Most rules read 0 as "any", so a missing or unreadable argument widens the rule. For "3,5"
    // element 1 is 5 and element 2 is 0.
    std::optional<std::string_view> e = TableRead::Element(q.finishArgs, ',', k);
    return e ? TableRead::TryInt(*e).value_or(0) : 0;
}
int32_t Whole(const QuestionData& q) { return TableRead::TryInt(q.finishArgs).value_or(0); }
std::vector<int32_t> ArgList(const QuestionData& q) {
    std::vector<int32_t> out;
    for (std::string_view e : TableRead::Split(q.finishArgs, ','))
        out.push_back(TableRead::TryInt(e).value_or(0));
    return out;
}

// Report value k; none when it was not passed.
std::optional<int32_t> Value(const eng::Objs& objs, size_t k) {
    if (k >= objs.size())
        return std::nullopt;
    // any_cast matches the exact type: an int64_t or an enum in the report counts as not passed,
    // so callers must hand over int32_t.
    if (const int32_t* n = std::any_cast<int32_t>(&objs[k]))
        return *n;
    return std::nullopt;
}

// a0 names any (0) or the reported value.
bool Matches(int32_t a0, std::optional<int32_t> rv0) { return a0 == 0 || (rv0 && *rv0 == a0); }

bool Owned(const PlayerData& p, int32_t rid) {
    std::shared_ptr<HeroData> h = p.GetHero(rid);
    return h && h->have;
}

std::vector<std::shared_ptr<HeroData>> OwnedHeroes(const PlayerData& p) {
    std::vector<std::shared_ptr<HeroData>> out;
    for (const auto& [rid, h] : p.heroList)
        if (h && h->have)
            out.push_back(h);
    return out;
}

// The bag in bag order, worn equipment included.
std::vector<std::shared_ptr<ItemData>> Bag(const PlayerData& p) {
    std::vector<std::shared_ptr<ItemData>> out;
    for (int32_t id : p.itemList)
        if (std::shared_ptr<ItemData> item = p.GetItemByFid(id))
            out.push_back(item);
    return out;
}

// Exact quality, not a minimum; 0 accepts every quality.
bool QualityIs(int32_t a, QualityType q) { return a == 0 || static_cast<int32_t>(q) == a; }

bool InEliteChapter(const PlayerData& p, int32_t stage) {
    for (const auto& chapter : p.heroChapterList)
        if (chapter)
            for (const auto& pass : chapter->passList)
                if (pass && pass->id == stage)
                    return true;
    return false;
}

// The first pet (rid a0, any when 0) whose measure exceeds the count raises it, once a report.
template <class Measure>
void RaiseByPet(QuestionData& q, const PlayerData& p, Measure measure) {
    const int32_t a0 = Arg(q, 0);
    for (const auto& [rid, pet] : p.petList) {
        if (!pet || (a0 != 0 && pet->rid != a0))
            continue;
        // Stops at the first pet above the count, not at the best one: with a count of 2 and pets
        // at 3 and 5 in that order, one report gives 3 and the next gives 5.
        if (int32_t m = measure(*pet); m > q.curNum) {
            q.curNum = m;
            return;
        }
    }
}

void HeroEquip(QuestionData& q, const PlayerData& p) {
    const int32_t a0 = Arg(q, 0);
    std::vector<int32_t> listed = ArgList(q);
    // Element 0 names the wearer, so it is taken out before the rest serves as the list of piece
    // rids.
    listed.erase(listed.begin());
    std::vector<std::pair<int32_t, int32_t>> groups; // wearer, worn listed pieces; in bag order
    for (const auto& item : Bag(p)) {
        if (item->heroTempID == 0 || (a0 != 0 && item->heroTempID != a0))
            continue;
        if (std::find(listed.begin(), listed.end(), item->rid) == listed.end())
            continue;
        auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& e) { return e.first == item->heroTempID; });
        if (g == groups.end())
            groups.emplace_back(item->heroTempID, 1);
        else
            ++g->second;
    }
    // Pieces on different wearers do not add up: with a target of 2, one listed piece on each of
    // two heroes gives 1. With no listed piece worn, the count keeps its old value.
    for (const auto& [wearer, size] : groups) {
        if (size >= q.AllNum) {
            q.curNum = q.AllNum;
            return;
        }
        q.curNum = size;
    }
}

// Adds the five strongest other owned heroes to heroData: 100 with others at 90, 80, 70, 60, 50
// and 40 gives 450. heroData must not be null; the caller tests it.
int32_t TeamPower(const PlayerData& p) {
    std::vector<int32_t> others;
    for (const auto& h : OwnedHeroes(p))
        if (h->rid != p.heroData->rid)
            others.push_back(h->fightNum);
    std::sort(others.begin(), others.end(), std::greater<>());
    int32_t sum = p.heroData->fightNum;
    for (size_t i = 0; i < others.size() && i < 5; ++i)
        sum += others[i];
    return sum;
}

} // namespace

// Two kinds of rule share the switch: some derive the count from the player's current state,
// others add to it for each report, so running those again counts again. Returning true lets Scan
// check the target even if the count did not move, and a record already at its target is then
// queued.
bool QuestControl::Advance(QuestionData& q, PlayerData& p, QuestionFinishType qft, const eng::Objs& objs, bool flush) {
    const std::optional<int32_t> rv0 = Value(objs, 0), rv1 = Value(objs, 1);
    const int32_t a0 = Arg(q, 0), a1 = Arg(q, 1);
    auto plusOnMatch = [&] {
        if (Matches(a0, rv0))
            ++q.curNum;
    };
    switch (qft) {
    case F::Pass: {
        if (!rv0 || !rv1)
            break;
        // The reported second value is one lower than the argument it is compared with. For
        // "2,0,3", an elite stage reported with 2 counts: kind 2 fits, 0 takes every stage, and 3
        // equals 2 + 1.
        const int32_t kind = InEliteChapter(p, *rv0) ? 2 : 1;
        const int32_t a2 = Arg(q, 2);
        if ((a0 == 0 || a0 == kind) && (a1 == 0 || a1 == *rv0) && (a2 == 0 || a2 == *rv1 + 1))
            ++q.curNum;
        break;
    }
    case F::StrengthNum:
    case F::EquipUp:
        if (Matches(a0, rv0) && rv1)
            q.curNum += *rv1;
        break;
    case F::StrengthLv:
        for (const auto& item : Bag(p)) {
            if (item->type != ItemType::Equip || !QualityIs(a0, item->quality))
                continue;
            // One piece at level a1 fills the count; below that the count shows the best level:
            // with a1 at 10, pieces at 4 and 7 raise it to 7. The break leaves the loop, not the
            // switch.
            if (item->strengthLv() >= a1) {
                q.curNum = q.AllNum;
                break;
            }
            q.curNum = std::max(q.curNum, item->strengthLv());
        }
        break;
    case F::EquipNum: {
        auto bag = Bag(p);
        // Set outright, so the count drops again when equipment comes off.
        q.curNum = static_cast<int32_t>(std::count_if(bag.begin(), bag.end(), [&](const auto& item) {
            return item->type == ItemType::Equip && item->heroTempID != 0 && QualityIs(a0, item->quality);
        }));
        break;
    }
    case F::HeroEquip: HeroEquip(q, p); break;
    case F::HeroNum: q.curNum = static_cast<int32_t>(OwnedHeroes(p).size()); break;
    case F::GetHero:
        if (Owned(p, Whole(q)))
            q.curNum = q.AllNum;
        break;
    case F::FightHero:
        // Compared as text: the argument must be the plain number of one hero, and "7,8" matches
        // neither 7 nor 8. Slots holding 0 are skipped.
        for (int32_t id : p.unitNormal)
            if (id != 0 && std::to_string(id) == q.finishArgs)
                q.curNum = q.AllNum;
        break;
    case F::TeamLv: q.curNum = p.level; break;
    case F::HeroQualityNumLv: {
        // Element 1 is the exact quality and element 2 the lowest level: "0,4,30" counts owned
        // heroes of quality 4 at level 30 or above. Element 0 plays no part in this rule.
        const int32_t a2 = Arg(q, 2);
        auto heroes = OwnedHeroes(p);
        q.curNum = static_cast<int32_t>(std::count_if(heroes.begin(), heroes.end(), [&](const auto& h) {
            return QualityIs(a1, h->quality) && h->level >= a2;
        }));
        break;
    }
    case F::Talk:
        if (rv0 && Whole(q) == *rv0)
            q.curNum = q.AllNum;
        break;
    case F::HeroUpNum:
        // "Any hero" counts star raises one by one: a recount has no raise to add.
        if (a0 == 0) {
            if (!flush)
                ++q.curNum;
        } else if (Owned(p, a0)) {
            // Raises are worked out from the star: star 4 gives 3, star 1 gives 0.
            q.curNum = p.GetHero(a0)->star - 1;
        }
        break;
    case F::HeroStar:
        if (a0 == 0) {
            for (const auto& h : OwnedHeroes(p))
                q.curNum = std::max<int32_t>(q.curNum, h->star);
        } else if (Owned(p, a0)) {
            q.curNum = p.GetHero(a0)->star;
        }
        break;
    case F::HeroSkillLv:
        for (const auto& h : OwnedHeroes(p)) {
            if (a0 != 0 && h->rid != a0)
                continue;
            // The best single skill counts, not the sum, and the count does not fall here.
            q.curNum = std::max(q.curNum, h->bigSkillLevel);
            for (int32_t lv : *h->skillLevel)
                q.curNum = std::max(q.curNum, lv);
        }
        break;
    case F::GetPet:
        if (a0 != 0 ? std::any_of(p.petList.begin(), p.petList.end(),
                                  [&](const auto& e) { return e.second && e.second->rid == a0; })
                    : !p.petList.empty())
            q.curNum = q.AllNum;
        break;
    case F::PetQuality: RaiseByPet(q, p, [](const PetData& pet) { return static_cast<int32_t>(pet.quality()); }); break;
    case F::PetStar: RaiseByPet(q, p, [](const PetData& pet) { return pet.star(); }); break;
    case F::PetLv: RaiseByPet(q, p, [](const PetData& pet) { return pet.level(); }); break;
    case F::PetLvNum:
        // Feeding reports one value: each feed counts one. A key and an amount count as given.
        if (rv1) {
            // {7, 3} adds 3 if a0 is 0 or 7. A lone {7} takes the other branch and adds 1 whatever
            // a0 is.
            if (Matches(a0, rv0))
                q.curNum += *rv1;
        } else {
            ++q.curNum;
        }
        break;
    case F::PetGuard:
        // Stops at 1 however many heroes have a pet, and is not cleared when none has.
        for (const auto& h : OwnedHeroes(p))
            if (h->bindPet)
                q.curNum = 1;
        break;
    case F::GetHeroMore: {
        const std::vector<int32_t> ids = ArgList(q);
        q.curNum = static_cast<int32_t>(std::count_if(ids.begin(), ids.end(), [&](int32_t id) { return Owned(p, id); }));
        break;
    }
    case F::GetItemMore: {
        const std::vector<int32_t> ids = ArgList(q);
        // A listed rid adds one if the player holds it at all; the amount held plays no part.
        q.curNum = static_cast<int32_t>(
            std::count_if(ids.begin(), ids.end(), [&](int32_t id) { return p.GetItemByRid(id) != nullptr; }));
        break;
    }
    case F::GetPetMore: {
        const std::vector<int32_t> ids = ArgList(q);
        q.curNum = static_cast<int32_t>(std::count_if(ids.begin(), ids.end(), [&](int32_t id) {
            // A star above 0 is required, unlike GetPet, where a record with the rid is enough.
            std::shared_ptr<PetData> pet = p.GetPet(id);
            return pet && pet->star() > 0;
        }));
        break;
    }
    case F::Box:
        // The one path that returns false: a report without a value neither moves the count nor
        // lets Scan check the target.
        if (!rv0)
            return false;
        plusOnMatch();
        break;
    case F::PeoplePassNum: case F::TreasureFightNum: case F::BuyMonthCard: case F::VipLevelReward: case F::PVPFight:
    case F::TreasureHelp: case F::TowerReset: case F::WorldBoss: case F::Compose: case F::ISLAND_TRANSPORT_COUNT:
    case F::GUILD_QUEST_FINISH_COUNT: case F::LAND_CITY_COUNT: case F::BOSS_KILL_COUNT: case F::SHIP_FIGHT_COUNT:
    case F::FIGHT_SACRED: case F::FAR_FIGHT_NUM: case F::MONTH_CARD_REWARD: case F::YEAR_CARD_REWARD:
        ++q.curNum;
        break;
    case F::HeroSkillUpNum: case F::BuyResource: case F::EveryDuplicate: case F::ItemEffectUse: case F::CHAT_TYPE:
    case F::RUNE_ALTAR: case F::RUNE_SALE: case F::RUNE_LEVELUP:
        plusOnMatch();
        break;
    case F::Stone:
        // A minimum, not an exact match: with a0 at 3, a reported 4 counts and a reported 2 does
        // not.
        if (a0 == 0 || (rv0 && *rv0 >= a0))
            ++q.curNum;
        break;
    case F::STONE_LEVEL:
        // The count takes the required level, not the stone's own: with a1 at 5, a level 7 stone
        // gives 5. Without a fitting stone it keeps its value.
        for (const auto& item : Bag(p))
            if (item->type == ItemType::Stone && (a0 == 0 || item->stoneType == a0) && item->stoneLv >= a1)
                q.curNum = a1;
        break;
    case F::HERO_TEAM_POWER:
        if (p.heroData)
            q.curNum = TeamPower(p);
        break;
    case F::QUALITY_HERO_STAR:
        for (const auto& h : OwnedHeroes(p)) {
            // Quality and star are both minimums, and the first fitting hero sets the count to its
            // own star: "4,3" with a hero of quality 5 and star 4 gives 4.
            if (static_cast<int32_t>(h->quality) >= a0 && h->star >= a1) {
                q.curNum = h->star;
                break;
            }
        }
        break;
    // With a1 at 3 and a count of 12, the reports {15, 2} and {10, 3} leave 12, while {15, 3}
    // gives 15.
    case F::LAND_CITY_TARGET:
        // The highest floor won with enough stars counts.
        if (rv0 && rv1 && *rv1 >= a1)
            q.curNum = std::max(q.curNum, *rv0);
        break;
    case F::FIND_BOX_KILL_COUNT:
        // The treasure-boss win reports no value: each win counts one.
        if (!rv0 || *rv0 >= a0)
            ++q.curNum;
        break;
    case F::STAR_MAX_NUM: q.curNum = GameUIChoosePass::GetAllStarNum(); break;
    case F::TOWER_LEVEL: q.curNum = p.towerCurLine; break;
    case F::FarFight_LEVEL: q.curNum = p.farFightIndex; break;
    case F::RUNE_GET: {
        auto bag = Bag(p);
        // Counts the runes in the bag at this moment, so the number can fall. It runs on a
        // SetQuest report; FlushQuest does not reach it, as the type is not in Derived.
        q.curNum = static_cast<int32_t>(std::count_if(bag.begin(), bag.end(), [&](const auto& item) {
            return item->type == ItemType::Runes && QualityIs(a0, item->quality);
        }));
        break;
    }
    case F::MEET_PET_HIT_BLOOD:
        if (const auto& guild = UserDataManager::Instance().mGuildDataManager)
            q.curNum = guild->bossHpSum;
        break;
    case F::MEET_PET_HIT_COUNT: {
        const Table* rows = XmlManager::GetTable(XmlType::guildBossTemplate);
        const int32_t level = p.meetData ? p.meetData->petId : 0;
        // Below the last row the count is one less than petId, at the last row it is petId itself:
        // with 10 rows, petId 4 gives 3 and petId 10 gives 10.
        q.curNum = rows && static_cast<size_t>(level) == rows->size() ? level : level - 1;
        break;
    }
    default:
        // No count moves; the target check runs.
        break;
    }
    return true;
}

} // namespace Devozaz
