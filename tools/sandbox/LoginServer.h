#pragma once
// The login server, which shares its host with the version server (the directory names one base
// address for both): form posts to "/login" (visitor), "/LoginByTypeWithLanguage" (an SDK
// account), "/registerStroe" and "/bindUser", besides the version server's "/nextVersionNew".
//
// The login replies carry the account's server list; by default one open server named
// "Sandbox 1" (id 1) at the sandbox's own game server, with the table version that the version
// reply names:
//   {"id": 0, "userID": USR, "check": 0, "suid": "", "data": [SERVER, ...], "server_is_stop": 0,
//    "server_stop_desc": "", "serverOpenCountDownDesc": "", "isNeedShowOpenTime": 0,
//    "serverOpenName": "", "serverOpenTime": 0, "serverTime": NOW, "announce": ""}
// USR is the posted "usr" ("/LoginByTypeWithLanguage": its "tUserId", else "uid", else the SDK
// account's "platId"), so the same
// device is the same account on every run.
//
// Scenario section "login": any member of the reply replaces the default one; "servers": [...]
// replaces the list (an entry without "url" points at the game server, one without
// "tableVersionId" takes the version reply's); "raw": "text" answers that body verbatim;
// "status": N answers with that status; "register": {"id": N} is the reply of "/registerStroe" and
// "/bindUser" (default id 0). Posted passwords are masked in the request log.
#include "tools/sandbox/VersionServer.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace sandbox {

class LoginServer : public VersionServer {
public:
    static constexpr const char* VisitorPath = "/login";
    static constexpr const char* SdkPath = "/LoginByTypeWithLanguage";
    static constexpr const char* RegisterPath = "/registerStroe";
    static constexpr const char* BindPath = "/bindUser";

    explicit LoginServer(nlohmann::json versionSection = nlohmann::json::object(),
                         nlohmann::json loginSection = nlohmann::json::object(), uint16_t port = 0);

    // "host:port" of the game server that the default server list names.
    void SetGameAddress(std::function<std::string()> address) { gameAddress = std::move(address); }
    // Replaces the section (also while running).
    void SetLogin(nlohmann::json section);
    // The login reply for an account.
    nlohmann::json LoginReply(const std::string& usr) const;

protected:
    void Routes(httplib::Server& server) override;

private:
    nlohmann::json Servers() const;

    mutable std::mutex loginMutex;
    nlohmann::json login;
    std::function<std::string()> gameAddress;
};

} // namespace sandbox
