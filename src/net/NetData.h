#pragma once
// The connection's shared state: whether the game connection is up, the logged-in player, the
// account of the current login, and the addresses and versions that the version check and the
// login fill in.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Devozaz {

class PlayerData;

class NetData {
public:
    NetData() = delete;

    // Login-server paths, appended to basicUrl.
    static constexpr std::string_view LOGINHOST = "/login";
    static constexpr std::string_view REGISTERHOST = "/registerStroe";
    static constexpr std::string_view VERSIONHOST = "/nextVersionNew";
    static constexpr std::string_view TAKENHOST = "/validtoken";
    static constexpr std::string_view PLATLOGIN = "/LoginByTypeWithLanguage";
    static constexpr std::string_view BIND = "/bindUser";

    // Generic replies that many features await.
    static constexpr int16_t SM_RIGHT = 30001;            // bare acknowledgement
    static constexpr int16_t SM_DUPLICATE_REWARD = 22001; // stage battle reward
    static constexpr int16_t SM_NOTICTION = 30000;        // notice push
    static constexpr int16_t SM_RECEIVE_REWARD = 22420;   // reward list

    static inline bool Connected = false;
    // From entering the world until returning to login; null otherwise.
    static inline std::shared_ptr<PlayerData> playerData;

    static inline std::string basicUrl;
    static inline std::string payUrl;
    static inline std::string noticeUrl;
    static inline std::string table_version_id = "0";
    static inline std::string server_notice_desc;
    static inline int32_t server_announe_is_can_close = 0;

    // The account of the current login. The password lives in memory only and is never logged.
    static inline std::string username;
    static inline std::string password;

    // Drops the player record and the account name.
    static void Clear() {
        playerData.reset();
        username.clear();
    }
};

} // namespace Devozaz
