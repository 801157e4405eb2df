/*
 * Plays one battle without a display from a JSON setup and writes its outcome and events as a JSON
 * trace. BattleRunCommand parses the arguments, then goes through StartBattleWorld, UseDraws and
 * SetUp to Play, and every run that gets past the arguments ends in EndBattleWorld. Bad input is
 * thrown as BadInput to one catch, whose text becomes the trace's "error" member. The steps share
 * static state (BattleManager::battleData, NetData::playerData, the source behind BattleRandom),
 * so the data objects must exist before SetUp fills them, and the trace must be attached before
 * Play, which finds the end of the battle in it.
 */
#include "src/devtools/BattleRunCommand.h"
#include "src/devtools/BattleTool.h"

#include "src/app/GameControl.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleRandom.h"
#include "src/battle/BattleTrace.h"
#include "src/battle/FighterData.h"
#include "src/battle_view/GameUIBattle.h"
#include "src/battle_view/GameUIPopInfo.h"
#include "src/config/XmlManager.h"
#include "src/config/XmlType.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/res/Templates.h"
#include "engine/time/Routine.h"
#include "engine/util/Json.h"
#include "engine/util/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace Devozaz {
namespace battletool {

// Read in both directions: SetUp finds the kind for the setup's text, and KindName finds the text
// for the trace. A kind that is not listed cannot be started from a setup. BattleType::None must
// stay out of the table, because SetUp uses it to mean that no name matched.
constexpr std::pair<std::string_view, BattleType> kKinds[] = {
    {"Normal", BattleType::Normal},       {"Boss", BattleType::Boss},
    {"Trial", BattleType::Trial},         {"Tower", BattleType::Tower},
    {"Treasure", BattleType::Treasure},   {"TreasureBoss", BattleType::TreasureBoss},
    {"GuildBoss", BattleType::GuildBoss}, {"FarFight", BattleType::FarFight},
    {"LandCity", BattleType::LandCity},   {"HeroTrial", BattleType::HeroTrial},
};

// Kinds outside the table go on to RecordKindName, so the trace of a replayed record is named by
// the same call.
std::string_view KindName(BattleType t) {
    for (const auto& [name, kind] : kKinds)
        if (kind == t)
            return name;
    return RecordKindName(t);
}

// A flow type without a case of its own is written as "Normal", so a new one needs a case here to
// be told apart in the trace.
std::string_view FlowName(FlowType f) {
    switch (f) {
    case FlowType::Dead: return "Dead";
    case FlowType::Counter: return "Counter";
    case FlowType::Big: return "Big";
    case FlowType::Chain: return "Chain";
    default: return "Normal";
    }
}

std::string ReadText(const fs::path& path) {
    // Binary mode hands the bytes over as stored, with no line end translation on platforms that
    // have one.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw BadInput("cannot read " + path.string());
    std::ostringstream s;
    // An empty file inserts nothing, which sets the fail bit of s, but str() still returns the
    // empty text. ReadJson then refuses it as not JSON.
    s << in.rdbuf();
    return std::move(s).str();
}

json ReadJson(const fs::path& path) {
    // The last argument turns the parser's exceptions off. A broken text comes back as a discarded
    // value, and the error can name the file.
    json j = json::parse(ReadText(path), nullptr, false);
    if (j.is_discarded())
        throw BadInput(path.string() + ": not JSON");
    return j;
}

void LoadTables(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        throw BadInput(dir.string() + " is not a folder");
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        // The comparison respects case, so NAME.XML is passed over. So is an .xml file whose stem
        // names no table, which lets the folder hold other files too.
        if (!e.is_regular_file() || e.path().extension() != ".xml")
            continue;
        std::optional<XmlType> type = XmlTypeFromName(e.path().stem().string());
        if (!type)
            continue;
        TableParseResult r = XmlManager::ParseXml(*type, ReadText(e.path()));
        // One table that fails to parse ends the whole load, since the values derived below need
        // the tables complete.
        if (!r.ok())
            throw BadInput(e.path().string() + ": " + r.error);
    }
    // What the client derives once its tables have loaded: the formulas read it.
    XmlManager::InitValue();
}

// A member of the setup read by policy, fallback when missing; a refused one is bad input
// saying what the member is not.
template <class P>
typename P::Type Read(const json& j, const char* key, const P& policy, typename P::Type fallback,
                      const std::string& where, std::string_view isNot) {
    // A missing member and a refused one take different ways: the first gives the fallback, the
    // second ends the run. A level given as text in the first hero reads: setup: heroes[0]:
    // "level" is not a whole number.
    try {
        return eng::json::Find(j, key, policy).value_or(std::move(fallback));
    } catch (const eng::json::Error&) {
        throw BadInput(where + ": \"" + key + "\" is not " + std::string(isNot));
    }
}

