/*
 * Answers the login-server directory request with a status and body taken from a JSON section. The
 * section can be replaced while the server runs, so the handler copies it under replyMutex and
 * builds the whole reply from that one copy.
 */
#include "tools/sandbox/DirectoryServer.h"

#include <httplib.h>

namespace sandbox {

DirectoryServer::DirectoryServer(nlohmann::json section, uint16_t port)
    : HttpService("directory", port), section(section.is_object() ? std::move(section) : nlohmann::json::object()) {}

void DirectoryServer::SetReply(nlohmann::json s) {
    std::lock_guard lock(replyMutex);
    // Anything that is not an object counts as an empty section, so the reply falls back to status
    // 200 and the default url.
    section = s.is_object() ? std::move(s) : nlohmann::json::object();
}

void DirectoryServer::Routes(httplib::Server& server) {
    // Any first path segment (the edition's code) may stand before the path.
    server.Get(R"(/(.*/)?plat/platSelfControl/GetLoginServer\.php)",
               [this](const httplib::Request& req, httplib::Response& res) {
                   HttpRequestRecord record{"GET", req.path, {}, 200, "served", {}};
                   // A key given twice keeps only its last value.
                   for (const auto& [k, v] : req.params) record.params[k] = v;
                   nlohmann::json s;
                   {
                       std::lock_guard lock(replyMutex);
                       s = section;
                   }
                   if (s.contains("status") && s["status"].is_number_integer()) record.status = s["status"].get<int>();
                   res.status = record.status;
                   if (s.contains("raw") && s["raw"].is_string()) {
                       res.set_content(s["raw"].get<std::string>(), "text/plain");
                   } else {
                       // A url that is not a string counts as missing. With no defaultUrl set
                       // either, the answer is still JSON, with an empty url.
                       std::string url = s.contains("url") && s["url"].is_string() ? s["url"].get<std::string>()
                                         : defaultUrl ? defaultUrl() : std::string();
                       res.set_content(nlohmann::json{{"url", url}}.dump(), "application/json");
                   }
                   Record(std::move(record));
               });
}

} // namespace sandbox
