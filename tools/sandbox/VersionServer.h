#pragma once
// The version server: POST /nextVersionNew with the form fields "type", "version" and
// "packageName", answering the latest resource version and where to get it:
//   {"version": "1.9.1", "url": RESOURCE_ROOT "/", "table_version_id": "0", "notice": "", "pay": "",
//    "login": "", "server_is_stop": 0, "server_stop_desc": "", "server_announe_is_can_close": 0}
// Scenario section "version": any of those members replaces the default one; "raw": "text"
// answers that body verbatim; "status": N answers with that status. The default version is the
// newest version folder of the resource server's tree, the default url its root.
#include "tools/sandbox/HttpService.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace sandbox {

class VersionServer : public HttpService {
public:
    static constexpr const char* Path = "/nextVersionNew";

    explicit VersionServer(nlohmann::json section = nlohmann::json::object(), uint16_t port = 0);
    void SetDefaults(std::function<std::string()> version, std::function<std::string()> url);
    // Replaces the section (also while running).
    void SetReply(nlohmann::json section);
    // The reply the next request gets.
    nlohmann::json Reply() const;
    std::string ReplyText() const;

protected:
    void Routes(httplib::Server& server) override;

private:
    mutable std::mutex replyMutex;
    nlohmann::json section;
    std::function<std::string()> defaultVersion;
    std::function<std::string()> defaultUrl;
};

} // namespace sandbox
