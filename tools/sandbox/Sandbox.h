#pragma once
// devozaz-sandbox: loopback stand-ins of the servers the client talks to, answering from one
// scenario. A test starts it in-process on ephemeral ports, reads Addresses(), and stops it; the
// executable does the same and writes the addresses to its ready file.
#include "tools/sandbox/DirectoryServer.h"
#include "tools/sandbox/GameServer.h"
#include "tools/sandbox/LoginServer.h"
#include "tools/sandbox/RoadRoles.h"
#include "tools/sandbox/RoadSeats.h"
#include "tools/sandbox/RoadChat.h"
#include "tools/sandbox/RoadSocial.h"
#include "tools/sandbox/RoadShop.h"
#include "tools/sandbox/RoadTrials.h"
#include "tools/sandbox/RoadRunes.h"
#include "tools/sandbox/ResourceServer.h"
#include "tools/sandbox/Scenario.h"
#include "tools/sandbox/SdkServer.h"
#include "tools/sandbox/Service.h"
#include "tools/sandbox/VersionServer.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sandbox {

struct SandboxOptions {
    Scenario scenario;
    uint16_t gamePort = 0;    // 0: ephemeral
    std::string frameLogFile; // JSON lines of every frame the game server received; empty: none
    bool verbose = false;     // a line on stderr per connection and frame
    std::string resourcesDir; // the resource server's tree (made by the version builder); empty: none
};

class Sandbox {
public:
    explicit Sandbox(SandboxOptions options = {});
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    // Starts every server; on failure stops those already started.
    bool Start(std::string* error = nullptr);
    void Stop();

    // Service name -> "127.0.0.1:PORT", e.g. {"game": "127.0.0.1:40123", "directory": ...,
    // "version": ..., "resources": ...}, and "cross" with a cross section.
    std::map<std::string, std::string> Addresses() const;
    nlohmann::json ReadyJson() const;
    // Written whole (through a temporary file and a rename) so a reader never sees half of it.
    bool WriteReadyFile(const std::string& path, std::string* error = nullptr) const;

    GameServer& Game() { return *game; }
    // The cross server's listener; null without a "cross" section.
    GameServer* Cross() { return cross; }
    DirectoryServer& Directory() { return *directory; }
    VersionServer& Version() { return *version; }
    // The login server shares the version server's host (one base address names both).
    LoginServer& Login() { return *login; }
    // The game server's accounts and roles; null without a "roles" section.
    RoadRoles* Roles() { return roles.get(); }
    ResourceServer& Resources() { return *resources; }
    SdkServer& Sdk() { return *sdk; }

private:
    GameServer* game = nullptr;
    GameServer* cross = nullptr;
    DirectoryServer* directory = nullptr;
    VersionServer* version = nullptr;
    LoginServer* login = nullptr;
    std::unique_ptr<RoadRoles> roles;
    std::unique_ptr<RoadSeats> seats; // null without a "seats" section
    std::unique_ptr<RoadTrials> trials; // null without a "trials" section
    std::unique_ptr<RoadChat> chat;     // null without a "chat" section
    std::unique_ptr<RoadShop> shop;     // null without a "shop" section
    std::unique_ptr<RoadSocial> social; // null without a "social" section
    std::unique_ptr<RoadRunes> runes;   // null without a "runes" section
    ResourceServer* resources = nullptr;
    SdkServer* sdk = nullptr;
    std::vector<std::unique_ptr<Service>> services;
};

} // namespace sandbox