int32_t Int(const json& j, const char* key, int32_t fallback, const std::string& where) {
    // Any whole number, cut to 32 bits as the setup has always been read.
    constexpr eng::json::Whole kAnyWhole{std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    // The cast keeps the low 32 bits, so 4294967297 (2^32 + 1) is read as 1 and is not refused.
    return static_cast<int32_t>(Read(j, key, kAnyWhole, fallback, where, "a whole number"));
}

float Float(const json& j, const char* key, float fallback, const std::string& where) {
    return Read(j, key, eng::json::Float{}, fallback, where, "a number");
}

std::string Text(const json& j, const char* key, std::string fallback, const std::string& where) {
    return Read(j, key, eng::json::String{}, std::move(fallback), where, "a text");
}

using eng::json::Member;

// A hero of the setup, by the player-data rules: template row, level, star, wake, skill levels.
std::shared_ptr<HeroData> MakeHero(const json& h, const std::string& where) {
    // A bare whole number is short for an object with only "hero": 7 is read as {"hero": 7}, at
    // level 1, star 1 and wake 0. ReadSide refuses anything but an object for a seated hero, so
    // the short form is of use for assistants only.
    if (!h.is_object() && !h.is_number_integer())
        throw BadInput(where + " is not an object");
    const json entry = h.is_object() ? h : json{{"hero", h}};
    const int32_t rid = Int(entry, "hero", 0, where);
    // A missing "hero" is read as 0 and has to pass the same row check, so the member has no
    // default of its own.
    if (!XmlManager::GetRow(XmlType::heroBaseTemplate, rid, false))
        throw BadInput(TableRead::ContextOf(XmlType::heroBaseTemplate, rid, "id") + ": no such row (" + where + ")");
    // Star and wake are narrowed to 8 bits, so only values from 0 to 255 arrive unchanged.
    auto hd = std::make_shared<HeroData>(rid, Int(entry, "level", 1, where),
                                         static_cast<uint8_t>(Int(entry, "star", 1, where)), 0,
                                         static_cast<uint8_t>(Int(entry, "wake", 0, where)));
    hd->have = true;
    if (const json* levels = Member(entry, "skillLevels")) {
        if (!levels->is_array())
            throw BadInput(where + ": \"skillLevels\" is not a list");
        // The loop ends with the shorter of the two lists. A short list leaves the remaining
        // levels as HeroData made them, and surplus values are neither used nor checked.
        for (size_t k = 0; k < levels->size() && k < hd->skillLevel->size(); ++k) {
            if (!(*levels)[k].is_number_integer())
                throw BadInput(where + ": \"skillLevels\" holds a value that is not a whole number");
            (*hd->skillLevel)[k] = (*levels)[k].get<int32_t>();
        }
    }
    hd->hpPercent = Float(entry, "hpPercent", 1, where);
    hd->power = Float(entry, "power", 0, where);
    return hd;
}

// A side's heroes by site; ours also enter the player's hero list with their assistants.
std::vector<std::shared_ptr<HeroData>> ReadSide(const json& list, const char* key, PlayerData* player) {
    // Works in two passes. The first seats the heroes, the second resolves their assistants,
    // because an assistant may be a hero who is seated further down the list. A null player means
    // the enemy side: nothing is entered in a hero list and the second pass is left out.
    if (!list.is_array())
        throw BadInput(std::string("setup: \"") + key + "\" is not a list");
    // Index is site - 1, so site 3 is unit[2]. Sites that nobody takes stay null, and callers have
    // to expect that.
    std::vector<std::shared_ptr<HeroData>> unit(6);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = std::string("setup: ") + key + "[" + std::to_string(i) + "]";
        if (!list[i].is_object())
            throw BadInput(where + " is not an object");
        // A missing site is read as 0 and falls to the range check, which makes the member
        // mandatory.
        const int32_t site = Int(list[i], "site", 0, where);
        if (site < 1 || site > 6)
            throw BadInput(where + ": \"site\" must be 1 to 6");
        if (unit[static_cast<size_t>(site - 1)])
            throw BadInput(where + ": site " + std::to_string(site) + " is taken");
        std::shared_ptr<HeroData> hd = MakeHero(list[i], where);
        if (player) {
            // The hero list is addressed by rid, so one hero cannot stand at two of our sites.
            // Enemies have no such list and may repeat a hero.
            if (player->GetHero(hd->rid))
                throw BadInput(where + ": hero " + std::to_string(hd->rid) + " is given twice");
            player->heroList.Set(hd->rid, hd);
        }
        unit[static_cast<size_t>(site - 1)] = hd;
    }
    // For the enemy side an "assistants" member is therefore ignored, not refused.
    if (!player)
        return unit;
    for (size_t i = 0; i < list.size(); ++i) {
        const json* assistants = Member(list[i], "assistants");
        if (!assistants)
            continue;
        const std::string where = std::string("setup: ") + key + "[" + std::to_string(i) + "].assistants";
        if (!assistants->is_array() || assistants->size() > 2)
            throw BadInput(where + " is not a list of at most two heroes");
        // The first pass has checked this site and filled its slot, so the index is in range and
        // the pointer is not null.
        HeroData& owner = *unit[static_cast<size_t>(Int(list[i], "site", 0, where) - 1)];
        for (size_t k = 0; k < assistants->size(); ++k) {
            std::shared_ptr<HeroData> a = MakeHero((*assistants)[k], where + "[" + std::to_string(k) + "]");
            // The hero already in the list wins. One who is both seated and named as an assistant
            // keeps the level and star of the seat, and those of the assistant entry are dropped
            // after MakeHero has checked them.
            if (std::shared_ptr<HeroData> known = player->GetHero(a->rid))
                a = known;
            else
                player->heroList.Set(a->rid, a);
            (k == 0 ? owner.assistantHeroOne : owner.assistantHeroTwo) = a->rid;
        }
    }
    // Comes last, when every owner holds its assistants' ids and every assistant is in the hero
    // list.
    player->GetAllAssistHero();
    return unit;
}

