#include "tools/sandbox/Sandbox.h"

#include <cstdio>
#include <fstream>

namespace sandbox {

Sandbox::Sandbox(SandboxOptions options) {
    auto g = std::make_unique<GameServer>(options.scenario.game, options.gamePort);
    g->SetFrameLog(options.frameLogFile);
    g->SetVerbose(options.verbose);
    game = g.get();
    services.push_back(std::move(g));
}

Sandbox::~Sandbox() { Stop(); }

bool Sandbox::Start(std::string* error) {
    for (auto& s : services) {
        if (!s->Start(error)) {
            Stop();
            return false;
        }
    }
    return true;
}

void Sandbox::Stop() {
    for (auto it = services.rbegin(); it != services.rend(); ++it)
        (*it)->Stop();
}

std::map<std::string, std::string> Sandbox::Addresses() const {
    std::map<std::string, std::string> out;
    for (const auto& s : services)
        out[s->Name()] = s->Address();
    return out;
}

nlohmann::json Sandbox::ReadyJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, address] : Addresses())
        out[name] = address;
    return out;
}

bool Sandbox::WriteReadyFile(const std::string& path, std::string* error) const {
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::out | std::ios::trunc);
        out << ReadyJson().dump() << '\n';
        if (!out) {
            if (error)
                *error = "cannot write " + temp;
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        if (error)
            *error = "cannot rename " + temp + " to " + path;
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace sandbox
