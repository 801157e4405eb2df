#pragma once
// The client's run: options, the start scene and the headless frame loop. main() only hands its
// arguments here, so tests drive the same road.
//
//   devozaz-client [--data-dir DIR] [--package-dir DIR] [--temp-dir DIR] [--frames N] [--until STATE] [--dump-tree FILE]
//                  [--directory-base URL] [--script FILE] [--frame-times FILE] [--unpaced] [--verbose]
//                  [-h|--help]
//
// --frames N    stop after N frames (default: no limit)
// --until STATE exit 0 once the game state reaches STATE (a GameState name or number); when the
//               frame budget runs out first, exit 1 with a message
// --dump-tree F write the widget tree (one line per object) to F when the run ends
// --directory-base URL  the login-server directory's base (scheme, host, first path segment) in
//               place of the one the build configuration's login-server choice names
// --verbose     every log line on the console; by default only warnings and errors (and all of
//               them when the build configuration's test switch is on)
// -h, --help    prints the usage and exits 0
// --script F    plays the input steps of F (see ClientScript.h); a step that cannot be done ends
//               the run with exit 3 and a message naming the step
// --frame-times F  write how long each frame's work took, in milliseconds, one line a frame, to F
//               when the run ends
// --unpaced     frames follow each other without waiting for the clock (each still counts one
//               frame period), except while the network is awaited and nothing else is due
//
// Desktop backend: [--backend sdl|headless] [--screenshot FILE]
// --backend B     sdl: a window (offscreen without a display); headless: none. Default: sdl for a
//                 paced run where a display is present, headless otherwise
// --screenshot F  write the last frame as PNG to F (painted offscreen under the headless backend);
//                 exit 2 when it cannot be written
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
    std::string directoryBase; // empty: the build's own
    std::string script;        // empty: none
    std::string frameTimes;    // empty: not recorded
    bool unpaced = false;
    // Desktop backend.
    std::optional<std::string> backend; // "sdl" or "headless"; none: chosen at start
    std::string screenshot;             // empty: none
    bool spriteNames = false;           // the painter's developer overlay: every sprite shows its name
    std::string microphone;             // 16-kHz 16-bit samples heard as the microphone; empty: the device's
    bool verbose = false; // every log line on the console
    bool help = false;    // print the usage and exit
};

// The options, or none with the reason in error.
std::optional<ClientOptions> ParseClientOptions(const std::vector<std::string>& args, std::string& error);

// Registers the scenes of the start-up road: the intro, the start scene "Logo" (the root object
// with GameControl, the start gate and the start screen) and the login pair's stand-ins.
void RegisterStartScene();

// Runs the client. realTime paces frames by the machine's clock (off: as fast as they run).
// Returns the process exit code: 0, 1 when --until was not reached, 2 for bad options or folders.
int ClientMain(const std::vector<std::string>& args, bool realTime = true);
int ClientMain(int argc, const char* const* argv);

} // namespace Devozaz