void ReadPet(const json& pet, PlayerData& player) {
    if (!pet.is_object())
        throw BadInput("setup: \"pet\" is not an object");
    const int32_t rid = Int(pet, "pet", 0, "setup: pet");
    if (!XmlManager::GetRow(XmlType::petBaseTemplate, rid, false))
        throw BadInput(TableRead::ContextOf(XmlType::petBaseTemplate, rid, "id") + ": no such row (setup: pet)");
    // Quality comes from the template row, not from the setup, and is 1 when the row gives none.
    const auto quality = static_cast<QualityType>(
        TableRead::IntOr(XmlManager::GetRow(XmlType::petBaseTemplate, rid, false), "quality", 1));
    auto pd = std::make_shared<PetData>(rid, Int(pet, "level", 1, "setup: pet"), Int(pet, "star", 1, "setup: pet"),
                                        quality);
    pd->have = true;
    player.petList.Set(rid, pd);
    // The pet goes into this one field whatever the battle kind. Only the heroes' line-up differs
    // for FarFight.
    player.unitPetNormal = rid;
}

// The stage's pass marked cleared in its chapter, so that a Normal stage plays as a repeat.
void ClearPass(PlayerData& player, int32_t passID) {
    // The setup names only the stage, so its chapter is looked up in the stage's own row. Without
    // a row or a value the id is 0, and the test below decides whether such a chapter exists.
    const int32_t chapterID =
        TableRead::IntOr(XmlManager::GetRow(XmlType::duplicateTemplate, passID, false), "chapter", 0);
    if (!XmlManager::GetRow(XmlType::passPointTemplate, chapterID, false))
        return; // without its chapter the stage cannot have been played
    auto chapter = std::make_shared<ChapterData>(chapterID, false);
    // The predicate tests each pass for null before it reads the id.
    auto it = std::find_if(chapter->passList.begin(), chapter->passList.end(),
                           [passID](const auto& pass) { return pass && pass->id == passID; });
    // The chapter is entered in the player's list only once its pass has been found, so a stage
    // its chapter does not hold leaves the player unchanged.
    if (it == chapter->passList.end())
        return;
    (*it)->isOpen = true;
    (*it)->difficulty = 0;
    player.chapterList.push_back(chapter);
}

std::shared_ptr<RewardData> ReadDrops(const json& drops) {
    // Each drop is a list of exactly three whole numbers, handed to ItemData in the order they are
    // written. An empty list is accepted and gives reward data without items, which differs from
    // leaving "drops" out: then rewardData is not touched.
    if (!drops.is_array())
        throw BadInput("setup: \"drops\" is not a list");
    auto reward = std::make_shared<RewardData>();
    for (size_t i = 0; i < drops.size(); ++i) {
        const json& d = drops[i];
        if (!d.is_array() || d.size() != 3 || !d[0].is_number_integer() || !d[1].is_number_integer() ||
            !d[2].is_number_integer())
            throw BadInput("setup: drops[" + std::to_string(i) + "] is not [item id, template, count]");
        reward->resultItem.push_back(
            std::make_shared<ItemData>(d[0].get<int32_t>(), d[1].get<int32_t>(), d[2].get<int32_t>()));
    }
    return reward;
}

