#include "src/devtools/BattleRunCommand.h"
#include "src/devtools/BattleTool.h"

#include "src/app/GameControl.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleRandom.h"
#include "src/battle/BattleTrace.h"
#include "src/battle/FighterData.h"
#include "src/battle_view/GameUIPopInfo.h"
#include "src/config/XmlManager.h"
#include "src/config/XmlType.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/data/TableRead.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Devozaz {
namespace battletool {

constexpr std::pair<std::string_view, BattleType> kKinds[] = {
    {"Normal", BattleType::Normal},       {"Boss", BattleType::Boss},
    {"Trial", BattleType::Trial},         {"Tower", BattleType::Tower},
    {"Treasure", BattleType::Treasure},   {"TreasureBoss", BattleType::TreasureBoss},
    {"GuildBoss", BattleType::GuildBoss}, {"FarFight", BattleType::FarFight},
    {"LandCity", BattleType::LandCity},   {"HeroTrial", BattleType::HeroTrial},
};

std::string_view KindName(BattleType t) {
    for (const auto& [name, kind] : kKinds)
        if (kind == t)
            return name;
    return RecordKindName(t);
}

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
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw BadInput("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return std::move(s).str();
}

json ReadJson(const fs::path& path) {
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
        if (!e.is_regular_file() || e.path().extension() != ".xml")
            continue;
        std::optional<XmlType> type = XmlTypeFromName(e.path().stem().string());
        if (!type)
            continue;
        TableParseResult r = XmlManager::ParseXml(*type, ReadText(e.path()));
        if (!r.ok())
            throw BadInput(e.path().string() + ": " + r.error);
    }
}

int32_t Int(const json& j, const char* key, int32_t fallback, const std::string& where) {
    if (!j.contains(key))
        return fallback;
    if (!j[key].is_number_integer())
        throw BadInput(where + ": \"" + key + "\" is not a whole number");
    return j[key].get<int32_t>();
}

float Float(const json& j, const char* key, float fallback, const std::string& where) {
    if (!j.contains(key))
        return fallback;
    if (!j[key].is_number())
        throw BadInput(where + ": \"" + key + "\" is not a number");
    return j[key].get<float>();
}

// Heroes of one side: fids 1-6 on ours, 101-106 on theirs.
void AddHeroes(BattleManager& bm, const json& list, bool we, const char* key) {
    if (!list.is_array())
        throw BadInput(std::string("setup: \"") + key + "\" is not a list");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& h = list[i];
        const std::string where = std::string("setup: ") + key + "[" + std::to_string(i) + "]";
        if (!h.is_object())
            throw BadInput(where + " is not an object");
        const int32_t site = Int(h, "site", 0, where);
        const int32_t rid = Int(h, "hero", 0, where);
        if (site < 1 || site > 6)
            throw BadInput(where + ": \"site\" must be 1 to 6");
        if (!XmlManager::GetRow(XmlType::heroBaseTemplate, rid, false))
            throw BadInput(TableRead::ContextOf(XmlType::heroBaseTemplate, rid, "id") + ": no such row (" + where +
                           ")");
        HeroData hd(rid, Int(h, "level", 1, where), static_cast<uint8_t>(Int(h, "star", 1, where)), 0,
                    static_cast<uint8_t>(Int(h, "wake", 0, where)));
        if (h.contains("skillLevels") && h["skillLevels"].is_array())
            for (size_t k = 0; k < h["skillLevels"].size() && k < hd.skillLevel->size(); ++k)
                (*hd.skillLevel)[k] = h["skillLevels"][k].get<int32_t>();
        hd.hpPercent = Float(h, "hpPercent", 1, where);
        hd.power = Float(h, "power", 0, where);
        // The player's own records of the heroes: a chain combo looks its assistants up there.
        if (PlayerData* player = NetData::playerData.get())
            player->heroList.Set(rid, std::make_shared<HeroData>(hd));
        bm.AddHeroFighter(site, hd, we);
    }
}

void SetUp(BattleManager& bm, const json& setup) {
    if (!setup.is_object())
        throw BadInput("setup: not an object");
    BattleData& bd = *BattleManager::battleData;
    const std::string kind = setup.value("kind", std::string("Normal"));
    bd.battleType = BattleType::None;
    for (const auto& [name, k] : kKinds)
        if (kind == name)
            bd.battleType = k;
    if (bd.battleType == BattleType::None)
        throw BadInput("setup: \"" + kind + "\" is not a simulated battle kind");
    bd.levelID = Int(setup, "level", 0, "setup");
    bd.difficulty = Int(setup, "difficulty", 0, "setup");
    if (setup.contains("heroes"))
        AddHeroes(bm, setup["heroes"], true, "heroes");
    if (setup.contains("enemy")) {
        if (!setup["enemy"].is_string())
            throw BadInput("setup: \"enemy\" is not a text");
        bm.AddMonsterFighter(setup["enemy"].get<std::string>());
    } else if (setup.contains("enemyHeroes")) {
        AddHeroes(bm, setup["enemyHeroes"], false, "enemyHeroes");
        bd.battleIndexMax = 1;
    } else {
        throw BadInput("setup: no \"enemy\" or \"enemyHeroes\" (enemies by level are not read yet)");
    }
    if (setup.contains("boss") && setup["boss"].is_object()) {
        bd.bossID = Int(setup["boss"], "id", 0, "setup: boss");
        bd.bossHp = Int(setup["boss"], "hp", 0, "setup: boss");
        bd.bossHpMax = Int(setup["boss"], "hpMax", 0, "setup: boss");
    }
    if (bd.enemyAll.empty() && setup.contains("drops") && !setup["drops"].empty())
        throw BadInput("setup: drops without enemies");
    if (bd.hero.empty())
        throw BadInput("setup: no heroes");
}

