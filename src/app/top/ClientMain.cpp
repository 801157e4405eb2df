/*
 * Turns the command line into ClientOptions, prepares folders, log, settings and scenes, runs the
 * frames on a backend and maps the outcome to an exit code. Parsing has no effect outside its
 * results, so a bad option ends the run before anything is set up. The scenes are registered
 * before the first one is loaded by name. One closure, reached, both reports state changes and
 * tells the frame loop when to stop; ClientMain asks it again after the run to decide whether the
 * --until state was met.
 */
#include "src/app/top/ClientMain.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/backend/Headless.h"
#include "engine/backend/UiDriver.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/ui/UiPainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SecretCredentialStore.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scenes.h"
#include "src/app/top/BattleScenes.h"
#include "src/app/top/ClientScript.h"
#include "engine/audio/Microphone.h"
#include "src/app/GameControl.h"
#include "src/app/top/LogoScenes.h"
#include "src/app/top/MainScenes.h"
#include "src/app/Movie.h"
#include "src/app/GameData.h"
#include "src/app/NotBuilt.h"
#include "src/app/UIManager.h"
#include "src/config/Config.h"
#include "src/devtools/VersionViewScreen.h"
#include "src/login/Login.h"
#include "src/update/ServerConfig.h"

namespace Devozaz {
namespace {

// Printed to standard output by --help. Its option names have to be kept in step with
// ParseClientOptions and TakeBackendOption, which match them separately.
constexpr const char* Usage =
    "usage: devozaz-client [options]\n"
    "  --data-dir DIR          the data folder (settings, downloads)\n"
    "  --package-dir DIR       the application package (Config.txt, tables, packaged bundles)\n"
    "  --temp-dir DIR          the temp folder\n"
    "  --frames N              stop after N frames\n"
    "  --until STATE           exit 0 once the game state is STATE (and a script's last step is done), 1 when the\n"
    "                          frames run out first\n"
    "  --dump-tree FILE        write the widget tree to FILE when the run ends\n"
    "  --backend sdl|headless  a window, or none\n"
    "  --screenshot FILE       write the last frame as PNG to FILE\n"
    "  --sprite-names          the developer overlay: every sprite shows its name (off by default)\n"
    "  --microphone FILE       hear FILE (raw 16-bit little-endian mono samples at 16 kHz) as the microphone, as\n"
    "                          real time passes; without it only the desktop window has a microphone\n"
    "  --directory-base URL    the login-server directory's base address\n"
    "  --script FILE           play the input steps of FILE; exit 3 at a step that cannot be done\n"
    "  --frame-times FILE      write each frame's work time in milliseconds to FILE when the run ends\n"
    "  --unpaced               run frames one after another without waiting for the clock\n"
    "  --verbose               every log line on the console, not only warnings and errors\n"
    "  -h, --help              this text\n";

// "--opt value" or "--opt=value"; advances i past what it used.
bool TakeValue(const std::vector<std::string>& args, size_t& i, const std::string& opt, std::string& value) {
    // For "--frames 10" at index 0 the value is "10" and i becomes 1, so the caller's ++i lands on
    // the next option; for "--frames=10" i stays. "--frames=" succeeds with an empty value, so
    // callers that need text test for that themselves.
    const std::string& a = args[i];
    if (a == opt) {
        // The option is the last argument and has no value. Otherwise the next argument is taken
        // as it is, even if it starts with dashes.
        if (i + 1 >= args.size()) return false;
        value = args[++i];
        return true;
    }
    if (a.rfind(opt + "=", 0) == 0) {
        value = a.substr(opt.size() + 1);
        return true;
    }
    return false;
}

// Matches even when the value is missing, so the caller can say what the option needs instead of
// calling it unknown. Requiring the "=" keeps "--untilx" from passing as --until.
bool StartsWithOption(const std::string& a, const std::string& opt) { return a == opt || a.rfind(opt + "=", 0) == 0; }

// Empty when path may serve as the file of opt: an input must be an existing file, an output
// must not be a folder.
std::string FileError(const std::string& opt, const std::string& path, bool input) {
    // The error_code overloads report a failed query as false instead of throwing, so an output
    // path that does not exist yet is accepted.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return opt + ": " + path + " is a folder, not a file";
    if (input && !std::filesystem::is_regular_file(path, ec)) return opt + ": no file " + path;
    return {};
}

// Desktop backend options; false with the reason in error when a is one of them and is wrong.
bool TakeBackendOption(const std::vector<std::string>& args, size_t& i, ClientOptions& o, bool& taken,
                       std::string& error) {
    const std::string& a = args[i];
    std::string value;
    // Stays true in every branch but the last. A false result therefore comes with a message in
    // error, while an option that is not handled here returns true with taken false.
    taken = true;
    if (StartsWithOption(a, "--backend")) {
        // A missing value short-circuits the test, so both mistakes give the same message.
        if (!TakeValue(args, i, "--backend", value) || (value != "sdl" && value != "headless")) {
            error = "--backend needs sdl or headless";
            return false;
        }
        o.backend = value;
    } else if (StartsWithOption(a, "--screenshot")) {
        if (!TakeValue(args, i, "--screenshot", value) || value.empty()) {
            error = "--screenshot needs a file";
            return false;
        }
        error = FileError("--screenshot", value, false);
        if (!error.empty()) return false;
        o.screenshot = value;
    } else if (a == "--sprite-names") {
        o.spriteNames = true;
    } else if (StartsWithOption(a, "--microphone")) {
        if (!TakeValue(args, i, "--microphone", value) || value.empty()) {
            error = "--microphone needs a file";
            return false;
        }
        error = FileError("--microphone", value, true);
        if (!error.empty()) return false;
        o.microphone = value;
    } else {
        taken = false;
    }
    return true;
}

// Runs the frames on the backend chosen; false when the screenshot could not be written.
bool RunFrames(const ClientOptions& o, bool realTime, const std::function<bool()>& stop, int64_t& ran) {
    // An explicit --backend decides alone. Without it a window needs both real-time running and a
    // display, so --unpaced also means no window unless --backend sdl is given.
    const bool window = o.backend ? *o.backend == "sdl" : realTime && eng::sdl::DisplayAvailable();
    // Headless without a file there is no microphone.
    struct MicrophoneReset {
        // Runs on both ways out of RunFrames, so the device set below does not outlive the run.
        ~MicrophoneReset() { eng::Microphone::SetDevice(nullptr); }
    } microphoneReset;
    // A file wins over the capture device, even with a window open.
    if (!o.microphone.empty())
        eng::Microphone::SetDevice(eng::MakeFileMicrophone(o.microphone));
    else if (window)
        eng::Microphone::SetDevice(eng::MakeCaptureMicrophone());
    // The plain headless loop is used only when no picture is wanted. With --screenshot a run
    // without a window still goes through the SDL backend, with window and sound off.
    if (!window && o.screenshot.empty()) {
        eng::Headless::Options run;
        run.realTime = realTime;
        ran = eng::Headless::Run(o.frames, stop, run);
        return true;
    }
    eng::sdl::RunOptions run;
    run.realTime = realTime;
    run.window = window;
    run.sound = window;
    run.screenshot = o.screenshot;
    eng::sdl::SharedPainter().SetShowSpriteNames(o.spriteNames);
    eng::sdl::RunResult result = eng::sdl::SdlBackend::Run(o.frames, stop, run);
    ran = result.frames;
    if (!result.screenshotWritten)
        std::fprintf(stderr, "devozaz-client: cannot write the screenshot to %s\n", o.screenshot.c_str());
    return result.screenshotWritten;
}

// Warnings and errors, but not the stand-ins' notes: the run's last line lists those.
// With a script, reaching --until's state also waits for the script's last step.
bool ScriptFinished(const eng::Ref<ClientScript>& player) { return !player || player->Done(); }

// True keeps the line on the console. Calling rfind with position 0 tests for the prefix only, so
// a warning that mentions it further on is still shown.
bool QuietConsole(const eng::LogLine& line) {
    return line.level != eng::LogLevel::Info && line.text.rfind(NotBuiltPrefix, 0) != 0;
}

} // namespace

// Reads from left to right; a repeated option overwrites the earlier value. An empty result goes
// with a message in error. Help returns at once, so what follows it is not checked, but a mistake
// before it is still reported.
std::optional<ClientOptions> ParseClientOptions(const std::vector<std::string>& args, std::string& error) {
    ClientOptions o;
    // The whole list is kept because ClientMain hands it to Paths::Init.
    o.args = args;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h" || a == "--help") {
            o.help = true;
            return o;
        }
        if (a == "--verbose") {
            o.verbose = true;
            continue;
        }
        std::string value;
        bool folder = false;
        // The folder options are only checked for a value here and not stored; they travel on in
        // o.args.
        for (const char* opt : {"--data-dir", "--package-dir", "--temp-dir"}) {
            if (!StartsWithOption(a, opt)) continue;
            if (!TakeValue(args, i, opt, value) || value.empty()) {
                error = std::string(opt) + " needs a folder";
                return std::nullopt;
            }
            folder = true;
            break;
        }
        if (folder) continue;
        if (StartsWithOption(a, "--frames")) {
            if (!TakeValue(args, i, "--frames", value)) {
                error = "--frames needs a number";
                return std::nullopt;
            }
            int64_t n = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The number must use up the whole text: "10x" stops at the x and is refused, as are
            // an empty value, 0, negative numbers and one too large for 64 bits.
            if (ec != std::errc() || end != value.data() + value.size() || n < 1) {
                error = "--frames needs a positive number, not \"" + value + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (StartsWithOption(a, "--dump-tree")) {
            if (!TakeValue(args, i, "--dump-tree", value) || value.empty()) {
                error = "--dump-tree needs a file";
                return std::nullopt;
            }
            error = FileError("--dump-tree", value, false);
            if (!error.empty()) return std::nullopt;
            o.dumpTree = value;
        } else if (StartsWithOption(a, "--directory-base")) {
            if (!TakeValue(args, i, "--directory-base", value) || value.empty()) {
                error = "--directory-base needs an address";
                return std::nullopt;
            }
            if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
                error = "--directory-base needs an http or https address, not \"" + value + "\"";
                return std::nullopt;
            }
            o.directoryBase = value;
        } else if (StartsWithOption(a, "--script")) {
            if (!TakeValue(args, i, "--script", value) || value.empty()) {
                error = "--script needs a file";
                return std::nullopt;
            }
            error = FileError("--script", value, true);
            if (!error.empty()) return std::nullopt;
            o.script = value;
        } else if (StartsWithOption(a, "--frame-times")) {
            if (!TakeValue(args, i, "--frame-times", value) || value.empty()) {
                error = "--frame-times needs a file";
                return std::nullopt;
            }
            error = FileError("--frame-times", value, false);
            if (!error.empty()) return std::nullopt;
            o.frameTimes = value;
        } else if (a == "--unpaced") {
            o.unpaced = true;
        } else if (StartsWithOption(a, "--until")) {
            if (!TakeValue(args, i, "--until", value)) {
                error = "--until needs a game state";
                return std::nullopt;
            }
            o.until = ParseGameState(value);
            if (!o.until) {
                error = "--until: unknown game state \"" + value + "\"";
                return std::nullopt;
            }
        } else if (bool taken = false; !TakeBackendOption(args, i, o, taken, error)) {
            // TakeBackendOption has already put the reason in error.
            return std::nullopt;
        } else if (!taken) {
            // Reached only after every known option failed to match, so a new option needs its
            // branch before this one.
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    return o;
}

void RegisterStartScene() { RegisterRoadScenes(DEVOZAZ_INTRO_SECONDS); }

// Returns 0 on success, 1 when the --until state was not met, 2 for bad options, unusable folders,
// an unreadable script or an unwritten screenshot, and 3 for a failed script step. When several
// apply after the run, 3 comes before 1 and 1 before 2. A widget tree or frame-times file that
// cannot be written is only reported and leaves the code unchanged.
int ClientMain(const std::vector<std::string>& args, bool realTime) {
    std::string error;
    std::optional<ClientOptions> options = ParseClientOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "devozaz-client: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (!eng::Paths::Init(options->args)) {
        std::fprintf(stderr, "devozaz-client: the data or temp folder cannot be used\n");
        return 2;
    }
    // A player's console shows warnings and errors, each repeated line once with its count;
    // --verbose and test builds show every line.
    const bool quiet = !options->verbose && !Config::Instance().isTest();
    if (quiet) eng::Log::SetConsoleFilter(&QuietConsole);
    eng::Log::SetFoldRepeats(quiet);
    struct ConsoleReset {
        // As a destructor it also covers the early return for a script that does not load.
        ~ConsoleReset() {
            eng::Log::SetFoldRepeats(false); // writes the counts of the lines still repeating
            eng::Log::SetConsoleFilter({});
        }
    } consoleReset;
    // Needs the data folder, so it comes after Paths::Init.
    eng::Settings::OpenCurrentInDataFolder();
    // Remembered passwords go to the desktop's protected store where there is one.
    if (auto secrets = eng::SecretCredentialStore::OpenIfAvailable()) eng::CredentialStore::SetCurrent(std::move(secrets));

    std::optional<std::vector<ScriptStep>> script;
    // Loaded before any scene is registered, so a script with an error ends the run with 2 before
    // the game starts.
    if (!options->script.empty()) {
        script = ClientScript::Load(options->script, error);
        if (!script) {
            std::fprintf(stderr, "devozaz-client: %s\n", error.c_str());
            return 2;
        }
    }

    // Set before the first scene loads; without the option the default value in options is passed
    // on.
    ServerConfig::directoryBase = options->directoryBase;
    RegisterLoginRoad();
    RegisterMainRoad();
    RegisterBattleRoad();
    RegisterStartScene();
    RegisterVersionViewScene(); // developer builds only
    // The scene is looked up by name, so the registrations above have to come first.
    eng::SceneManager::LoadScene(Movie::SceneName);
    eng::Ref<ClientScript> player;
    // Without a script player stays null, which ScriptFinished counts as finished.
    if (script) player = eng::Ref<ClientScript>(ClientScript::Start(std::move(*script)));

    // The run's scene loads and game-state changes go to standard output, one line each.
    const int sceneLines = eng::SceneManager::sceneLoaded.AddListener([](const eng::Scene& scene, eng::LoadMode mode) {
        std::printf("devozaz-client: scene %s%s\n", scene.name().c_str(), mode == eng::LoadMode::Additive ? " (additive)" : "");
        // Standard output is usually block-buffered when piped; the flush lets a reading program
        // see each line as it happens.
        std::fflush(stdout);
    });
    const std::optional<GameState> until = options->until;
    // Starts from the present state, so only changes are printed and not the state the run begins
    // in.
    std::optional<GameState> lastState = GameData::gameState;
    // Holds lastState by reference, so it must not be used after ClientMain returns. The call
    // after the run shares the same memory and prints a state change only if it was not printed
    // before.
    auto reached = [until, player, &lastState] {
        if (lastState != GameData::gameState) {
            lastState = GameData::gameState;
            std::printf("devozaz-client: state %s\n", std::string(GameStateName(GameData::gameState)).c_str());
            std::fflush(stdout);
        }
        // A failed step ends the run at once, whatever the state is; the exit code is settled
        // further down.
        if (player && player->Failed()) return true;
        // State and script must both be ready at the same check: passing through the wanted state
        // while steps remain does not stop the run. Without --until this is false, and the run
        // ends by the frame count or the backend.
        return until && GameData::gameState == *until && ScriptFinished(player);
    };
    int64_t ran = 0;
    if (!options->frameTimes.empty()) eng::FrameTimes::Start();
    // With --unpaced the run counts as not real-time, which also affects the choice of backend in
    // RunFrames.
    const bool shot = RunFrames(*options, realTime && !options->unpaced, reached, ran);
    eng::FrameTimes::Stop();
    if (!options->frameTimes.empty() && !eng::FrameTimes::Write(options->frameTimes))
        std::fprintf(stderr, "devozaz-client: cannot write the frame times to %s\n", options->frameTimes.c_str());
    // sceneLoaded is static and outlives this call, so the listener is taken off again.
    eng::SceneManager::sceneLoaded.RemoveListener(sceneLines);
    eng::Log::EndRepeats();
    // Which parts of the client still answered with a stand-in on this run.
    if (!NotBuiltMet().empty()) {
        std::string met;
        for (const std::string& operation : NotBuiltMet()) met += (met.empty() ? "" : ", ") + operation;
        std::printf("devozaz-client: stand-ins met: %s\n", met.c_str());
        std::fflush(stdout);
    }
    // Written before the exit code is decided, so a failed run leaves its widget tree as well.
    if (!options->dumpTree.empty() && !eng::WriteWidgetTreeDump(options->dumpTree))
        std::fprintf(stderr, "devozaz-client: cannot write the widget tree to %s\n", options->dumpTree.c_str());
    // Has to come before the --until test: reached() is also true for a failed script, and the run
    // would otherwise pass as a success.
    if (player && player->Failed()) {
        std::fprintf(stderr, "devozaz-client: %s\n", player->Error().c_str());
        return 3;
    }
    // An extra hint ahead of the message below: the state may be missing because the script never
    // got past this step.
    if (player && !player->Done() && until && GameData::gameState != *until)
        std::fprintf(stderr, "devozaz-client: the script was still at %s\n", player->Pending().c_str());

    // Asked again because the frame loop may have ended for another reason than reached().
    if (until && !reached()) {
        std::fprintf(stderr, "devozaz-client: game state %s not reached within %lld frames (state is %d)\n",
                     std::string(GameStateName(*until)).c_str(), static_cast<long long>(ran),
                     static_cast<int>(GameData::gameState));
        return 1;
    }
    // RunFrames has already printed the reason.
    if (!shot) return 2;
    return 0;
}

int ClientMain(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ClientMain(args);
}

} // namespace Devozaz
