#pragma once
// The maker's account SDK server: form POSTs under /sdkServer/src/ answered with JSON. The
// base-address service GetSdkBaseUrl.php names the folder of the other endpoints (Init.php,
// Login.php, QuickLogin.php, Bind.php, ChangePwd.php, PayReq.php, RoleEnter.php, RoleLvUp.php,
// FBInfo.php, FiveStarInfo.php, FiveStarOpen.php, FBShare.php, FBInvite.php). Accounts live in
// memory: registration (login type 2) makes one, a name-and-password login checks it, the guest
// login finds or makes the device's guest account, a bind names it, a password change replaces the
// password, a Facebook login (type 3) finds or makes the account of the Facebook id.
//
// Scenario section "sdk":
//   { "accounts": [ {"name": "alice", "pwd": "secret", "accountId": "1001"}, ... ],
//     "pay": "complete" (the default) or "cancel",
//     "Init.php": REPLY, "Login.php": REPLY, ... }     a fixed answer for that endpoint
// A pay order (PayReq.php) it answers itself is completed unless "pay" is "cancel": the order's
// "tExtra1" is posted to its own "/payCallBack", which hands it to the pay callback (the game
// server's confirmation of the purchase).
// where REPLY is a JSON object answered as it stands, {"raw": "text"} (a body verbatim),
// {"status": 500} (an HTTP failure), or {"sequence": [REPLY, ...]} (one per request, the last
// repeating). Endpoints without a fixed answer answer as the in-memory server.
#include "tools/sandbox/HttpService.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sandbox {

// One request as the client sent it: the endpoint and the form fields in body order.
struct SdkRequestRecord {
    std::string endpoint; // "Init.php"
    std::vector<std::pair<std::string, std::string>> fields;
    std::string Field(const std::string& name) const; // empty when absent
    bool Has(const std::string& name) const;
    std::vector<std::string> Names() const;
};

class SdkServer : public HttpService {
public:
    static constexpr const char* Folder = "/sdkServer/src/";

    explicit SdkServer(nlohmann::json section = nlohmann::json::object(), uint16_t port = 0);
    // Replaces the section (also while running); the accounts are made again from it.
    void SetReply(nlohmann::json section);

    // The client's sdkBaseUrl for this server.
    std::string BaseServiceUrl() const { return BaseUrl() + Folder + "GetSdkBaseUrl.php"; }
    std::vector<SdkRequestRecord> SdkRequests() const;
    std::vector<SdkRequestRecord> SdkRequests(const std::string& endpoint) const;
    size_t Count(const std::string& endpoint) const;
    void ClearSdkRequests();

    // The callback texts of the orders completed so far (not among the client's requests).
    std::vector<std::string> Completed() const;
    // What a completed order's callback text is handed to.
    void SetPayCallBack(std::function<void(const std::string& extra)> callBack);
    void Stop() override;

    // Splits an URL-encoded form body into its fields in order.
    static std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body);

protected:
    void Routes(httplib::Server& server) override;

private:
    struct Account {
        std::string name;
        std::string pwd;
        std::string accountId;
        bool bound = true;
        std::string facebookId;
    };
    nlohmann::json Answer(const std::string& endpoint, const SdkRequestRecord& r);
    void LoadAccounts();
    // Posts the order's callback text to /payCallBack from a thread of its own (under the lock).
    void Complete(const std::string& extra);
    Account& MakeAccount(std::string name, std::string pwd, bool bound);

    mutable std::mutex mutex;
    nlohmann::json section;
    std::map<std::string, size_t> served; // endpoint -> requests answered from a sequence
    std::vector<Account> accounts;
    std::map<std::string, std::string> guestByDevice; // device id -> account id
    int nextAccount = 20001;
    std::vector<SdkRequestRecord> log;
    std::function<void(const std::string&)> payCallBack;
    std::vector<std::string> completed;
    std::vector<std::thread> orders; // the completions on their way to /payCallBack
};

} // namespace sandbox
