/*
 * Answers the account SDK's form POSTs, either with a fixed reply from the scenario section or
 * from accounts kept in memory, and plays the payment server by posting back to itself. The Routes
 * handler decodes a request, looks for a fixed reply and otherwise calls Answer; an order answered
 * that way goes on to Complete unless payment is cancelled, and its thread comes back in through
 * /payCallBack. One mutex guards the section, the accounts, the log and the completion threads.
 * Answer, Complete, MakeAccount and LoadAccounts rely on their caller holding it and must not lock
 * it themselves, as it is not recursive.
 */
#include "tools/sandbox/SdkServer.h"

#include <httplib.h>

#include <chrono>

namespace sandbox {

using nlohmann::json;

// If a name was sent twice, the first value wins. A field sent empty looks the same as an absent
// one; Has() tells the two apart.
std::string SdkRequestRecord::Field(const std::string& name) const {
    for (const auto& [k, v] : fields)
        if (k == name) return v;
    return {};
}

bool SdkRequestRecord::Has(const std::string& name) const {
    for (const auto& [k, v] : fields)
        if (k == name) return true;
    return false;
}

std::vector<std::string> SdkRequestRecord::Names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : fields) out.push_back(k);
    return out;
}

namespace {

// Undoes the form encoding of one key or value: "a+b%21" becomes "a b!". A '%' without two hex
// digits after it, as in "5%" or "%zz", is kept as it stands; checking the digits first also keeps
// std::stoi from throwing.
std::string Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out.push_back(' ');
        } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

json Ok() { return json{{"errCode", 0}, {"errMsg", ""}}; }

json Refuse(const std::string& message) { return json{{"errCode", 1}, {"errMsg", message}}; }

} // namespace

// Splits before decoding, so an encoded separator stays part of its value: "a=1%262&b" gives {"a",
// "1&2"} and {"b", ""}. Only the first '=' divides a pair, and empty pairs, as in "a=1&&b=2", are
// dropped.
std::vector<std::pair<std::string, std::string>> SdkServer::DecodeForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(start, end - start);
        size_t eq = pair.find('=');
        if (!pair.empty())
            out.emplace_back(Decode(pair.substr(0, eq)), eq == std::string::npos ? std::string() : Decode(pair.substr(eq + 1)));
        start = end + 1;
    }
    return out;
}

SdkServer::SdkServer(json s, uint16_t port) : HttpService("sdk", port) { SetReply(std::move(s)); }

// Sequences begin again at their first reply, and accounts made by earlier requests are gone. The
// log, the completed orders and nextAccount carry on, so the counter does not hand out a number
// twice. Anything but an object becomes an empty section, which keeps the later lookups by key
// valid.
void SdkServer::SetReply(json s) {
    std::lock_guard lock(mutex);
    section = s.is_object() ? std::move(s) : json::object();
    served.clear();
    LoadAccounts();
}

void SdkServer::LoadAccounts() {
    accounts.clear();
    guestByDevice.clear();
    if (!section.contains("accounts") || !section["accounts"].is_array()) return;
    for (const json& a : section["accounts"]) {
        if (!a.is_object()) continue;
        Account made;
        made.name = a.value("name", "");
        made.pwd = a.value("pwd", "");
        // The fallback is evaluated even when the entry has its own id, so each entry uses up a
        // number: on a new server, a first entry with "1001" is followed by 20002 for a second one
        // without an id.
        made.accountId = a.value("accountId", std::to_string(nextAccount++));
        made.bound = a.value("bound", true);
        made.facebookId = a.value("facebookId", "");
        // Lets QuickLogin.php find this account for the device instead of making a guest. It has
        // to come before the move below, which takes the id out of made.
        if (a.contains("deviceId") && a["deviceId"].is_string()) guestByDevice[a["deviceId"]] = made.accountId;
        accounts.push_back(std::move(made));
    }
}

