#pragma once
// The resource server: GET /PATH serves the file PATH of a folder tree that the developer version
// builder made (CACHE_VERSION/PLATFORM/Version, .../Update, .../NAME.bundle, XML/ID.zip). Paths
// that would leave the tree are refused. Faults make chosen files fail the way a network does:
//
// Scenario section "resources":
//   { "faults": [ { "path": "1900001/Android/model_big.bundle",  the file (or any path ending so)
//                   "kind": "drop" | "stall" | "status" | "serve" | "gone",
//                   "afterBytes": N,   drop and stall: bytes sent first (default: half the file)
//                   "stallMs": N,      stall: how long nothing is sent before the connection closes
//                   "status": 500,     status: the status answered
//                   "file": "XML/x.zip" serve: answer this file of the tree instead
//                   "hex": "00ff",     serve: or answer these bytes instead
//                   "goneMs": N,       gone: the request is cut off and the server stops listening
//                                      for N ms (connections are refused), then comes back
//                   "times": 1 } ] }   how many requests it hits (-1: every one)
#include "tools/sandbox/HttpService.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>
#include <optional>

namespace sandbox {

struct ResourceFault {
    enum class Kind { Drop, Stall, Status, Serve, Gone };
    std::string path;
    Kind kind = Kind::Drop;
    std::optional<size_t> afterBytes;
    int stallMs = 8000;
    int status = 500;
    int times = 1;
    std::string file;                 // Serve: a file of the tree
    std::optional<std::string> bytes; // Serve: the body itself
    int goneMs = 5000;

    // Throws std::runtime_error naming the place of a malformed entry.
    static ResourceFault FromJson(const nlohmann::json& j, const std::string& where);
};

class ResourceServer : public HttpService {
public:
    // Requests answered on one kept-alive connection before it is closed.
    static constexpr size_t RequestsPerConnection = 1000;

    explicit ResourceServer(std::filesystem::path root = {}, nlohmann::json section = nlohmann::json::object(),
                            uint16_t port = 0);

    void SetRoot(std::filesystem::path root);
    std::filesystem::path Root() const;
    void AddFault(ResourceFault fault);
    void ClearFaults();
    // "http://127.0.0.1:PORT/": the root the version server names.
    std::string RootUrl() const { return BaseUrl() + "/"; }
    // The newest version whose folder holds a full list, as "a.b.c" (none: empty).
    std::string NewestVersion() const;
    // Requests of paths ending with suffix, in order.
    std::vector<HttpRequestRecord> RequestsFor(const std::string& suffix) const;
    // Responses a stall fault holds right now. ReleaseStalls ends those at once (the connection
    // closes as at the end of stallMs; from then on they no longer count), so a test need not
    // wait out a stall in real time.
    int Stalling() const;
    void ReleaseStalls();

protected:
    void Routes(httplib::Server& server) override;

private:
    std::optional<ResourceFault> TakeFault(const std::string& path);
    // A stall's start returns the release count it began under; it ends once that moved on.
    uint64_t BeginStall();
    bool Released(uint64_t mark) const;
    void EndStall(uint64_t mark);

    mutable std::mutex faultMutex;
    std::filesystem::path root;
    std::vector<ResourceFault> faults;
    mutable std::mutex stallMutex;
    int stalling = 0;
    uint64_t releases = 0;
};

} // namespace sandbox