// The shortest text that reads back to the same float.
std::string Num(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string Num(double v) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

const char* Bool(bool b) { return b ? "true" : "false"; }

std::string Str(std::string_view s) { return json(std::string(s)).dump(); }

std::string Event(const BattleTraceEvent& ev) {
    std::ostringstream o;
    auto head = [&](std::string_view e) { o << "{\"e\":" << Str(e) << ",\"t\":" << Num(ev.t); };
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, trace::Roll>) {
                head("roll");
                o << ",\"what\":" << Str(RollWhatName(v.what)) << ",\"fid\":" << v.fid << ",\"target\":" << v.target
                  << ",\"id\":" << v.id << ",\"u\":" << Num(v.u);
                if (v.isPick)
                    o << ",\"n\":" << v.n << ",\"i\":" << v.i;
                else
                    o << ",\"p\":" << Num(v.p) << ",\"ok\":" << (v.ok ? "true" : "false");
            } else if constexpr (std::is_same_v<T, trace::Hp>) {
                head("hp");
                o << ",\"fid\":" << v.fid << ",\"value\":" << Num(v.value) << ",\"hp\":" << Num(v.hp)
                  << ",\"hit\":" << Bool(v.hit) << ",\"crit\":" << Bool(v.crit)
                  << ",\"withstand\":" << Bool(v.withstand) << ",\"ignore\":" << Bool(v.ignore);
            } else if constexpr (std::is_same_v<T, trace::Power>) {
                head("power");
                o << ",\"fid\":" << v.fid << ",\"power\":" << Num(v.power);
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
            } else if constexpr (std::is_same_v<T, trace::Check>) {
                head("check");
                o << ",\"type\":" << v.type << ",\"body\":\"";
                constexpr char kHex[] = "0123456789abcdef";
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
            o << (first ? "" : ",") << "{\"fid\":" << f->fid << ",\"rid\":" << f->rid
              << ",\"we\":" << (f->we ? "true" : "false") << ",\"site\":" << f->site << ",\"wave\":" << f->turn
              << ",\"hp\":" << Num(f->hp) << ",\"hpMax\":" << Num(f->hpMax) << ",\"power\":" << Num(f->power) << "}";
            first = false;
        }
    }
    o << "],\"events\":[";
    for (size_t i = 0; i < trace.events.size(); ++i)
        o << (i ? ",\n" : "\n") << Event(trace.events[i]);
    o << "]";
    if (!error.empty())
        o << ",\"error\":" << Str(error);
    o << "}\n";
    return o.str();
}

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

// Plays the battle on the virtual clock until its end; the error when it stopped before.
std::string Play(BattleManager& bm, const BattleTrace& trace, size_t drawCount) {
    bm.StartRoutine(bm.PrepareBattleWait(), "PrepareBattleWait");
    auto ended = [&] { return !trace.events.empty() && std::holds_alternative<trace::End>(trace.events.back().entry); };
    for (int64_t frames = 0; !ended(); ++frames) {
        if (frames > 10'000'000 || !eng::World::Current().TickToNextDue()) {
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
        if (!to || i + 1 >= args.size()) {
            err << "battle run: unexpected " << args[i] << "\n";
            return 2;
        }
        *to = args[++i];
    }
    if (tables.empty() || setupFile.empty() || traceFile.empty()) {
        err << "battle run: --tables, --setup and --trace are needed\n";
        return 2;
    }

    eng::World::Reset();
    eng::Ref<eng::GameObject> root(eng::GameObject::Create("GameControl"));
    root->AddComponent<GameControl>()->StopRoutine("StartUp");
    root->AddComponent<GameUIPopInfo>(); // the chain banner that hands a chain combo back
    BattleTrace trace;
    std::string error;
    size_t drawCount = 0;
    try {
        LoadTables(tables);
        BattleManager* bm = BattleManager::instance();
        if (!bm)
            throw BadInput("no battle manager");
        bm->Init();
        BattleManager::ReadTuning();
        bm->InitHelpHeros();
        const json setup = ReadJson(setupFile);
        BattleManager::battleData = std::make_shared<BattleData>();
        NetData::playerData = std::make_shared<PlayerData>();
        BattleTrace::Attach(&trace);
        if (!drawsFile.empty()) {
            std::vector<float> draws = ReadDraws(drawsFile);
            drawCount = draws.size();
            BattleRandom::UseDraws(std::move(draws));
        } else {
            eng::Random::Seed(static_cast<uint32_t>(setup.is_object() ? Int(setup, "seed", 1, "setup") : 1));
            BattleRandom::UseEngine();
        }
        SetUp(*bm, setup);
        error = Play(*bm, trace, drawCount);
    } catch (const std::exception& e) {
        error = e.what();
    }
    BattleTrace::Attach(nullptr);
    std::ofstream o(traceFile, std::ios::binary | std::ios::trunc);
    o << TraceText(trace, error);
    if (!o) {
        err << "battle run: cannot write " << traceFile << "\n";
        return 1;
    }
    o.close();
    eng::Object::DestroyImmediate(root.Get());
    if (!error.empty()) {
        err << "battle run: " << error << "\n";
        return 1;
    }
    out << "battle run: " << (BattleManager::battleData->win ? "won" : "lost") << " after "
        << BattleManager::battleData->battleIndex << " wave(s), " << BattleRandom::Count() << " draws\n";
    return 0;
}

} // namespace Devozaz