// The battle of the setup: the player's record, the battle's kind and values, then both sides
// through the kind's set-up, or with the enemies the setup names.
void SetUp(BattleManager& bm, const json& setup) {
    if (!setup.is_object())
        throw BadInput("setup: not an object");
    // The caller must have made battleData already, as it is dereferenced here without a test.
    BattleData& bd = *BattleManager::battleData;
    const std::string kind = Text(setup, "kind", "Normal", "setup");
    // None stands for "not found" until the loop meets a match. Names are compared exactly, so
    // "normal" is refused while "Normal" is accepted.
    bd.battleType = BattleType::None;
    for (const auto& [name, k] : kKinds)
        if (kind == name)
            bd.battleType = k;
    if (bd.battleType == BattleType::None)
        throw BadInput("setup: \"" + kind + "\" is not a simulated battle kind");
    const bool far = bd.battleType == BattleType::FarFight;
    bd.levelID = Int(setup, "level", 0, "setup");
    bd.difficulty = Int(setup, "difficulty", 0, "setup");

    // Replaces whatever player record was there, so only what the setup gives goes into the
    // battle. The reference below is good for as long as NetData::playerData keeps this object.
    NetData::playerData = std::make_shared<PlayerData>();
    PlayerData& player = *NetData::playerData;
    if (const json* heroes = Member(setup, "heroes")) {
        std::vector<std::shared_ptr<HeroData>> unit = ReadSide(*heroes, "heroes", &player);
        // The expedition has a line-up of its own. Entry i belongs to site i + 1 and 0 marks an
        // empty site. All six entries are written by index, so the line-up must already have that
        // length.
        std::vector<int32_t>& lineUp = far ? player.unitFar : player.unitNormal;
        for (size_t i = 0; i < unit.size(); ++i)
            lineUp[i] = unit[i] ? unit[i]->rid : 0;
    }
    if (const json* pet = Member(setup, "pet"))
        ReadPet(*pet, player);
    // Read for every kind, so that a value of the wrong type is refused even where it would have
    // no effect.
    const bool firstPlay = Read(setup, "firstPlay", eng::json::Flag{}, false, "setup", "true or false");
    if (bd.battleType == BattleType::Normal && !firstPlay)
        ClearPass(player, bd.levelID);
    // Boss and drops are stored before any side is built. PrepareKind takes no arguments and has
    // only the shared state to go by, so what it may need must be in place before the calls below.
    if (const json* boss = Member(setup, "boss")) {
        if (!boss->is_object())
            throw BadInput("setup: \"boss\" is not an object");
        bd.bossID = Int(*boss, "id", 0, "setup: boss");
        bd.bossHp = Int(*boss, "hp", 0, "setup: boss");
        bd.bossHpMax = Int(*boss, "hpMax", 0, "setup: boss");
    }
    if (const json* drops = Member(setup, "drops"))
        bd.rewardData = ReadDrops(*drops);

    const json* enemy = Member(setup, "enemy");
    const json* enemyHeroes = Member(setup, "enemyHeroes");
    // Enemies come from one source only. With neither member given, the kind's own set-up supplies
    // them.
    if (enemy && enemyHeroes)
        throw BadInput("setup: \"enemy\" and \"enemyHeroes\" both given");
    if (far) {
        // The expedition's defenders are the current stage's opponent.
        auto show = std::make_shared<ShowData>(0, 0, 1, 0, "", 1, 0, nullptr);
        // Without "enemyHeroes" the stage still gets six slots, all null, the same shape that
        // ReadSide returns.
        show->unit = enemyHeroes ? ReadSide(*enemyHeroes, "enemyHeroes", nullptr)
                                 : std::vector<std::shared_ptr<HeroData>>(6);
        auto stage = std::make_shared<FarData>();
        stage->fighterData = std::make_shared<FarFighterData>();
        stage->fighterData->playerData = show;
        player.farFightList = {stage};
        player.farFightIndex = 1;
        // Refused because the defenders of this kind are taken from the stage built above, where a
        // monster text has no place.
        if (enemy)
            throw BadInput("setup: a FarFight battle takes \"enemyHeroes\", not \"enemy\"");
        BattleManager::PrepareKind();
    } else if (enemy || enemyHeroes) {
        // With enemies from the setup, the steps of PrepareKind are replaced by these calls. Our
        // heroes enter first, then the enemies, and only when both sides stand are the drops
        // spread and the pet added.
        bm.InitHero(player.unitNormal);
        if (enemy) {
            bm.AddMonsterFighter(Text(setup, "enemy", "", "setup"));
        } else {
            std::vector<std::shared_ptr<HeroData>> unit = ReadSide(*enemyHeroes, "enemyHeroes", nullptr);
            // Slots count from 0 and sites from 1, so slot 0 is added at site 1. Empty slots are
            // skipped and the sites after them do not move up.
            for (size_t i = 0; i < unit.size(); ++i)
                if (unit[i])
                    bm.AddHeroFighter(static_cast<int32_t>(i) + 1, *unit[i], false);
            // Heroes given one by one all stand at once, so there is a single wave.
            bd.battleIndexMax = 1;
        }
        bm.SpreadDrops("setup: drops");
        bm.InitPet();
    } else {
        BattleManager::PrepareKind();
    }
    // Tested after the sides are built because each way above can leave our side empty, for
    // instance when the setup has no "heroes" member.
    if (bd.hero.empty())
        throw BadInput("setup: no heroes");
}

