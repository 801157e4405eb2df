#pragma once
// The login server's replies as the login window reads them. Each is a JSON object whose keys are
// the field names; a missing key leaves its field at zero, empty or absent. A reply that is no
// JSON object, or a member of the wrong kind (text for a number, a number beyond 32 bits), is
// refused with LoginReplyError naming the member.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Devozaz {

class LoginReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One game server of the account's list.
struct ServerData {
    int32_t id = 0;
    std::string name;
    std::string url; // host, ':' and the decimal port
    int32_t state = 0; // 1: closed
    std::string tableVersionId;
    int32_t tIsStop = 0; // 1: stopped, entering shows tStopDesc
    std::string tStopDesc;
    bool isNew = false; // set by the client on the newest server

    static constexpr int32_t StateClose = 1;

    // url split at ':' into host and a decimal port 1..65535; false when it is no such address.
    bool SplitUrl(std::string& host, int32_t& port) const;
};

// The reply of "/login" and "/LoginByTypeWithLanguage".
struct LoginData {
    int32_t id = 0; // 0 success; 1, 2, 4 refusals with a tip
    std::string userID;
    uint8_t check = 0;
    std::string suid;
    std::vector<std::shared_ptr<ServerData>> data;
    std::string server_stop_desc;
    int32_t server_is_stop = 0;
    std::string serverOpenCountDownDesc;
    uint8_t isNeedShowOpenTime = 0;
    std::string serverOpenName;
    int32_t serverOpenTime = 0;
    int32_t serverTime = 0;
    std::string announce;

    static LoginData FromJson(std::string_view text);
};

// The reply of "/registerStroe" and "/bindUser".
struct RegisterData {
    int32_t id = 0; // 0 success; 1 and 2 refusals with a tip

    static RegisterData FromJson(std::string_view text);
};

} // namespace Devozaz