// The reference points into the accounts vector and holds only until the next account is added, so
// a caller must be done with it by then.
SdkServer::Account& SdkServer::MakeAccount(std::string name, std::string pwd, bool bound) {
    Account a;
    a.name = std::move(name);
    a.pwd = std::move(pwd);
    a.bound = bound;
    a.accountId = std::to_string(nextAccount++);
    accounts.push_back(std::move(a));
    return accounts.back();
}

std::vector<SdkRequestRecord> SdkServer::SdkRequests() const {
    std::lock_guard lock(mutex);
    return log;
}

std::vector<SdkRequestRecord> SdkServer::SdkRequests(const std::string& endpoint) const {
    std::lock_guard lock(mutex);
    std::vector<SdkRequestRecord> out;
    for (const auto& r : log)
        if (r.endpoint == endpoint) out.push_back(r);
    return out;
}

// Takes no lock of its own: SdkRequests() locks the mutex, and holding it already would deadlock.
size_t SdkServer::Count(const std::string& endpoint) const { return SdkRequests(endpoint).size(); }

std::vector<std::string> SdkServer::Completed() const {
    std::lock_guard lock(mutex);
    return completed;
}

void SdkServer::ClearSdkRequests() {
    std::lock_guard lock(mutex);
    log.clear();
}

