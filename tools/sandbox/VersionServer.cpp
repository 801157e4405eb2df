/*
 * Answers the version query by laying the scenario section over a set of default members, with
 * "raw" and "status" as overrides for the whole body and the HTTP status. Each request builds its
 * reply anew, so SetReply() takes effect on the next one. replyMutex guards the section but not
 * the two default functions, which are to be set before serving starts.
 */
#include "tools/sandbox/VersionServer.h"

#include <httplib.h>

namespace sandbox {

VersionServer::VersionServer(nlohmann::json section, uint16_t port)
    : HttpService("version", port), section(section.is_object() ? std::move(section) : nlohmann::json::object()) {}

void VersionServer::SetDefaults(std::function<std::string()> version, std::function<std::string()> url) {
    defaultVersion = std::move(version);
    defaultUrl = std::move(url);
}

void VersionServer::SetReply(nlohmann::json s) {
    std::lock_guard lock(replyMutex);
    section = s.is_object() ? std::move(s) : nlohmann::json::object();
}

// The default functions run before the lock is taken, so a slow one does not hold up SetReply(). A
// section of {"version": "1.9.2", "status": 503} changes only the version here.
nlohmann::json VersionServer::Reply() const {
    nlohmann::json reply = {{"version", defaultVersion ? defaultVersion() : std::string("1.9.0")},
                            {"url", defaultUrl ? defaultUrl() : std::string()},
                            {"login", ""},
                            {"notice", ""},
                            {"pay", ""},
                            {"table_version_id", "0"},
                            {"server_is_stop", 0},
                            {"server_stop_desc", ""},
                            {"server_announe_is_can_close", 0}};
    std::lock_guard lock(replyMutex);
    for (const auto& [key, value] : section.items())
        if (key != "raw" && key != "status") reply[key] = value;
    return reply;
}

std::string VersionServer::ReplyText() const {
    {
        std::lock_guard lock(replyMutex);
        if (section.contains("raw") && section["raw"].is_string()) return section["raw"].get<std::string>();
    }
    return Reply().dump();
}

void VersionServer::Routes(httplib::Server& server) {
    server.Post(Path, [this](const httplib::Request& req, httplib::Response& res) {
        HttpRequestRecord record{"POST", req.path, {}, 200, "served", {}};
        for (const auto& [k, v] : req.params) record.params[k] = v;
        {
            std::lock_guard lock(replyMutex);
            // Changes the status alone; the usual body is still sent with it.
            if (section.contains("status") && section["status"].is_number_integer())
                record.status = section["status"].get<int>();
        }
        res.status = record.status;
        res.set_content(ReplyText(), "application/json");
        Record(std::move(record));
    });
}

} // namespace sandbox
