// Recomputing every hero of a 200-hero roster, each with six strengthened, starred, washed and
// runed pieces of equipment, gems, an assistant, a bond and a pet: heroes per second.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/UserDataManager.h"
#include "src/net/NetData.h"

namespace {

using namespace Devozaz;

// Generates configuration tables as XML text, fills a roster that refers to their rows, and times
// ValueToolAttr::GetHeroAttribute over it. BuildWorld must run before BuildRoster, because heroes,
// items and the pet are made from ids defined in the tables. The two are tied only by literal
// numbers, so an id, level or star changed in one has to be changed in the other. The roster is
// shared through NetData::playerData, which the benchmark releases at the end.
constexpr int kHeroes = 200;
constexpr int kFirstHero = 10001;

// The loops in BuildWorld index this with a literal 23 and kGrowth with a literal 14, so a name
// added or removed here needs its bound changed too.
const char* kColumns[] = {"hp", "attack", "phyDefense", "magicDefense", "hit", "dodge", "crit", "critHurt",
                          "offsetCrit", "offsetCritHurt", "withstand", "ignoreDefense", "luck", "power", "speed",
                          "damageup", "damagedown", "phyresist", "magicresist", "hpPercent", "attackPercent",
                          "phyDefensePercent", "magicDefensePercent"};
const char* kGrowth[] = {"hpGrow", "attackGrow", "phyDefenseGrow", "magicDefenseGrow", "hitGrow", "dodgeGrow",
                         "critGrow", "critHurtGrow", "offsetCritGrow", "offsetCritHurtGrow", "withstandGrow",
                         "ignoreDefenseGrow", "luckGrow", "powerGrow"};

std::string List(int seed, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += (i ? "@" : "") + std::to_string(seed * 7 + i * 13) + "." + std::to_string((seed + i) % 100);
    return s;
}

// Collects rows as text per table, so that each table is parsed once, as a single document,
// however its rows were interleaved.
class Tables {
public:
    // Values are written without escaping, so they must not contain quotes, ampersands or angle
    // brackets.
    void Row(const std::string& table, int id, const std::vector<std::pair<std::string, std::string>>& cols) {
        std::string& x = xml[table];
        x += "<" + table + " id=\"" + std::to_string(id) + "\"";
        for (const auto& [k, v] : cols)
            x += " " + k + "=\"" + v + "\"";
        x += "/>";
    }
    void Load() {
        // The table name serves as both element name and lookup key; the result is dereferenced,
        // so each name has to be one that XmlTypeFromName knows.
        for (const auto& [name, rows] : xml)
            XmlManager::ParseXml(*XmlTypeFromName(name), "<root>" + rows + "</root>");
    }

private:
    std::map<std::string, std::string> xml;
};

void BuildWorld() {
    Tables t;
    t.Row("constantTemplate", 49, {{"value", "10500,0,25000,0,18250,0,18250,0,5000,5000,3000,3000,2500,2000,4000,4000,"
                                             "1000,7000,0,6000,6000,0,0,0,0,1500,2500,2500"}});
    t.Row("constantTemplate", 14, {{"value", "2,3,4"}});
    t.Row("constantTemplate", 224, {{"value", "1000,500"}});
    for (int h = 0; h < kHeroes; ++h) {
        int id = kFirstHero + h;
        std::vector<std::pair<std::string, std::string>> a, g;
        // The seed shifts with hero and column, so the heroes get different numbers while every
        // run gets the same ones.
        for (int i = 0; i < 23; ++i)
            a.emplace_back(kColumns[i], List(h + i, 10));
        for (int i = 0; i < 14; ++i)
            g.emplace_back(kGrowth[i], List(h * 3 + i, 10));
        t.Row("heroAttributeTemplate", id, a);
        t.Row("heroAttributeGrowTemplate", id, g);
        t.Row("heroWakeGrowTemplate", id, {{"attribute", "1|50.5|3|10.1"}, {"hpGrow", List(h, 10)}, {"attackGrow", List(h + 1, 10)},
                                           {"phyDefenseGrow", List(h + 2, 10)}, {"magicDefenseGrow", List(h + 3, 10)},
                                           {"starLV", "1@2@3@4@5"}});
        t.Row("heroBaseTemplate", id, {{"quality", "5"}, {"generalSkill", "20011,30011,20012,30012"}, {"attackSkill", "20010"},
                                       {"slaySkill", "20013"}, {"awakeSkill", "30013"}, {"build", "7001"}, {"name_i18n", "-1"}});
    }
    t.Row("heroBuildTemplate", 7001, {{"type", "1"}, {"arg", std::to_string(kFirstHero) + "|" + std::to_string(kFirstHero + 1)},
                                      {"combinatStarId", "71"}});
    // Three star steps and three attribute groups, paired by position between the "@" signs: step
    // 2 goes with "1|222.2|7|33.3".
    t.Row("heroCombinatStar", 71, {{"star", "0@2@4"}, {"attribute", "1|111.1@1|222.2|7|33.3@1|333.3"}});
    // The four ids are those named in each hero's base row. 20010 % 97 is 28, so its power is
    // "28.25".
    for (int s : {20010, 20011, 20012, 20013})
        t.Row("skillTemplate", s, {{"fightPower", std::to_string(s % 97) + ".25"}});
    for (int s : {30011, 30012, 30013, 30021, 30022})
        t.Row("skillTriggerTemplate", s, {{"trigger_condition", "1"}, {"skill_target", "1"}, {"fightPower", "40.5"},
                                          {"attribute", "3|50,5|9|100"}});
    for (int part = 1; part <= 6; ++part) {
        int rid = 1100 + part;
        t.Row("equipmentBaseTemplate", rid, {{"equip_eType", std::to_string(part)}, {"starId", "900" + std::to_string(part)},
                                             {"quality", "5"}, {"icon", "e"}});
        std::string levels, attrs;
        // Covers levels 0 to 40, the whole range BuildRoster assigns. For part 1, level 2 adds
        // "1|574.5|3|122.25|9|6".
        for (int lv = 0; lv <= 40; ++lv) {
            levels += (lv ? "@" : "") + std::to_string(lv);
            attrs += (lv ? "@" : "") + std::string("1|") + std::to_string(500 + lv * 37) + ".5|3|" +
                     std::to_string(100 + lv * 11) + ".25|" + std::to_string(8 + part) + "|" + std::to_string(lv * 3);
        }
        // The level list doubles as the price lists, so the cost at level 7 is simply 7.
        t.Row("equipmentStrengTemplate", rid, {{"level", levels}, {"attribute", attrs}, {"sellGold", levels},
                                               {"strengGold", levels}, {"strengStone", levels}});
        std::vector<std::pair<std::string, std::string>> star{{"starLv", "0@1@2@3@4@5"}};
        for (int i = 0; i < 23; ++i)
            star.emplace_back(kColumns[i], List(part + i, 6));
        // Has to equal the starId text built above from "900" and the part, which holds while
        // parts are single digits. The six entries serve stars 0 to 5.
        t.Row("equipstarBaseTemplate", 9000 + part, star);
    }
    t.Row("gemTemplate", 3101, {{"attribute", "3|55.5|9|120"}, {"icon", "g"}});
    t.Row("gemTemplate", 3201, {{"attribute", "1|333.3"}, {"icon", "g"}});
    t.Row("runeTemplate", 6101, {{"attribute", "1|77.7|4|150"}, {"icon", "r"}});
    t.Row("petBaseTemplate", 501, {{"position", "1,2,3"}});
    t.Row("petAttributeTemplate", 501, {{"quality", "1"}, {"attribute", "1|400.5|2.5|3|50.1|0.25"}});
    t.Row("petStarTemplate", 501, {{"star", "1@2@3"}, {"skill", "30021@30022@30021"}});
    t.Row("petLevelTemplate", 40, {{"levelupExp", "500"}});
    t.Row("BuildingExpTemplate", 801, {{"effectType", "11"}, {"hp", "10.5@20.5@30.5"}, {"attackPercent", "50@60@70"}});
    t.Load();
    // Comes after Load so that it runs with the constant rows already parsed.
    ValueToolAttr::InitValue();
}

std::shared_ptr<PlayerData> BuildRoster() {
    auto p = std::make_shared<PlayerData>();
    NetData::playerData = p;
    p->name = "Bench";
    p->level = 100;
    p->initRid = kFirstHero;
    p->country = CountryType::Shu;
    p->oc = OCType::QiShi;
    ValueToolAttr::AddAttr(&p->trialAttr, AttributeType::hp, 300.5f);
    ValueToolAttr::AddAttr(&p->homeAttr, AttributeType::speed, 3.0f);
    ValueToolAttr::AddAttr(&p->shuCountryAttr, AttributeType::hp, 40.0f);
    // The first number, 11, is what each hero's build1 refers to, and 801 is the
    // BuildingExpTemplate row.
    UserDataManager::Instance().mBuildDataManager->mBuildPointList = {{11, 801, 2, BuildPointEnum::statusFinish}};
    // One pet object shared by every tenth hero, 20 in all, so a change to it would show in each
    // of them.
    auto pet = std::make_shared<PetData>(501, 40, 2, QualityType::White);
    // Runes and equipment draw from one counter, which keeps ids unique in the bag. Each hero uses
    // seven: hero 0 has rune 1 and pieces 2 to 7, hero 1 starts at 8.
    int32_t nextItem = 1;
    for (int h = 0; h < kHeroes; ++h) {
        int id = kFirstHero + h;
        auto hero = std::make_shared<HeroData>(id, 60 + h % 40, static_cast<uint8_t>(3 + h % 3), 0,
                                               static_cast<uint8_t>(h % 4));
        hero->have = true;
        *hero->skillLevel = {5, 4, 3, 2};
        hero->bigSkillLevel = 3;
        hero->awakeSkillLevel = 2;
        p->heroList.Set(id, hero);
        // The next hero helps this one, and the last wraps round: h = 199 gives 10001. Hero 0 has
        // no assistant, so no hero is given out twice.
        if (h > 0)
            hero->assistantHeroOne = kFirstHero + (h + 1) % kHeroes;
        auto rune = std::make_shared<ItemData>(nextItem++, 6101, 1);
        p->AddBackItem(rune);
        for (int part = 1; part <= 6; ++part) {
            auto item = std::make_shared<ItemData>(nextItem++, 1100 + part, 1);
            // Wraps at 41 to stay within the strengthening table's levels 0 to 40.
            item->SetStrengthLv(h % 41);
            item->star = h % 6;
            item->attributeAddList = {AttributeType::hit, AttributeType::attack};
            // Paired by index with the types above: 35.5 for hit and 12.25 for attack.
            item->attributeAddValueList = {35.5f, 12.25f};
            item->attributeRuneList = {rune->id, 0};
            // The piece goes into the bag before it is equipped, since Equip receives only its id.
            p->AddBackItem(item);
            hero->Equip(static_cast<EquipPart>(part), item->id);
        }
        hero->stoneList.Set(0, 3101);
        hero->stoneList.Set(1, 3201);
        hero->build1 = 11;
        if (h % 10 == 0)
            hero->bindPet = pet;
    }
    p->heroData = p->GetHero(kFirstHero);
    // These wait for the full roster: while hero h is being filled, the assistant it names, h + 1,
    // has usually not been added yet.
    p->GetAllAssistHero();
    p->RefreshCombination();
    return p;
}

void BM_RecomputeRoster(benchmark::State& state) {
    eng::Log::SetConsole(false);
    BuildWorld();
    std::shared_ptr<PlayerData> p = BuildRoster();
    // An untimed first pass that also proves the set-up. A hero without fighting power or with
    // fewer than six pieces would make the recomputation cheaper than intended, so the run stops
    // there.
    for (auto& [id, hero] : p->heroList) {
        ValueToolAttr::GetHeroAttribute(*hero);
        if (hero->fightNum <= 0 || hero->equipList.size() != 6) {
            state.SkipWithError("the roster is not fully built");
            return;
        }
    }
    int64_t power = 0;
    for (auto _ : state) {
        for (auto& [id, hero] : p->heroList) {
            ValueToolAttr::GetHeroAttribute(*hero);
            // Adding up the results and passing the total to DoNotOptimize keeps the compiler from
            // dropping the work. The total grows over all iterations, hence 64 bits.
            power += hero->fightNum;
        }
        benchmark::DoNotOptimize(power);
    }
    state.SetItemsProcessed(state.iterations() * kHeroes);
    // kIsRate divides by the measured time: 50 iterations in one second are 50 * 200 = 10,000
    // heroes per second.
    state.counters["heroes/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kHeroes),
                                                    benchmark::Counter::kIsRate);
    NetData::playerData.reset();
}
BENCHMARK(BM_RecomputeRoster)->Unit(benchmark::kMillisecond);

} // namespace