json SdkServer::Answer(const std::string& endpoint, const SdkRequestRecord& r) {
    const std::string base = BaseUrl() + Folder;
    if (endpoint == "GetSdkBaseUrl.php") return json{{"errCode", 0}, {"url", base}};
    if (endpoint == "Init.php")
        return json{{"errCode", 0},
                    {"appFlyer", {{"tAppFlyerKey", ""}, {"tAppFlyerId", ""}}},
                    {"bugReportUrl", BaseUrl() + "/bugReport"},
                    {"tUpdateUrl", BaseUrl() + "/store"},
                    {"tIsForceUpdate", "0"},
                    {"tIsNeedUpdate", "0"},
                    {"tUpdateTitle", ""},
                    {"tUpdateDesc", ""}};
    auto reply = [](const Account& a) {
        json j = Ok();
        j["tAccountId"] = a.accountId;
        j["tIsBind"] = a.bound ? "1" : "0";
        if (!a.facebookId.empty()) {
            j["tFacebookId"] = a.facebookId;
            j["isFacebookLogin"] = "1";
        }
        return j;
    };
    // Looks at bound accounts alone, so a new guest, whose name is empty, is not found here. The
    // pointer goes stale once an account is added.
    auto byName = [this](const std::string& name) -> Account* {
        for (Account& a : accounts)
            if (a.bound && a.name == name) return &a;
        return nullptr;
    };
    if (endpoint == "Login.php") {
        const std::string type = r.Field("tLoginType");
        const std::string name = r.Field("tChannelId");
        if (type == "2") {
            if (name.empty() || byName(name)) return Refuse("account exists");
            return reply(MakeAccount(name, r.Field("tPwd"), true));
        }
        if (type == "3") {
            for (Account& a : accounts)
                if (a.facebookId == name) return reply(a);
            Account& made = MakeAccount("fb" + name, "", true);
            made.facebookId = name;
            return reply(made);
        }
        // Has to stay ahead of the password login: an unknown name makes an account here, while
        // further down it is refused.
        if (r.Has("tSession")) {
            // A publisher's login reported by the client: the channel's user is the account.
            if (Account* a = byName(name)) return reply(*a);
            return reply(MakeAccount(name, "", true));
        }
        Account* a = byName(name);
        if (!a) return Refuse("no such account");
        if (a->pwd != r.Field("tPwd")) return Refuse("wrong password");
        return reply(*a);
    }
    if (endpoint == "QuickLogin.php") {
        const std::string device = r.Field("tDeviceId");
        // The map holds account ids, not pointers, because accounts may move in memory as the
        // vector grows. With no accounts configured, a device's first login makes 20001 and its
        // next one finds 20001 again, also after a bind, since the device's entry stays.
        auto it = guestByDevice.find(device);
        if (it != guestByDevice.end())
            for (Account& a : accounts)
                if (a.accountId == it->second) return reply(a);
        Account& made = MakeAccount("", "", false);
        guestByDevice[device] = made.accountId;
        return reply(made);
    }
    if (endpoint == "Bind.php") {
        const std::string name = r.Field("tChannelId");
        auto it = guestByDevice.find(r.Field("tDeviceId"));
        if (it == guestByDevice.end()) return Refuse("no guest account on this device");
        for (Account& a : accounts) {
            if (a.accountId != it->second) continue;
            if (r.Has("tAllFacebookId")) {
                // With exceptions turned off, bad JSON gives a discarded value that fails
                // is_object(), so the id becomes empty instead of the parse throwing. {"id": "77"}
                // gives "77"; a numeric id gives an empty one.
                json fb = json::parse(r.Field("tAllFacebookId"), nullptr, false);
                a.facebookId = fb.is_object() && fb.contains("id") && fb["id"].is_string() ? fb["id"].get<std::string>() : "";
            } else {
                // Checked before anything is changed, so a refused bind leaves the guest as it
                // was. On success the account keeps its id and gains only a name and password.
                if (name.empty() || byName(name)) return Refuse("name taken");
                a.name = name;
                a.pwd = r.Field("tPwd");
            }
            a.bound = true;
            return reply(a);
        }
        return Refuse("no guest account on this device");
    }
    if (endpoint == "ChangePwd.php") {
        Account* a = byName(r.Field("tChannelId"));
        if (!a) return Refuse("no such account");
        if (a->pwd != r.Field("tSrcPwd")) return Refuse("wrong password");
        a->pwd = r.Field("tNowPwd");
        return Ok();
    }
    if (endpoint == "PayReq.php") {
        json j = Ok();
        j["price"] = "6";
        j["extra"] = r.Field("tExtra1");
        j["tCallBackUrl"] = BaseUrl() + "/payCallBack";
        j["tChannelConfig"] = "recharge." + r.Field("tStageId");
        j["tName"] = "item " + r.Field("tStageId");
        return j;
    }
    if (endpoint == "RoleEnter.php" || endpoint == "RoleLvUp.php") return Ok();
    // errCode is text in this reply and in the FiveStar, FBShare and FBInvite ones, unlike the
    // number that Ok() gives. The counts are constants and do not follow earlier shares or
    // invites.
    if (endpoint == "FBInfo.php")
        return json{{"errCode", "0"},
                    {"tIsNeedShow", 1},
                    {"tInviteMsg", "come and play"},
                    {"fbShowData",
                     {{"tShareUrl", BaseUrl() + "/share"},
                      {"tPictureUrl", ""},
                      {"tMailRewardId", "1"},
                      {"tShareNum", 0},
                      {"tIsGetReward", 0}}},
                    {"fbInviteData",
                     {{"invateNum", "0"},
                      {"tMaxInvateNum", "10"},
                      {"invateData", {{"1", {{"tTitle", "Invite 1"}, {"tDesc", "one friend"}, {"isGetReward", 0}}}}}}}};
    if (endpoint == "FiveStarInfo.php" || endpoint == "FiveStarOpen.php")
        return json{{"errCode", "0"}, {"isNeedShow", endpoint == "FiveStarInfo.php" ? "1" : "0"}, {"status", 0}};
    if (endpoint == "FBShare.php")
        return json{{"errCode", "0"}, {"tIsGetReward", "1"}, {"tShareNum", "1"}, {"isNeedRemindReward", "1"}};
    if (endpoint == "FBInvite.php")
        return json{{"errCode", "0"},
                    {"fbInviteData",
                     {{"invateNum", "1"},
                      {"invateData", {{"1", {{"tTitle", "Invite 1"}, {"tDesc", "one friend"}, {"isGetReward", 1}}}}}}}};
    return Refuse("unknown endpoint");
}

