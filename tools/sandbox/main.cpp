// devozaz-sandbox: serves the loopback stand-ins until SIGINT or SIGTERM.
//   --scenario FILE     what the servers answer (JSON; see Scenario.h)
//   --ready-file FILE   once listening, the served addresses as JSON, e.g. {"game": "127.0.0.1:PORT"}
//   --frame-log FILE    every frame the game server received, one JSON line each
//   --game-port N       the game server's port (default 0: ephemeral)
//   --resources DIR     the resource server's tree, as devozaz-tools version build writes it
//   --verbose           a line on stderr per connection and frame
#include "tools/sandbox/Sandbox.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: devozaz-sandbox [--scenario FILE] [--ready-file FILE] [--frame-log FILE]\n"
                 "                       [--game-port N] [--resources DIR] [--verbose]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    sandbox::SandboxOptions options;
    std::string scenarioFile, readyFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--verbose") {
            options.verbose = true;
        } else if ((a == "--scenario" || a == "--ready-file" || a == "--frame-log" || a == "--game-port" ||
                    a == "--resources") &&
                   (v = value())) {
            if (a == "--resources")
                options.resourcesDir = v;
            else if (a == "--scenario")
                scenarioFile = v;
            else if (a == "--ready-file")
                readyFile = v;
            else if (a == "--frame-log")
                options.frameLogFile = v;
            else {
                char* end = nullptr;
                long port = std::strtol(v, &end, 10);
                if (!*v || *end || port < 0 || port > 65535)
                    return Usage();
                options.gamePort = static_cast<uint16_t>(port);
            }
        } else {
            return Usage();
        }
    }
    try {
        if (!scenarioFile.empty())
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