// Numbers in the shortest text that reads back to the same value.
using eng::FormatFloat;

const char* Bool(bool b) { return b ? "true" : "false"; }

// dump adds the quotes and escapes what JSON requires. It throws on text that is not valid UTF-8.
std::string Str(std::string_view s) { return json(std::string(s)).dump(); }

// Writes one event as one JSON object. head opens it with the name and time, the branch for the
// entry's type adds its own members, and the brace is closed after the visit. The death of fighter
// 3 at time 1.5 becomes {"e":"dead","t":1.5,"fid":3}.
std::string Event(const BattleTraceEvent& ev) {
    std::ostringstream o;
    auto head = [&](std::string_view e) { o << "{\"e\":" << Str(e) << ",\"t\":" << FormatFloat(ev.t); };
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The chain has no final else, so an entry type without a branch still compiles. A new
            // type needs a branch that calls head first, since nothing else writes the opening
            // brace.
            if constexpr (std::is_same_v<T, trace::Roll>) {
                head("roll");
                o << ",\"what\":" << Str(RollWhatName(v.what)) << ",\"fid\":" << v.fid << ",\"target\":" << v.target
                  << ",\"id\":" << v.id << ",\"u\":" << FormatFloat(v.u);
                // A roll has one of two shapes: a pick carries "n" and "i", the other carries "p"
                // and "ok". A reader of the trace can tell them apart by the members present.
                if (v.isPick)
                    o << ",\"n\":" << v.n << ",\"i\":" << v.i;
                else
                    o << ",\"p\":" << FormatFloat(v.p) << ",\"ok\":" << (v.ok ? "true" : "false");
            } else if constexpr (std::is_same_v<T, trace::Hp>) {
                head("hp");
                o << ",\"fid\":" << v.fid << ",\"value\":" << FormatFloat(v.value) << ",\"hp\":" << FormatFloat(v.hp)
                  << ",\"hit\":" << Bool(v.hit) << ",\"crit\":" << Bool(v.crit)
                  << ",\"withstand\":" << Bool(v.withstand) << ",\"ignore\":" << Bool(v.ignore);
            } else if constexpr (std::is_same_v<T, trace::Power>) {
                head("power");
                o << ",\"fid\":" << v.fid << ",\"power\":" << FormatFloat(v.power);
            } else if constexpr (std::is_same_v<T, trace::Buff>) {
                head("buff");
                o << ",\"fid\":" << v.fid << ",\"id\":" << v.id << ",\"type\":" << static_cast<int>(v.type)
                  << ",\"maker\":" << v.maker << ",\"cdNow\":" << v.cdNow << ",\"markLayer\":" << v.markLayer;
            } else if constexpr (std::is_same_v<T, trace::Unbuff>) {
                head("unbuff");
                o << ",\"fid\":" << v.fid << ",\"id\":" << v.id;
            } else if constexpr (std::is_same_v<T, trace::Dead>) {
                head("dead");
                o << ",\"fid\":" << v.fid;
            } else if constexpr (std::is_same_v<T, trace::Revive>) {
                head("revive");
                o << ",\"fid\":" << v.fid << ",\"value\":" << v.value;
            } else if constexpr (std::is_same_v<T, trace::Wave>) {
                head("wave");
                o << ",\"n\":" << v.n;
            } else if constexpr (std::is_same_v<T, trace::Turn>) {
                head("turn");
                o << ",\"n\":" << v.n;
            } else if constexpr (std::is_same_v<T, trace::Act>) {
                head("act");
                o << ",\"flow\":" << Str(FlowName(v.flow)) << ",\"fid\":" << v.fid << ",\"skill\":" << v.skill
                  << ",\"targets\":[";
                for (size_t i = 0; i < v.targets.size(); ++i)
                    o << (i ? "," : "") << v.targets[i];
                o << "]";
            } else if constexpr (std::is_same_v<T, trace::TaskTalk>) {
                head("tasktalk");
                o << ",\"id\":" << v.id;
            } else if constexpr (std::is_same_v<T, trace::Check>) {
                head("check");
                o << ",\"type\":" << v.type << ",\"body\":\"";
                constexpr char kHex[] = "0123456789abcdef";
                // Two digits for each byte, high half first: 47 is 0x2f and is written 2f.
                for (uint8_t b : v.body)
                    o << kHex[b >> 4] << kHex[b & 15];
                o << "\"";
            } else if constexpr (std::is_same_v<T, trace::End>) {
                head("end");
                o << ",\"win\":" << (v.win ? "true" : "false");
            }
        },
        ev.entry);
    o << "}";
    return o.str();
}

