/*
 * Builds the local servers and the stateful answerers from one scenario, connects them, and starts
 * and stops them as a unit. The servers learn each other's addresses through callbacks that look
 * them up when called, so the constructor needs none of them. Start brings up the services before
 * the answerers, and Stop takes the answerers down first. After a start, the ready file tells
 * other programs where each service listens.
 */
#include "tools/sandbox/Sandbox.h"

#include <cstdio>
#include <fstream>

namespace sandbox {
namespace {

// The game server's request and reply naming the cross server.
constexpr int16_t CrossAddressReply = 31001;

} // namespace

Sandbox::Sandbox(SandboxOptions options) {
    auto g = std::make_unique<GameServer>(options.scenario.game, options.gamePort);
    g->SetFrameLog(options.frameLogFile);
    g->SetVerbose(options.verbose);
    // The list of services owns the server. Moving the unique_ptr leaves the object where it is,
    // so this plain pointer stays valid as long as the list keeps it.
    game = g.get();
    services.push_back(std::move(g));
    if (options.scenario.cross) {
        // Port 0 is the usual way to ask the system for a free port, so the number is known only
        // once the server listens; Start reads it then.
        auto c = std::make_unique<GameServer>(*options.scenario.cross, 0, "cross");
        c->ShareFrameLog(*game);
        c->SetVerbose(options.verbose);
        cross = c.get();
        services.push_back(std::move(c));
    }

    // The HTTP servers of the start-up road: the directory names the version server, which names
    // the resource server and its newest version.
    const nlohmann::json& root = options.scenario.root;
    // A server whose section is absent is still created, with an empty object as its settings.
    auto section = [&root](const char* name) { return root.contains(name) ? root[name] : nlohmann::json::object(); };
    auto r = std::make_unique<ResourceServer>(options.resourcesDir, section("resources"));
    auto v = std::make_unique<LoginServer>(section("version"), section("login"));
    login = v.get();
    // This and the later callbacks capture this, so the sandbox must stay at one address while its
    // servers can call them.
    login->SetGameAddress([this] { return game->Address(); });
    // An answerer exists only if the scenario has its section. The others stay null, which is why
    // Start and Stop test each pointer.
    if (root.contains("roles")) roles = std::make_unique<RoadRoles>(*game, root["roles"], options.scenario.game);
    if (root.contains("seats")) seats = std::make_unique<RoadSeats>(*game, root["seats"], options.scenario.game);
    if (root.contains("trials")) trials = std::make_unique<RoadTrials>(*game, root["trials"], options.scenario.game);
    if (root.contains("chat")) chat = std::make_unique<RoadChat>(*game, root["chat"], options.scenario.game);
    if (root.contains("shop")) shop = std::make_unique<RoadShop>(*game, root["shop"], options.scenario.game);
    if (root.contains("social")) social = std::make_unique<RoadSocial>(*game, root["social"], options.scenario.game);
    if (root.contains("runes")) runes = std::make_unique<RoadRunes>(*game, root["runes"], options.scenario.game);
    auto d = std::make_unique<DirectoryServer>(section("directory"));
    resources = r.get();
    version = v.get();
    directory = d.get();
    version->SetDefaults([this] { return resources->NewestVersion(); }, [this] { return resources->RootUrl(); });
    directory->SetDefaultUrl([this] { return version->BaseUrl(); });
    services.push_back(std::move(r));
    services.push_back(std::move(v));
    services.push_back(std::move(d));
    auto k = std::make_unique<SdkServer>(section("sdk")); // the account SDK server
    sdk = k.get();
    // A completed order is confirmed by the game server.
    if (shop) sdk->SetPayCallBack([this](const std::string& extra) { shop->Complete(extra); });
    services.push_back(std::move(k));
}

// Also runs after a failed Start, after an earlier Stop, or when Start was never called, so the
// Stop of every part has to cope with those cases.
Sandbox::~Sandbox() { Stop(); }

bool Sandbox::Start(std::string* error) {
    for (auto& s : services) {
        // The first failure stops everything, including services that the loop has not reached
        // yet, and no answerer is started.
        if (!s->Start(error)) {
            Stop();
            return false;
        }
    }
    // The game server names the cross listener, once it listens, in its answer to 31001.
    if (cross) {
        std::vector<uint8_t> body;
        FrameBytes::String(body, "127.0.0.1");
        FrameBytes::Int(body, cross->Port());
        Step named;
        named.kind = Step::Kind::Write;
        named.bytes = FrameBytes::Frame(CrossAddressReply, body);
        game->SetReply(CrossAddressReply, {named});
    }
    if (roles) roles->Start();
    if (seats) seats->Start();
    if (trials) trials->Start();
    if (chat) chat->Start();
    if (shop) shop->Start();
    if (social) social->Start();
    if (runes) runes->Start();
    return true;
}

void Sandbox::Stop() {
    // The answerers stop while the services still run, since they may be pushing frames through
    // the game server. That server was added first, so the reverse loop below stops it last.
    if (runes) runes->Stop();
    if (social) social->Stop();
    if (chat) chat->Stop();
    if (shop) shop->Stop();
    if (trials) trials->Stop();
    if (seats) seats->Stop();
    if (roles) roles->Stop();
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

// Writes beside the target and then renames, so a program waiting for the path does not find a
// half-written file. On POSIX systems the rename also replaces a file left from an earlier run.
bool Sandbox::WriteReadyFile(const std::string& path, std::string* error) const {
    std::string temp = path + ".tmp";
    {
        // The inner block closes the stream before the rename, so the buffered text has left the
        // program by the time the file takes its final name.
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
        // A failed rename leaves no temporary file behind.
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace sandbox
