// devozaz-sandbox: serves the loopback stand-ins until SIGINT or SIGTERM.
//   --scenario FILE     what the servers answer (JSON; see Scenario.h)
//   --ready-file FILE   once listening, the served addresses as JSON, e.g. {"game": "127.0.0.1:PORT"}
//   --frame-log FILE    every frame the game server received, one JSON line each
//   --game-port N       the game server's port (default 0: ephemeral)
//   --resources DIR     the resource server's tree, as devozaz-tools version build writes it
//   --verbose           a line on stderr per connection and frame
// Each option with a value may also be written --opt=value. --scenario and --resources are
// required; -h or --help prints the usage.
#include "tools/sandbox/Sandbox.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr const char* UsageText =
    "usage: devozaz-sandbox --scenario FILE --resources DIR [options]\n"
    "  --scenario FILE     what the servers answer (JSON)\n"
    "  --resources DIR     the resource server's tree, as devozaz-tools version build writes it\n"
    "  --ready-file FILE   once listening, the served addresses as JSON\n"
    "  --frame-log FILE    every frame the game server received, one JSON line each\n"
    "  --game-port N       the game server's port (default 0: any free port)\n"
    "  --verbose           a line on stderr per connection and frame\n"
    "  -h, --help          this text\n";

int Fail(const std::string& why) {
    std::fprintf(stderr, "devozaz-sandbox: %s (see --help)\n", why.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    sandbox::SandboxOptions options;
    std::string scenarioFile, readyFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // "--opt=value" is the same as "--opt value", as the client takes it.
        std::optional<std::string> joined;
        if (const size_t eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
            joined = a.substr(eq + 1);
            a.resize(eq);
        }
        if (a == "-h" || a == "--help") {
            std::fputs(UsageText, stdout);
            return 0;
        }
        if (a == "--verbose") {
            if (joined) return Fail("--verbose takes no value");
            options.verbose = true;
            continue;
        }
        if (a != "--scenario" && a != "--ready-file" && a != "--frame-log" && a != "--game-port" && a != "--resources")
            return Fail("unknown option \"" + a + "\"");
        if (!joined && i + 1 >= argc) return Fail(a + " needs a value");
        const std::string v = joined ? *joined : argv[++i];
        std::error_code ec;
        if (a == "--game-port") {
            char* end = nullptr;
            const long port = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || port < 0 || port > 65535)
                return Fail("--game-port needs a port number from 0 to 65535, not \"" + v + "\"");
            options.gamePort = static_cast<uint16_t>(port);
        } else if (a == "--resources") {
            if (!std::filesystem::is_directory(v, ec)) return Fail("--resources: no folder " + v);
            options.resourcesDir = v;
        } else if (v.empty() || std::filesystem::is_directory(v, ec)) {
            return Fail(a + ": " + (v.empty() ? "an empty name" : v + " is a folder") + ", not a file");
        } else if (a == "--scenario") {
            if (!std::filesystem::is_regular_file(v, ec)) return Fail("--scenario: no file " + v);
            scenarioFile = v;
        } else if (a == "--ready-file") {
            readyFile = v;
        } else {
            options.frameLogFile = v;
        }
    }
    // Without these the servers would start and answer nothing useful.
    if (scenarioFile.empty()) return Fail("--scenario FILE is needed: the servers have nothing to answer");
    if (options.resourcesDir.empty()) return Fail("--resources DIR is needed: the resource server has nothing to serve");
    try {
        options.scenario = sandbox::Scenario::Load(scenarioFile);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devozaz-sandbox: %s\n", e.what());
        return 2;
    }

    // Block the stop signals before any thread starts so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<sandbox::Sandbox> made;
    try {
        made = std::make_unique<sandbox::Sandbox>(std::move(options));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devozaz-sandbox: %s\n", e.what());
        return 2;
    }
    sandbox::Sandbox& box = *made;
    std::string error;
    if (!box.Start(&error)) {
        std::fprintf(stderr, "devozaz-sandbox: %s\n", error.c_str());
        return 1;
    }
    if (!readyFile.empty() && !box.WriteReadyFile(readyFile, &error)) {
        std::fprintf(stderr, "devozaz-sandbox: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "devozaz-sandbox: %s\n", box.ReadyJson().dump().c_str());
    int signal = 0;
    sigwait(&stopSignals, &signal);
    box.Stop();
    return 0;
}