std::string TraceText(const BattleTrace& trace, const std::string& error) {
    std::ostringstream o;
    // May be null when the start failed before battleData was made. Each use below tests for it,
    // so even then the text is complete JSON, with kind "None", no win and empty lists.
    const std::shared_ptr<BattleData>& bd = BattleManager::battleData;
    o << "{\"kind\":" << Str(bd ? KindName(bd->battleType) : "None");
    o << ",\"win\":" << (bd && bd->win ? "true" : "false");
    o << ",\"waves\":" << (bd ? bd->battleIndex : 0);
    o << ",\"draws\":" << BattleRandom::Count();
    o << ",\"totalHurt\":" << (bd ? bd->totalHurt : 0);
    o << ",\"hurtRecord\":[";
    if (bd)
        for (size_t i = 0; i < bd->hurtRecord.size(); ++i) {
            const BattleData::recordData& r = bd->hurtRecord[i];
            o << (i ? "," : "") << "{\"mid\":" << r.mid << ",\"sid\":" << r.sid << ",\"tid\":" << json(r.tid).dump()
              << ",\"hurt\":" << json(r.hurt).dump() << "}";
        }
    o << "],\"fighters\":[";
    if (bd) {
        bool first = true;
        for (const auto& [fid, f] : bd->allFighters) {
            // The fighter's turn field appears in the trace under the name "wave".
            o << (first ? "" : ",") << "{\"fid\":" << f->fid << ",\"rid\":" << f->rid
              << ",\"we\":" << (f->we ? "true" : "false") << ",\"site\":" << f->site << ",\"wave\":" << f->turn
              << ",\"hp\":" << FormatFloat(f->hp) << ",\"hpMax\":" << FormatFloat(f->hpMax)
              << ",\"power\":" << FormatFloat(f->power) << "}";
            first = false;
        }
    }
    o << "],\"events\":[";
    // Each event starts on a line of its own, so two traces can be compared line by line.
    for (size_t i = 0; i < trace.events.size(); ++i)
        o << (i ? ",\n" : "\n") << Event(trace.events[i]);
    o << "]";
    // The member is present only after a failure. A reader can test for it without looking at its
    // text.
    if (!error.empty())
        o << ",\"error\":" << Str(error);
    o << "}\n";
    return o.str();
}

// Whole numbers are accepted as draws as well, and all values are stored as float. Messages count
// from 1, as Play does when it reports the last draw of the file.
std::vector<float> ReadDraws(const fs::path& path) {
    json j = ReadJson(path);
    if (!j.is_array())
        throw BadInput(path.string() + ": not a list of numbers");
    std::vector<float> draws;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number())
            throw BadInput(path.string() + ": draw " + std::to_string(i + 1) + " is not a number");
        draws.push_back(j[i].get<float>());
    }
    return draws;
}

BattleManager& StartBattleWorld(const fs::path& tables, eng::Ref<eng::GameObject>& root) {
    // Comes before root is made, so that root belongs to the new world and not to the one being
    // dropped.
    eng::World::Reset();
    root = eng::Ref<eng::GameObject>(eng::GameObject::Create("GameControl"));
    root->AddComponent<GameControl>()->StopRoutine("StartUp");
    // The overlay answers the battle's events as in the client; its chain cut-in calls the battle on.
    GameUIPopInfo::RegisterTemplates();
    // The overlay is optional here: when the template cannot be instantiated, the start goes on
    // without it.
    if (eng::Ref<eng::GameObject> overlay = eng::Templates::Instantiate(GameUIPopInfo::TemplateName, root))
        overlay->GetComponent<GameUIPopInfo>()->ButtonOpen();
    // The tables come before Init and ReadTuning, so both run with them loaded.
    LoadTables(tables);
    BattleManager* bm = BattleManager::instance();
    if (!bm)
        throw BadInput("no battle manager");
    bm->Init();
    BattleManager::ReadTuning();
    return *bm;
}

// The 0 returned for the engine's generator is not a limit. Play looks at the count only while
// BattleRandom uses a list of draws.
size_t UseDraws(const std::string& drawsFile) {
    if (drawsFile.empty()) {
        BattleRandom::UseEngine();
        return 0;
    }
    std::vector<float> draws = ReadDraws(drawsFile);
    // Taken before the move, after which the vector's size is no longer specified.
    const size_t count = draws.size();
    BattleRandom::UseDraws(std::move(draws));
    return count;
}