// Only starts the thread, because the caller holds the mutex that the /payCallBack handler needs;
// posting and waiting right here would deadlock. The thread works on copies of url and extra, as
// both locals are gone by the time it posts.
void SdkServer::Complete(const std::string& extra) {
    const std::string url = BaseUrl();
    orders.emplace_back([url, extra] {
        // After the order's own answer has left: the payment completes after it was placed.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        httplib::Client client(url);
        client.set_connection_timeout(2);
        client.Post("/payCallBack", httplib::Params{{"tExtra1", extra}});
    });
}

void SdkServer::SetPayCallBack(std::function<void(const std::string& extra)> callBack) {
    std::lock_guard lock(mutex);
    payCallBack = std::move(callBack);
}

// The threads are taken out under the lock but joined without it, since their posts end in a
// handler that locks the same mutex. Joining comes before HttpService::Stop() so that those posts
// still find a listening server. A second call finds the list empty.
void SdkServer::Stop() {
    std::vector<std::thread> pending;
    {
        std::lock_guard lock(mutex);
        pending.swap(orders);
    }
    for (std::thread& t : pending)
        if (t.joinable()) t.join();
    HttpService::Stop();
}

void SdkServer::Routes(httplib::Server& server) {
    // The payment server's confirmation of an order, posted by this server itself.
    server.Post("/payCallBack", [this](const httplib::Request& req, httplib::Response& res) {
        SdkRequestRecord record{"payCallBack", DecodeForm(req.body)};
        std::function<void(const std::string&)> callBack;
        {
            std::lock_guard lock(mutex);
            completed.push_back(record.Field("tExtra1"));
            // Copied so that it can run after the lock is released; the callback may then call
            // back into this object, and Completed() already includes the order.
            callBack = payCallBack;
        }
        if (callBack) callBack(record.Field("tExtra1"));
        res.set_content("ok", "text/plain");
        Record({"POST", req.path, {{"tExtra1", record.Field("tExtra1")}}, 200, "served", {}});
    });
    server.Post(R"(/sdkServer/src/([A-Za-z]+\.php))", [this](const httplib::Request& req, httplib::Response& res) {
        SdkRequestRecord record{req.matches[1].str(), DecodeForm(req.body)};
        HttpRequestRecord http{"POST", req.path, {}, 200, "served", {}};
        // A repeated field keeps its last value here, whereas record.fields holds each occurrence.
        for (const auto& [k, v] : record.fields) http.params[k] = v;
        std::string body;
        {
            std::lock_guard lock(mutex);
            json fixed = section.contains(record.endpoint) ? section[record.endpoint] : json();
            if (fixed.is_object() && fixed.contains("sequence") && fixed["sequence"].is_array() &&
                !fixed["sequence"].empty()) {
                // Counts the requests answered from this endpoint's sequence. With three replies,
                // requests one to four get indexes 0, 1, 2 and 2.
                size_t& n = served[record.endpoint];
                const json& seq = fixed["sequence"];
                // seq refers into fixed itself; this works because json's assignment takes its
                // operand by value, copying the element before the old content goes. seq must not
                // be used afterwards.
                fixed = seq[std::min(n, seq.size() - 1)];
                ++n;
            }
            if (fixed.is_object() && fixed.contains("raw") && fixed["raw"].is_string()) {
                body = fixed["raw"].get<std::string>();
            } else if (fixed.is_object() && fixed.contains("status") && fixed["status"].is_number_integer() &&
                       fixed.size() == 1) {
                http.status = fixed["status"].get<int>();
                http.outcome = "status";
            } else if (fixed.is_object()) {
                body = fixed.dump();
            } else {
                // Also reached when a sequence element is not an object, so a null in a sequence
                // means the in-memory answer for that turn. A fixed PayReq.php reply never gets
                // here and completes no order.
                body = Answer(record.endpoint, record).dump();
                const bool cancelled = section.contains("pay") && section["pay"] == "cancel";
                if (record.endpoint == "PayReq.php" && !cancelled) Complete(record.Field("tExtra1"));
            }
            log.push_back(record);
        }
        res.status = http.status;
        res.set_content(body, "application/json");
        Record(std::move(http));
    });
}

} // namespace sandbox
