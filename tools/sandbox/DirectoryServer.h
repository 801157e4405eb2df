#pragma once
// The login-server directory: GET .../plat/platSelfControl/GetLoginServer.php with the query keys
// "ForceLoginServerEnum", "platEnum", "MyRunTime" and "versionCode", answering {"url": BASE}, the
// base address of the login and version server. Scenario section "directory":
//   { "url": "http://...",   the base to answer (default: the sandbox's version server)
//     "raw": "text",         answer this body verbatim instead (bad replies)
//     "status": 500 }        answer with this status
#include "tools/sandbox/HttpService.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace sandbox {

class DirectoryServer : public HttpService {
public:
    static constexpr const char* Path = "/plat/platSelfControl/GetLoginServer.php";

    explicit DirectoryServer(nlohmann::json section = nlohmann::json::object(), uint16_t port = 0);
    // The base answered when the section names none.
    void SetDefaultUrl(std::function<std::string()> url) { defaultUrl = std::move(url); }
    // Replaces the section (also while running).
    void SetReply(nlohmann::json section);

protected:
    void Routes(httplib::Server& server) override;

private:
    mutable std::mutex replyMutex;
    nlohmann::json section;
    std::function<std::string()> defaultUrl;
};

} // namespace sandbox
