/*
 * Serves files from a directory tree over HTTP and, where a fault matches the request, spoils the
 * answer on purpose: cut short, stalled, replaced, given another status, or followed by the server
 * going away. Faults come from the scenario or are added while running, and a request takes at
 * most one. The route handler reads the file, takes the fault, sets up the answer and logs the
 * request. Cut and stalled bodies are written later by a content provider, after the handler has
 * returned. faultMutex guards the root and the faults, stallMutex the stall counters.
 */
#include "tools/sandbox/ResourceServer.h"

#include <httplib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/platform/Paths.h"
#include "tools/sandbox/Scenario.h"

namespace sandbox {

namespace fs = std::filesystem;

namespace {

// Turns hex text into raw bytes held in a string, zero bytes included. A parse error is thrown
// again with the entry's place in the scenario in front.
std::string ToHexBytes(const std::string& hex, const std::string& where) {
    try {
        std::vector<uint8_t> b = ParseHex(hex);
        return std::string(b.begin(), b.end());
    } catch (const std::exception& e) {
        throw std::runtime_error(where + ": \"hex\": " + e.what());
    }
}

// Gives nothing when SafeJoin refuses the path or when it names no regular file, such as a
// directory; the caller answers both with 404.
std::optional<std::string> ReadTreeFile(const fs::path& root, const std::string& relative) {
    std::optional<fs::path> file = eng::Paths::SafeJoin(root, relative);
    std::error_code ec;
    if (!file || !fs::is_regular_file(*file, ec)) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// Every fail call throws, so the code after a check can rely on it. The optional fields are read
// whatever the kind is, and a missing kind means "drop".
ResourceFault ResourceFault::FromJson(const nlohmann::json& j, const std::string& where) {
    auto fail = [&](const std::string& why) { throw std::runtime_error(where + ": " + why); };
    if (!j.is_object()) fail("expected an object");
    ResourceFault f;
    if (!j.contains("path") || !j["path"].is_string()) fail("\"path\" must be a text");
    f.path = j["path"].get<std::string>();
    std::string kind = j.value("kind", std::string("drop"));
    if (kind == "drop")
        f.kind = Kind::Drop;
    else if (kind == "stall")
        f.kind = Kind::Stall;
    else if (kind == "status")
        f.kind = Kind::Status;
    else if (kind == "serve")
        f.kind = Kind::Serve;
    else if (kind == "gone")
        f.kind = Kind::Gone;
    else
        fail("unknown kind \"" + kind + "\"");
    if (j.contains("afterBytes")) {
        // The unsigned test keeps a negative number from turning into a huge size_t. A JSON value
        // built from a signed C++ int is refused too, even when positive; one parsed from text
        // passes.
        if (!j["afterBytes"].is_number_unsigned()) fail("\"afterBytes\" must be a byte count");
        f.afterBytes = j["afterBytes"].get<size_t>();
    }
    if (j.contains("stallMs")) {
        if (!j["stallMs"].is_number_integer()) fail("\"stallMs\" must be a number");
        f.stallMs = j["stallMs"].get<int>();
    }
    if (j.contains("status")) {
        if (!j["status"].is_number_integer()) fail("\"status\" must be a number");
        f.status = j["status"].get<int>();
    }
    if (f.kind == Kind::Serve) {
        // When both are given, "file" wins and "hex" is not read.
        if (j.contains("file") && j["file"].is_string())
            f.file = j["file"].get<std::string>();
        else if (j.contains("hex") && j["hex"].is_string())
            f.bytes = ToHexBytes(j["hex"].get<std::string>(), where);
        else
            fail("a serve fault needs \"file\" or \"hex\"");
    }
    if (j.contains("goneMs")) {
        if (!j["goneMs"].is_number_integer()) fail("\"goneMs\" must be a number");
        f.goneMs = j["goneMs"].get<int>();
    }
    // A positive count is used up match by match, 0 disables the fault, and a negative one never
    // runs out (see TakeFault).
    if (j.contains("times")) {
        if (!j["times"].is_number_integer()) fail("\"times\" must be a number");
        f.times = j["times"].get<int>();
    }
    return f;
}

// Faults keep the order of the list, which decides which one TakeFault picks. A bad entry throws
// out of the constructor with its index, as in "resources.faults[2]".
ResourceServer::ResourceServer(fs::path root, nlohmann::json section, uint16_t port)
    : HttpService("resources", port), root(std::move(root)) {
    if (section.is_object() && section.contains("faults")) {
        const nlohmann::json& list = section["faults"];
        if (!list.is_array()) throw std::runtime_error("resources.faults: expected an array");
        for (size_t i = 0; i < list.size(); ++i)
            faults.push_back(ResourceFault::FromJson(list[i], "resources.faults[" + std::to_string(i) + "]"));
    }
}

void ResourceServer::SetRoot(fs::path r) {
    std::lock_guard lock(faultMutex);
    root = std::move(r);
}

// Returns a copy, since SetRoot may replace the path while a request is being served.
fs::path ResourceServer::Root() const {
    std::lock_guard lock(faultMutex);
    return root;
}

void ResourceServer::AddFault(ResourceFault fault) {
    std::lock_guard lock(faultMutex);
    faults.push_back(std::move(fault));
}

void ResourceServer::ClearFaults() {
    std::lock_guard lock(faultMutex);
    faults.clear();
}

// Picks the highest version folder by number, not by text, so 1000000 beats 999999. Gives an empty
// text when the root is missing or no folder qualifies.
std::string ResourceServer::NewestVersion() const {
    fs::path r = Root();
    std::error_code ec;
    if (r.empty() || !fs::is_directory(r, ec)) return {};
    long long best = -1;
    for (const auto& entry : fs::directory_iterator(r, ec)) {
        std::string name = entry.path().filename().string();
        // Ten digits at most keep stoll within range; other names are skipped.
        if (name.empty() || name.size() > 10 || name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (!fs::exists(entry.path() / "Android" / "Version", ec)) continue;
        best = std::max(best, std::stoll(name));
    }
    if (best < 0) return {};
    // 1200345 becomes "1.2.345": 1200345 / 1000000 is 1, 12 % 10 is 2, and the remainder 00345
    // loses its leading zeros.
    return std::to_string(best / 1000000) + "." + std::to_string((best / 100000) % 10) + "." +
           std::to_string(best % 100000);
}

// Compares the end of the path, so an empty suffix returns every request.
std::vector<HttpRequestRecord> ResourceServer::RequestsFor(const std::string& suffix) const {
    std::vector<HttpRequestRecord> out;
    for (auto& r : Requests())
        if (r.path.size() >= suffix.size() && r.path.compare(r.path.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(r);
    return out;
}

int ResourceServer::Stalling() const {
    std::lock_guard lock(stallMutex);
    return stalling;
}

// Waiting stalls are not woken directly: each polls Released and sees that the number has moved
// past its mark. The count drops to 0 at once, before they have ended.
void ResourceServer::ReleaseStalls() {
    std::lock_guard lock(stallMutex);
    ++releases;
    stalling = 0;
}

// Counting the stall and reading the mark under one lock means a release comes either wholly
// before this stall or after it, never between.
uint64_t ResourceServer::BeginStall() {
    std::lock_guard lock(stallMutex);
    ++stalling;
    return releases;
}

bool ResourceServer::Released(uint64_t mark) const {
    std::lock_guard lock(stallMutex);
    return releases != mark;
}

// Say two stalls hold mark 4. A release makes the number 5 and the count 0, then a new stall
// raises the count to 1. The two old ones find 4 != 5 and leave that 1 alone.
void ResourceServer::EndStall(uint64_t mark) {
    std::lock_guard lock(stallMutex);
    if (releases == mark) --stalling; // a release already stopped counting it
}

// The first fault in order with uses left whose path ends the request's path wins; spent ones stay
// in the list and are skipped. The match ignores folder borders: "b.txt" also fits "ab.txt". The
// path passed in has no leading slash, so "/Version" fits "x/Version" but not a top-level
// "Version".
std::optional<ResourceFault> ResourceServer::TakeFault(const std::string& path) {
    std::lock_guard lock(faultMutex);
    for (ResourceFault& f : faults) {
        if (f.times == 0) continue;
        bool match = path.size() >= f.path.size() && path.compare(path.size() - f.path.size(), f.path.size(), f.path) == 0;
        if (!match) continue;
        if (f.times > 0) --f.times;
        return f;
    }
    return std::nullopt;
}

void ResourceServer::Routes(httplib::Server& server) {
    // A release server (nginx's default) serves a thousand requests on one kept connection; the
    // library's own default of five would have an update reconnect every few bundles.
    server.set_keep_alive_max_count(RequestsPerConnection);
    server.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        HttpRequestRecord record{"GET", req.path, {}, 200, "served", {}};
        // The client joins its server root (which ends in "/") and "/XML/…" as they are, so a
        // path may start with several slashes: they all name the tree's root.
        const size_t start = req.path.find_first_not_of('/');
        std::string relative = start == std::string::npos ? std::string() : req.path.substr(start);
        std::optional<std::string> content = ReadTreeFile(Root(), relative);
        // Checked before TakeFault, so a request for a file that is not there uses up none of a
        // fault's times.
        if (!content) {
            record.status = res.status = 404;
            record.outcome = "missing";
            Record(std::move(record));
            return;
        }
        auto bytes = std::make_shared<std::string>(std::move(*content));
        std::optional<ResourceFault> fault = TakeFault(relative);
        if (fault && fault->kind == ResourceFault::Kind::Serve) {
            // Bytes from "hex" count even when empty, because the test is whether they were given.
            std::optional<std::string> other = fault->bytes ? fault->bytes : ReadTreeFile(Root(), fault->file);
            if (!other) {
                record.status = res.status = 404;
                record.outcome = "missing";
                Record(std::move(record));
                return;
            }
            res.set_content(*other, "application/octet-stream");
            record.outcome = "substituted";
            Record(std::move(record));
            return;
        }
        if (fault && fault->kind == ResourceFault::Kind::Gone) {
            // GoneFor stops the server from its own thread. Stopping waits for the serving thread,
            // which in turn waits for this handler, so doing it here would never finish.
            GoneFor(std::chrono::milliseconds(fault->goneMs));
            fault->afterBytes = 0;
        }
        if (!fault) {
            res.set_content(*bytes, "application/octet-stream");
            Record(std::move(record));
            return;
        }
        if (fault->kind == ResourceFault::Kind::Status) {
            record.status = res.status = fault->status;
            record.outcome = "status";
            res.set_content("fault", "text/plain");
            Record(std::move(record));
            return;
        }
        // Without afterBytes half the file is sent: 600 of 1200 bytes. A larger afterBytes, say
        // 5000, is cut to 1200 so the write stays inside the buffer.
        const size_t first = std::min(fault->afterBytes.value_or(bytes->size() / 2), bytes->size());
        const bool stall = fault->kind == ResourceFault::Kind::Stall;
        const int stallMs = fault->stallMs;
        record.outcome = stall ? "stalled" : fault->kind == ResourceFault::Kind::Gone ? "gone" : "dropped";
        // The full size is announced although fewer bytes may follow, which lets the client notice
        // the loss. The provider runs after this handler returns, so it shares ownership of the
        // bytes and copies the other values.
        res.set_content_provider(bytes->size(), "application/octet-stream",
                                 [this, bytes, first, stall, stallMs](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset < first && !sink.write(bytes->data() + offset, first - offset))
                                         return false;
                                     if (stall) {
                                         auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(stallMs);
                                         // Begun only after the first bytes are written, so a test
                                         // that sees Stalling rise knows they have been handed
                                         // over.
                                         const uint64_t mark = BeginStall();
                                         // Polling every 10 ms lets the stall end early on Stop,
                                         // which would otherwise wait out the whole stallMs.
                                         while (std::chrono::steady_clock::now() < until && !Stopping() && !Released(mark))
                                             std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                         EndStall(mark);
                                     }
                                     return false; // the connection closes before the file is whole
                                 });
        // Logged before the body goes out, so a stalled request is already in the log while it
        // hangs. Its status stays 200, and only the outcome tells it apart.
        Record(std::move(record));
    });
}

} // namespace sandbox
