#pragma once
// The client's run: options, the start scene and the headless frame loop. main() only hands its
// arguments here, so tests drive the same road.
//
//   devozaz-client [--data-dir DIR] [--package-dir DIR] [--temp-dir DIR] [--frames N] [--until STATE] [--dump-tree FILE]
//
// --frames N    stop after N frames (default: no limit)
// --until STATE exit 0 once the game state reaches STATE (a GameState name or number); when the
//               frame budget runs out first, exit 1 with a message
// --dump-tree F write the widget tree (one line per object) to F when the run ends
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/app/GameState.h"

namespace Devozaz {

struct ClientOptions {
    std::vector<std::string> args; // everything, for the engine's folder options
    int64_t frames = 0;            // 0: no limit
    std::optional<GameState> until;
    std::string dumpTree; // empty: no dump
};

// The options, or none with the reason in error.
std::optional<ClientOptions> ParseClientOptions(const std::vector<std::string>& args, std::string& error);

// Registers the start scene "Logo": the root object with GameControl.
void RegisterStartScene();

// Runs the client. realTime paces frames by the machine's clock (off: as fast as they run).
// Returns the process exit code: 0, 1 when --until was not reached, 2 for bad options or folders.
int ClientMain(const std::vector<std::string>& args, bool realTime = true);
int ClientMain(int argc, const char* const* argv);

} // namespace Devozaz