int EndBattleWorld(std::string_view program, const std::string& traceFile, const BattleTrace& trace,
                   const std::string& error, const eng::Ref<eng::GameObject>& root, std::ostream& err) {
    // The trace belongs to the caller, so it is detached first and nothing that runs during the
    // teardown is recorded into it.
    BattleTrace::Attach(nullptr);
    std::ofstream o(traceFile, std::ios::binary | std::ios::trunc);
    o << TraceText(trace, error);
    // Tested after the insertion, so one check covers a file that did not open and a write that
    // failed. This message takes precedence over the battle's own error.
    if (!o) {
        err << program << ": cannot write " << traceFile << "\n";
        return 1;
    }
    o.close();
    eng::Object::DestroyImmediate(root.Get());
    // By now the trace is on disk with the same text as its "error" member, so a failed battle
    // leaves a record of how far it came.
    if (!error.empty()) {
        err << program << ": " << error << "\n";
        return 1;
    }
    return 0;
}

// The talk is shown once the event has been raised; it closes a frame later, and one more frame
// lets the battle, which waits on it, see that.
eng::Routine CloseTalk(BattleManager* bm) {
    co_await eng::NextFrame();
    bm->isTaskTalk = false;
    co_await eng::NextFrame();
}

// The player's side of a headless battle: big skills pressed as soon as they may be cast (or
// never), story talks closed at once.
class BattleRunPlayer : public eng::Component {
public:
    // True for the setup's "full" only. With "none" nobody presses, and with "hud" the battle
    // screen does it.
    bool presses = true;

    void Listen(BattleManager& bm) {
        // Stored before the handlers are added, since they use it without testing for null.
        manager = &bm;
        bm.AddEvent(BattleManager::EVENT_POWERCHANGE, eng::Handler(this, &BattleRunPlayer::OnPower));
        bm.AddEvent(BattleManager::EVENT_FLOWEND, eng::Handler(this, &BattleRunPlayer::OnFlowEnd));
        bm.AddEvent(BattleManager::EVENT_TASKTALK, eng::Handler(this, &BattleRunPlayer::OnTaskTalk));
    }
    void OnPower(const eng::Objs& args) {
        // The pointer form of any_cast gives null, not an exception, when the argument has another
        // type. The result points to a pointer, hence the two tests before the fighter is read.
        const auto* fd = args.empty() ? nullptr : std::any_cast<FighterData*>(&args[0]);
        if (fd && *fd && (*fd)->we)
            Press();
    }
    // Another try after each flow, for a hero whom CanBig refused when the power changed.
    void OnFlowEnd(const eng::Objs&) { Press(); }
    void OnTaskTalk(const eng::Objs& args) {
        const auto* id = args.empty() ? nullptr : std::any_cast<int32_t>(&args[0]);
        // An event without an id of the expected type is still recorded, with id 0.
        BattleTrace::Record(trace::TaskTalk{id ? *id : 0});
        StartRoutine(CloseTalk(manager), "CloseTalk");
    }

private:
    // Our heroes in line-up order; queuing one raises a power event of its own, which waits.
    void Press() {
        // AddBig raises a power event, which leads through OnPower back to this method. The flag
        // makes that inner call return at once, so the outer loop keeps the line-up order and does
        // not recurse.
        if (!presses || pressing || !BattleManager::battleData)
            return;
        pressing = true;
        // A copy, so the loop stays valid if the battle's own list changes while AddBig raises its
        // events.
        const BattleManager::Fighters heroes = BattleManager::battleData->hero;
        for (const BattleManager::Fighter& fd : heroes)
            if (manager->CanBig(fd.get()))
                manager->AddBig(fd);
        pressing = false;
    }

    // Null until Listen has run, which must therefore come before any event.
    BattleManager* manager = nullptr;
    bool pressing = false;
};

// The battle screen, made headless and opened as the battle state opens it.
GameUIBattle* OpenHud(eng::GameObject& root) {
    // The result may be null when no instance is registered after Build, and the caller tests for
    // it.
    eng::Ref<eng::GameObject> panel = eng::GameObject::Create(GameUIBattle::TemplateName, root.Self());
    GameUIBattle::Build(*panel);
    GameUIBattle* hud = GameUIBattle::instance();
    if (hud)
        hud->ButtonOpen();
    return hud;
}

