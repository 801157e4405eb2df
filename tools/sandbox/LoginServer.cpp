/*
 * Answers the login and registration posts on the same HTTP server as the version routes. Each
 * post becomes a log record with its secrets masked, the reply is built from fixed defaults
 * overlaid with the scenario's login section, and the record is logged last. The section can be
 * replaced while requests are served, so loginMutex guards its reads. That mutex is not recursive,
 * which decides where the handlers take and release it.
 */
#include "tools/sandbox/LoginServer.h"

#include <httplib.h>

#include <chrono>

namespace sandbox {
namespace {

int64_t EpochSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A missing field and an empty one both give "", which the fallback chain for SDK accounts relies
// on.
std::string Param(const httplib::Request& req, const char* key) {
    return req.has_param(key) ? req.get_param_value(key) : std::string();
}

// Posted secrets stay out of the request log that tests and the verbose output read.
HttpRequestRecord RecordOf(const httplib::Request& req) {
    HttpRequestRecord record{"POST", req.path, {}, 200, "served", {}};
    // The mask keeps the secret's length. A field sent twice keeps one value here, while
    // fieldOrder lists both.
    for (const auto& [k, v] : req.params)
        record.params[k] = (k == "pwd" || k == "accessToken") ? std::string(v.size(), '*') : v;
    // The parsed fields come sorted by name; the body keeps the order the client wrote them in.
    size_t at = 0;
    // For "usr=a&pwd=b" the first pass ends at 5 and adds "usr", the second starts at 6, ends at
    // 11 and adds "pwd", and at becomes 12, which ends the loop.
    while (at < req.body.size()) {
        size_t end = req.body.find('&', at);
        if (end == std::string::npos) end = req.body.size();
        std::string pair = req.body.substr(at, end - at);
        std::string name = pair.substr(0, pair.find('='));
        if (!name.empty()) record.fieldOrder.push_back(httplib::detail::decode_url(name, true));
        at = end + 1;
    }
    return record;
}

} // namespace

// A section that is not an object becomes an empty one, so later code can call contains and items
// on it without a type check.
LoginServer::LoginServer(nlohmann::json versionSection, nlohmann::json loginSection, uint16_t port)
    : VersionServer(std::move(versionSection), port),
      login(loginSection.is_object() ? std::move(loginSection) : nlohmann::json::object()) {}

void LoginServer::SetLogin(nlohmann::json section) {
    std::lock_guard lock(loginMutex);
    login = section.is_object() ? std::move(section) : nlohmann::json::object();
}

// The address and version reply are fetched before loginMutex is taken, so neither call runs under
// it. A table version that is not a text is sent as its JSON text: 12 becomes "12".
nlohmann::json LoginServer::Servers() const {
    const std::string game = gameAddress ? gameAddress() : std::string();
    nlohmann::json table = Reply()["table_version_id"];
    const std::string tableVersion = table.is_string() ? table.get<std::string>() : table.dump();
    nlohmann::json list = nlohmann::json::array();
    bool named = false; // the scenario gives the list, possibly empty
    {
        std::lock_guard lock(loginMutex);
        named = login.contains("servers") && login["servers"].is_array();
        if (named) list = login["servers"];
    }
    if (!named) list.push_back({{"id", 1}, {"name", "Sandbox 1"}, {"state", 0}, {"tIsStop", 0}, {"tStopDesc", ""}});
    for (auto& s : list) {
        // An entry that is not an object goes out as the scenario wrote it, since it cannot take
        // the default members.
        if (!s.is_object()) continue;
        if (!s.contains("url")) s["url"] = game;
        if (!s.contains("tableVersionId")) s["tableVersionId"] = tableVersion;
    }
    return list;
}

// Servers locks loginMutex itself, so it has to run before the lock below; calling it under that
// lock would deadlock.
nlohmann::json LoginServer::LoginReply(const std::string& usr) const {
    nlohmann::json reply = {{"id", 0},
                            {"userID", usr},
                            {"check", 0},
                            {"suid", ""},
                            {"data", Servers()},
                            {"server_is_stop", 0},
                            {"server_stop_desc", ""},
                            {"serverOpenCountDownDesc", ""},
                            {"isNeedShowOpenTime", 0},
                            {"serverOpenName", ""},
                            {"serverOpenTime", 0},
                            {"serverTime", EpochSeconds()},
                            {"announce", ""}};
    std::lock_guard lock(loginMutex);
    // The four skipped keys steer the server and are not reply members. With {"check": 1,
    // "status": 500} only check changes here; answerLogin applies the 500.
    for (const auto& [key, value] : login.items())
        if (key != "raw" && key != "status" && key != "servers" && key != "register") reply[key] = value;
    return reply;
}

void LoginServer::Routes(httplib::Server& server) {
    VersionServer::Routes(server);
    auto answerLogin = [this](const httplib::Request& req, httplib::Response& res, std::string usr) {
        HttpRequestRecord record = RecordOf(req);
        std::string body;
        bool raw = false;
        {
            // This scope ends before LoginReply is called, because that locks the same mutex.
            std::lock_guard lock(loginMutex);
            if (login.contains("status") && login["status"].is_number_integer())
                record.status = login["status"].get<int>();
            if (login.contains("raw") && login["raw"].is_string()) {
                body = login["raw"].get<std::string>();
                raw = true;
            }
        }
        if (!raw) body = LoginReply(usr).dump();
        res.status = record.status;
        res.set_content(body, "application/json");
        Record(std::move(record));
    };
    server.Post(VisitorPath, [answerLogin](const httplib::Request& req, httplib::Response& res) {
        answerLogin(req, res, Param(req, "usr"));
    });
    server.Post(SdkPath, [answerLogin](const httplib::Request& req, httplib::Response& res) {
        std::string usr = Param(req, "tUserId");
        if (usr.empty()) usr = Param(req, "uid");
        // The client names the SDK's account as the platform's id: that account is the user.
        if (usr.empty()) usr = Param(req, "platId");
        answerLogin(req, res, usr);
    });
    // The login section's "status" and "raw" have no effect here: the status stays the 200 that
    // RecordOf sets.
    auto answerRegister = [this](const httplib::Request& req, httplib::Response& res) {
        HttpRequestRecord record = RecordOf(req);
        nlohmann::json reply = {{"id", 0}};
        {
            std::lock_guard lock(loginMutex);
            if (login.contains("register") && login["register"].is_object())
                for (const auto& [key, value] : login["register"].items()) reply[key] = value;
        }
        res.status = record.status;
        res.set_content(reply.dump(), "application/json");
        Record(std::move(record));
    };
    server.Post(RegisterPath, answerRegister);
    server.Post(BindPath, answerRegister);
}

} // namespace sandbox
