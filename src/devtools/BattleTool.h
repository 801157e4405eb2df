#pragma once
// What the headless battle programs share ("battle run" and "battle replay"): reading the tables
// and the draws, playing a battle on the virtual clock and writing its trace.
#include "src/battle/BattleEnums.h"

#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class GameObject;
}

namespace Devozaz {

class BattleManager;
class BattleTrace;

namespace battletool {

namespace fs = std::filesystem;
using nlohmann::json;

// Input the program cannot use: exit 1, the trace carries the message as "error".
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string ReadText(const fs::path& path);
json ReadJson(const fs::path& path);
// NAME.xml of dir for every table NAME the store knows.
void LoadTables(const fs::path& dir);
std::vector<float> ReadDraws(const fs::path& path);
// A fresh headless world for one battle: GameControl (without its start-up) carrying the chain
// banner that hands a chain combo back, the tables of dir loaded and the battle manager ready with
// its tuning. root is set before anything can fail, so the caller can always take the world down.
BattleManager& StartBattleWorld(const fs::path& tables, eng::Ref<eng::GameObject>& root);
// The battle's draws from drawsFile, or the engine's generator when none is named; how many the
// file holds.
size_t UseDraws(const std::string& drawsFile);
// Writes the trace and takes the battle world down; 1 (with the reason on err, after the
// program's name) when the trace cannot be written or the battle failed, else 0.
int EndBattleWorld(std::string_view program, const std::string& traceFile, const BattleTrace& trace,
                   const std::string& error, const eng::Ref<eng::GameObject>& root, std::ostream& err);
// Plays the battle on the virtual clock until its end; the error when it stopped before.
std::string Play(BattleManager& bm, const BattleTrace& trace, size_t drawCount);
std::string TraceText(const BattleTrace& trace, const std::string& error);

// The record kinds and Multiplayer by name ("Arena"); "None" for another kind.
std::string_view RecordKindName(BattleType t);

} // namespace battletool

// "battle replay --tables DIR --record FILE --kind KIND [--level ID] [--draws FILE.json] --trace
// OUT.json": one server record replayed headless; exits as "battle run" does.
int BattleReplayCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace Devozaz