// Plays the battle on the virtual clock until its end; the error when it stopped before.
std::string Play(BattleManager& bm, const BattleTrace& trace, size_t drawCount) {
    bm.StartRoutine(bm.PrepareBattleWait(), "PrepareBattleWait");
    // Only the last event is looked at, so End must still be last when a tick returns. The trace
    // passed in must be the attached one, or the loop would not see the end.
    auto ended = [&] { return !trace.events.empty() && std::holds_alternative<trace::End>(trace.events.back().entry); };
    for (int64_t frames = 0; !ended(); ++frames) {
        // Two ways out for a battle that does not finish: nothing more is due on the clock, or
        // more than ten million ticks have passed.
        if (frames > 10'000'000 || !eng::World::Current().TickToNextDue()) {
            // Separates a list of draws that was too short from any other stop. With 40 draws in
            // the file and a count of 40, the message is "draws: ran out after draw 40"; with a
            // count of 39 it is the general one.
            if (BattleRandom::UsesDraws() && BattleRandom::Count() >= drawCount)
                return "draws: ran out after draw " + std::to_string(drawCount);
            return "the battle stopped before its end (see the log)";
        }
    }
    return {};
}

} // namespace battletool

using namespace battletool;

int BattleRunCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    std::string tables, setupFile, drawsFile, traceFile;
    // Comes before the test for "run", and the argument list is passed on whole, with "replay"
    // still in front.
    if (!args.empty() && args[0] == "replay")
        return BattleReplayCommand(args, out, err);
    if (args.empty() || args[0] != "run") {
        err << "battle: expected \"run --tables DIR --setup FILE.json [--draws FILE.json] --trace OUT.json\"\n";
        return 2;
    }
    for (size_t i = 1; i < args.size(); ++i) {
        std::string* to = args[i] == "--tables" ? &tables
                          : args[i] == "--setup" ? &setupFile
                          : args[i] == "--draws" ? &drawsFile
                          : args[i] == "--trace" ? &traceFile
                                                 : nullptr;
        // Every option takes the next argument as its value, so an option that stands last is
        // reported like an unknown one. When an option is repeated, the later value stands.
        if (!to || i + 1 >= args.size()) {
            err << "battle run: unexpected " << args[i] << "\n";
            return 2;
        }
        *to = args[++i];
    }
    // An empty value counts as not given. Only --draws may be left out.
    if (tables.empty() || setupFile.empty() || traceFile.empty()) {
        err << "battle run: --tables, --setup and --trace are needed\n";
        return 2;
    }

    // These live outside the try block because EndBattleWorld needs them after a failure too.
    eng::Ref<eng::GameObject> root;
    BattleTrace trace;
    std::string error;
    size_t drawCount = 0;
    try {
        BattleManager* bm = &StartBattleWorld(tables, root);
        bm->InitHelpHeros();
        const json setup = ReadJson(setupFile);
        BattleManager::battleData = std::make_shared<BattleData>();
        NetData::playerData = std::make_shared<PlayerData>();
        BattleTrace::Attach(&trace);
        // Seeded only when the engine's generator supplies the draws. The default of 1 means that
        // a setup without "seed" starts from the same generator state on every run.
        if (drawsFile.empty())
            eng::Random::Seed(static_cast<uint32_t>(setup.is_object() ? Int(setup, "seed", 1, "setup") : 1));
        drawCount = UseDraws(drawsFile);
        auto* player = root->AddComponent<BattleRunPlayer>();
        const std::string presses = Text(setup, "presses", "full", "setup");
        if (presses != "full" && presses != "none" && presses != "hud")
            throw BadInput("setup: \"presses\" is neither \"full\", \"none\" nor \"hud\"");
        player->presses = presses == "full";
        // Listening starts before SetUp, so events raised while the sides are built are heard too.
        player->Listen(*bm);
        BattleManager::battleAuto = true; // our fighters pick their big skills' targets themselves
        // "hud": the battle screen presses the big skills as its auto battle does.
        GameUIBattle* hud = presses == "hud" ? OpenHud(*root) : nullptr;
        SetUp(*bm, setup);
        if (hud) {
            hud->InitHud();
            // Set once more so that SetAuto finds the flag true, whatever InitHud has done with
            // it.
            BattleManager::battleAuto = true;
            hud->SetAuto();
        }
        // Play returns its failure as text while the other steps throw. Both end up in error and
        // are handled alike from there on.
        error = Play(*bm, trace, drawCount);
    } catch (const std::exception& e) {
        error = e.what();
    }
    // The flag is static and would otherwise stay set for a later battle in the same process.
    BattleManager::battleAuto = false;
    if (EndBattleWorld("battle run", traceFile, trace, error, root, err) != 0)
        return 1;
    // Reached only when error is empty, which means the try block ran through and battleData
    // exists.
    out << "battle run: " << (BattleManager::battleData->win ? "won" : "lost") << " after "
        << BattleManager::battleData->battleIndex << " wave(s), " << BattleRandom::Count() << " draws\n";
    return 0;
}

} // namespace Devozaz
